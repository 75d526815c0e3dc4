// Fonts of the control: a face name as the properties give it. A face this machine has is used as named;
// any other (a Windows face such as the default Chinese one, or a generic name) becomes the machine's
// fixed-pitch face, so that the axis texts keep their columns and never turn serif by accident. Chinese
// faces follow only for the glyphs the face lacks.
#pragma once

#include <QFont>
#include <string_view>

namespace wavomat {

// The size of the control's own dialogs' texts, in tenths of a point.
inline constexpr int kDialogFontTenths = 90;

// face at tenthsOfPoint / 10 points.
[[nodiscard]] QFont plotFont(std::string_view face, int tenthsOfPoint);

} // namespace wavomat
