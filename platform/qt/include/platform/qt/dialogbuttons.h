// The OK and Cancel buttons of a dialog of the language library: control ids 1 and 2, their texts from the
// dialog's texts, wired to the dialog's accept and reject.
#pragma once

#include <cstdint>

class QDialog;
class QDialogButtonBox;

namespace platqt {

[[nodiscard]] QDialogButtonBox* okCancelButtons(QDialog* dialog, std::uint16_t dialogId);

} // namespace platqt
