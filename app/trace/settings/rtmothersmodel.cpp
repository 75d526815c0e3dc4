/*
 * Translates between the stored settings and the state of the options page. Opening limits the
 * stored values to what the page can show, and storing writes period, position and option to both
 * the edit copy and the trigger block, so that the two agree.
 */
#include "trace/settings/rtmothersmodel.h"

#include <algorithm>

namespace drovane {

namespace {

constexpr int kPositionWordLimit = 1024;
constexpr int kLastPeriodCode = 7;

TriggerOptionButton buttonOf(int option) {
    switch (option) {
    case 0:
        return TriggerOptionButton::Off;
    case 1:
        return TriggerOptionButton::On;
    default:
        return TriggerOptionButton::Neither;
    }
}

} // namespace

int largestTriggerPosition(int samplesPerCapture) {
    // 500 samples give 499, 4096 give 1023, and 0 gives 0 rather than -1.
    return std::max(std::min(samplesPerCapture, kPositionWordLimit) - 1, 0);
}

TraceOptionsState openTraceOptions(TraceSettings& edit, TraceTriggerBlock& block, int samplesPerCapture) {
    TraceOptionsState state;
    state.maxPosition = largestTriggerPosition(samplesPerCapture);
    state.position = std::clamp<int>(edit.nTrigPosition, 0, state.maxPosition);
    state.saveWindowOnly = edit.nSaveWindowOnly == 1;
    state.option = buttonOf(edit.nTrigOption);
    const bool triggered = edit.nMode != 0;
    state.triggerGroupEnabled = triggered;
    state.periodEnabled = triggered;
    if (triggered) {
        edit.nTrigPosition = static_cast<std::int16_t>(state.position);
        triggerblock::setTriggerPosition(block, state.position);
    } else {
        // Real-time mode overwrites the stored code with 7 before it is read below; the block is
        // not touched.
        edit.nPeriodCode = kLastPeriodCode;
    }
    // Limits only the state: for a triggered trace a stored 9 is shown as 7 but stays in the
    // record until storing.
    state.periodCode = std::clamp<int>(edit.nPeriodCode, 0, kLastPeriodCode);
    return state;
}

void storeTraceOptions(const TraceOptionsState& state, TraceSettings& edit, TraceTriggerBlock& block) {
    const int code = std::clamp(state.periodCode, 0, kLastPeriodCode);
    edit.nPeriodCode = static_cast<std::int16_t>(code);
    triggerblock::setPeriodCode(block, code);
    // Uses the maximum found on opening, so state has to come from openTraceOptions.
    const int position = std::clamp(state.position, 0, state.maxPosition);
    edit.nTrigPosition = static_cast<std::int16_t>(position);
    triggerblock::setTriggerPosition(block, position);
    triggerblock::setTriggerOption(edit, block, state.option != TriggerOptionButton::Off);
    edit.nSaveWindowOnly = state.saveWindowOnly ? 1 : 0;
}

} // namespace drovane
