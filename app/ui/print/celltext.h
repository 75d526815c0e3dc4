// A text line drawn on a fixed-pitch page in cells, as plat::textCells counts them: every character in
// its cells, a Chinese character centred in two, though the face that draws it (a fixed-pitch Latin face
// has none of its own) gives it less room. Columns padded by cells then line up whatever their texts.
#pragma once

#include "platform/qt/devicecontext.h"

#include <string_view>

namespace drovane {

// Draws line with its left edge at x, its top at y, in the device context's selected fixed-pitch face.
void textOutOnCells(platqt::DeviceContext& dc, int x, int y, std::string_view line);

// The width textOutOnCells gives line in the selected face.
[[nodiscard]] int cellTextWidth(const platqt::DeviceContext& dc, std::string_view line);

} // namespace drovane
