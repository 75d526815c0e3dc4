/*
 * Keeps one program-wide set of window makers, which each install replaces whole.
 */
#include "framework/framewindows.h"

#include <utility>

namespace drovane {

FrameWindows& frameWindows() {
    static FrameWindows windows;
    return windows;
}

void setFrameWindows(FrameWindows windows) {
    frameWindows() = std::move(windows);
}

} // namespace drovane
