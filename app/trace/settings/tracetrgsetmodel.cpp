/*
 * Keeps the trigger choice in step between a page's controls, the edited trace record and the
 * trigger block. fill reads the record into working fields, and the choose and level functions
 * change them. Trigger sources and digital conditions go to the record at once, while level and
 * edge of the analog row wait in the fields until storeTrigger writes them. fill has to run first:
 * until then the channel counts are 0 and storeTrigger does nothing.
 */
#include "trace/settings/tracetrgsetmodel.h"

#include "platform/index.h"

#include <algorithm>
#include <cmath>

namespace drovane {

namespace {

constexpr int kFullPercent = 100;
constexpr int kAnalogConditionMode = 5;
constexpr int kLastCondition = 4;
// Typed values closer than this to the present one are the same value.
constexpr double kSameLevel = 0.001;

} // namespace

LevelSliderRange levelSliderRange(bool signedSource) noexcept {
    return signedSource ? LevelSliderRange{-kFullPercent, kFullPercent} : LevelSliderRange{0, kFullPercent};
}

// Mirrors the percent because positions count from the top: 30 percent becomes -30 for a signed
// source and 70 for an unsigned one. A negative percent on an unsigned source is held at position
// 100.
int sliderFromPercent(int percent, bool signedSource) noexcept {
    const LevelSliderRange range = levelSliderRange(signedSource);
    return std::clamp(signedSource ? -percent : kFullPercent - percent, range.low, range.high);
}

int percentFromSlider(int position, bool signedSource) noexcept {
    return signedSource ? -position : kFullPercent - position;
}

TraceTrgSetModel::TraceTrgSetModel(TraceSettings& edit, TraceTriggerBlock& block)
    : edit_(edit), block_(block) {}

bool TraceTrgSetModel::isDigital(int channel) const noexcept {
    return channel >= analogCount_ && channel < analogCount_ + digitalCount_;
}

int TraceTrgSetModel::condition(int channel) const {
    return channel >= 0 && channel < kTraceChannels ? conditions_[plat::toIndex(channel)] : 0;
}

void TraceTrgSetModel::fill() {
    filled_ = true;
    rowLoaded_ = false;
    triggered_ = edit_.nMode != 0;
    analogCount_ = std::clamp<int>(edit_.nAnalogCount, 0, kTraceAnalogChannels);
    // The analog count is clamped first, so that both kinds together never index past the record's
    // channel arrays.
    digitalCount_ = std::clamp<int>(edit_.nDigitalCount, 0, kTraceChannels - analogCount_);
    triggerRow_ = -1;
    currentDigital_ = -1;
    conditions_.fill(0);
    if (!triggered_) {
        return;
    }
    int row = -1;
    for (int i = 0; i < analogCount_ + digitalCount_; ++i) {
        if (edit_.bTrigSource[plat::toIndex(i)] != 1) {
            continue;
        }
        if (i < analogCount_) {
            row = i;
        } else {
            conditions_[plat::toIndex(i)] =
                std::clamp<int>(edit_.nTrigEdge[plat::toIndex(i)], 0, kLastCondition);
        }
    }
    // With several analog sources marked, the highest row wins, and chooseAnalogRow clears the
    // marks of the others in the record.
    if (row >= 0) {
        chooseAnalogRow(row);
    }
    if (digitalCount_ > 0) {
        currentDigital_ = analogCount_;
    }
}

void TraceTrgSetModel::chooseNoTrigger() {
    triggerRow_ = -1;
    // Digital sources and their conditions stay as they are.
    for (int i = 0; i < kTraceAnalogChannels; ++i) {
        edit_.bTrigSource[plat::toIndex(i)] = 0;
    }
}

void TraceTrgSetModel::chooseAnalogRow(int row) {
    if (row < 0 || row >= analogCount_) {
        return;
    }
    triggerRow_ = row;
    for (int i = 0; i < kTraceAnalogChannels; ++i) {
        edit_.bTrigSource[plat::toIndex(i)] = i == row ? 1 : 0;
    }
    levelPercent_ = std::clamp<int>(edit_.nTrigLevelPct[plat::toIndex(row)], -kFullPercent, kFullPercent);
    levelValue_ = edit_.fTrigLevel[plat::toIndex(row)];
    edge_ = edit_.nTrigEdge[plat::toIndex(row)] == 2 ? 2 : 1;
    rowLoaded_ = true;
}

void TraceTrgSetModel::chooseEdge(int edge) {
    edge_ = edge == 2 ? 2 : 1;
}

void TraceTrgSetModel::chooseDigitalChannel(int channel) {
    if (isDigital(channel)) {
        currentDigital_ = channel;
    }
}

void TraceTrgSetModel::chooseCondition(int condition) {
    const int j = currentDigital_;
    if (!isDigital(j) || condition < 0 || condition > kLastCondition) {
        return;
    }
    conditions_[plat::toIndex(j)] = condition;
    edit_.nTrigEdge[plat::toIndex(j)] = static_cast<std::int16_t>(condition);
    if (condition == 0) {
        edit_.bTrigSource[plat::toIndex(j)] = 0;
        return;
    }
    edit_.bTrigSource[plat::toIndex(j)] = 1;
    triggerblock::selectDigitalTrigger(block_);
    // The block counts digital slots from 0 after the analog channels: with two analog channels,
    // channel 3 is slot 1.
    triggerblock::setDigitalCondition(block_, j - edit_.nAnalogCount, condition);
}

void TraceTrgSetModel::setLevel(int percent, double value) {
    levelPercent_ = std::clamp(percent, -kFullPercent, kFullPercent);
    levelValue_ = value;
}

LevelEntry TraceTrgSetModel::typeLevel(double value, double minimum, double maximum, int percent) {
    // Tested before the range, so retyping a level that already lies outside gives Unchanged, not
    // OutOfRange. With 5.0 present, 5.0004 leaves value and percent alone.
    if (std::abs(value - levelValue_) < kSameLevel) {
        return LevelEntry::Unchanged;
    }
    if (value < minimum || value > maximum) {
        return LevelEntry::OutOfRange;
    }
    setLevel(percent, value);
    return LevelEntry::Taken;
}

bool TraceTrgSetModel::levelOutside(double minimum, double maximum) const noexcept {
    // All three values are narrowed to float before comparing. A level of 0.1 read back from the
    // record is slightly above the double 0.1 and would otherwise count as outside a maximum of
    // 0.1.
    const auto level = static_cast<float>(levelValue_);
    return level < static_cast<float>(minimum) || level > static_cast<float>(maximum);
}

void TraceTrgSetModel::storeTrigger() {
    if (!filled_ || !triggered_) {
        return;
    }
    for (int i = 0; i < analogCount_ + digitalCount_; ++i) {
        const std::size_t c = plat::toIndex(i);
        if (i < analogCount_) {
            triggerblock::setAnalogCondition(block_, i, kAnalogConditionMode, 0);
            edit_.nTrigCond[c] = 0;
            edit_.nTrigMode[c] = kAnalogConditionMode;
            edit_.nTrigAux[c] = 0;
            // Only a row whose level and edge were loaded since the last fill is written. The
            // other analog rows lose their source mark and edge but keep their stored level.
            if (edit_.bTrigSource[c] == 1 && rowLoaded_ && i == triggerRow_) {
                triggerblock::setAnalogTrigger(block_, i, edge_);
                edit_.nTrigLevelPct[c] = static_cast<std::int16_t>(levelPercent_);
                edit_.nTrigEdge[c] = static_cast<std::int16_t>(edge_);
                edit_.fTrigLevel[c] = static_cast<float>(levelValue_);
            } else {
                edit_.bTrigSource[c] = 0;
                edit_.nTrigEdge[c] = 0;
            }
        } else if (edit_.bTrigSource[c] == 1) {
            // Each call overwrites the channel bits of byte 0, so the highest digital trigger
            // channel is the one that remains there.
            triggerblock::setDigitalTriggerChannel(block_, i);
        }
    }
}

} // namespace drovane
