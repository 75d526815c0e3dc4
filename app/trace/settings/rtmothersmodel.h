// The logic of the trace options page: what the page shows when it opens over the edit copy and the
// trigger block, and what its OK writes back into both.
#pragma once

#include "trace/settings/tracesettings.h"
#include "trace/settings/tracetrigger.h"

namespace drovane {

// Which of the two option buttons is pressed; with neither the option counts as on.
enum class TriggerOptionButton { Off, On, Neither };

struct TraceOptionsState {
    int periodCode = 0;  // item of the period list, 0..7
    int position = 0;    // trigger position, 0..maxPosition
    int maxPosition = 0; // samples of one capture - 1
    bool saveWindowOnly = false;
    TriggerOptionButton option = TriggerOptionButton::Neither;
    bool triggerGroupEnabled = false; // the position, its slider and the option buttons
    bool periodEnabled = false;
};

// The largest trigger position for samplesPerCapture: the block's word holds 10 bits.
[[nodiscard]] int largestTriggerPosition(int samplesPerCapture);

// The page's state on opening. A triggered trace takes the stored position limited to its largest into
// the record and the block; a real-time trace gets the fastest period code, and its trigger group and
// period list are shown disabled.
[[nodiscard]] TraceOptionsState openTraceOptions(TraceSettings& edit, TraceTriggerBlock& block,
                                                 int samplesPerCapture);

// OK of the page.
void storeTraceOptions(const TraceOptionsState& state, TraceSettings& edit, TraceTriggerBlock& block);

} // namespace drovane
