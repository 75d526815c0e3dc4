#include "framework/framewindows.h"

#include <utility>

namespace drovane {

FrameWindows& frameWindows() {
    static FrameWindows windows;
    return windows;
}

void SetFrameWindows(FrameWindows windows) {
    frameWindows() = std::move(windows);
}

} // namespace drovane
