// What the acquisition asks of the cursors, the read-outs and the graph panel, which are built beside it:
// the trace view calls each hook that is set and skips the others, so that a capture works before they
// exist.
#pragma once

#include "trace/wvfheader.h"

#include <functional>

namespace drovane {

struct TraceCursorSeam {
    std::function<void()> resetCursors; // both time cursors to their start
    std::function<void(int index, int how)> updateCursorReadouts;
    std::function<void(int last)> placeCursors; // after a stop: the cursors at the last sample
    std::function<void(int start, int how)> setWindowStart;
    std::function<void(WvfHeader& header)> storeConversions; // gain, offset, decimals of each analog channel
    std::function<void()> refillTimeBases; // the graph panel's time-base list, after a mode change
};

} // namespace drovane
