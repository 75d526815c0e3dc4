// What the sheet windows take from the program above them: the connection target of the communication
// settings, the background colour of sheet windows, and the random numbers of a frame's placement. The
// program sets it once at start; tests set their own.
#pragma once

#include "platform/qt/colorref.h"

#include <functional>

namespace drovane {

struct SheetEnvironment {
    // The application's connection target; none: 0.
    std::function<int()> connectTarget;
    // The background of sheet windows; none: the palette's window colour.
    std::function<platqt::ColorRef()> backgroundColor;
    // A non-negative random number; none: std::rand.
    std::function<int()> random;
};

void setSheetEnvironment(SheetEnvironment environment);

// The values of the environment, or their defaults.
[[nodiscard]] int sheetConnectTarget();
[[nodiscard]] platqt::ColorRef sheetBackgroundColor();
[[nodiscard]] int sheetRandom();

} // namespace drovane
