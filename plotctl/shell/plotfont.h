// Fonts of the control: a face name as the properties give it (the default face is a Chinese one that a
// Linux machine may not have) with installed CJK-capable faces to fall back on.
#pragma once

#include <QFont>
#include <string_view>

namespace wavomat {

// The size of the control's own dialogs' texts, in tenths of a point.
inline constexpr int kDialogFontTenths = 90;

// face at tenthsOfPoint / 10 points.
[[nodiscard]] QFont plotFont(std::string_view face, int tenthsOfPoint);

} // namespace wavomat
