#include "ids/stringids.h"
#include "kestrom/convert.h"
#include "platform/qt/resourcetext.h"
#include "platform/text.h"
#include "trace/scope/scopecommon.h"
#include "trace/scope/scopetypes.h"

#include <climits>
#include <cmath>
#include <vector>

namespace drovane {

namespace {

// Display flags of a converted value.
constexpr std::uint16_t kDisplayHex = 0x02;
constexpr std::uint16_t kDisplaySigned = 0x04;

// Above this scaling value a dual-range source uses its second upper end.
constexpr double kDualRangeLimit = 600.0;
constexpr int kScaledDualRangeFormat = 37; // the one format both scaled and dual-range

// A whole number of a double as a C cast makes it, for every double: what does not fit an int is held
// to its range, and what is not a number gives 0.
long long truncated(double value) noexcept {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (value <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<long long>(value);
}

double slotScaling(const TraceRequest& request, int slot) {
    return request.maxValues[static_cast<std::size_t>(slot)];
}

// The range of a source as the plot draws it: a source scaled by the drive's maximum spans plus and
// minus that maximum (the scaling value read from the drive), whatever its record says.
struct ScaledSourceRange {
    double max = 0.0;
    double max2 = 0.0;
    double min = 0.0;
};

ScaledSourceRange scaledSourceRange(const TraceAnalogSource& r, double scaling) {
    if (scaling > 0.0 && r.szFormula.view().find("Nmax") != std::string_view::npos) {
        return {scaling, scaling, -scaling};
    }
    return {r.fMaxValue, r.fMaxValue2, r.fMinValue};
}

double upperEnd(const TraceAnalogSource& r, double scaling, bool useOverride, double overrideMax) {
    if (useOverride) {
        return overrideMax;
    }
    const ScaledSourceRange range = scaledSourceRange(r, scaling);
    return r.nDataFormat == kScaledDualRangeFormat && scaling > kDualRangeLimit ? range.max2 : range.max;
}

std::string unitText(const TraceAnalogSource& r) {
    return platqt::loadString(kIdsTraceUnitBase + r.nUnitNo);
}

} // namespace

const TraceAnalogSource* CScopeCommon::scalingRecord(const AnalogSourceRecords* records, int slot,
                                                     int index) const {
    return slot >= 0 && slot < kTraceAnalogChannels ? findRecord(records, index) : nullptr;
}

int CScopeCommon::ValueToPercent(const AnalogSourceRecords* records, const TraceRequest& request, int slot,
                                 double value, int index, bool useOverride, double overrideMax,
                                 int resultAtMin, int resultAtMax) const {
    const TraceAnalogSource* r = scalingRecord(records, slot, index);
    if (r == nullptr) {
        return 0;
    }
    const ScaledSourceRange range = scaledSourceRange(*r, slotScaling(request, slot));
    if (value == range.min) {
        return resultAtMin;
    }
    if (value == range.max) {
        return resultAtMax;
    }
    const double max = upperEnd(*r, slotScaling(request, slot), useOverride, overrideMax);
    const double min = range.min;
    if (r->nSign == 1) {
        if (value == max) {
            return 100;
        }
        const double step = static_cast<double>(truncated(max - min)) / 200.0;
        if (step == 0.0) {
            return 0;
        }
        const auto percent = static_cast<int>(truncated((std::fabs(value) - min) / step + 0.5) - 100);
        return value < 0 ? -percent : percent;
    }
    const double step = (max - min) / 100.0;
    if (step == 0.0 || !std::isfinite(step)) {
        return 0;
    }
    return static_cast<int>(truncated(value / step + 0.5));
}

ScaledLevel CScopeCommon::PercentToValue(const AnalogSourceRecords* records, const TraceRequest& request,
                                         int slot, int index, bool useOverride, double overrideMax,
                                         int lowEnd, int highEnd, int percent) const {
    const TraceAnalogSource* r = scalingRecord(records, slot, index);
    if (r == nullptr) {
        return {};
    }
    const double scaling = slotScaling(request, slot);
    const ScaledSourceRange scaled = scaledSourceRange(*r, scaling);
    const double min = scaled.min;
    double value = 0.0;
    if ((lowEnd == 0 && percent == 0) || (lowEnd == -100 && percent == -100)) {
        value = min;
    } else if (highEnd == 100 && percent == 100) {
        value = useOverride
                    ? overrideMax
                    : (isDualRange(r->nDataFormat) && scaling > kDualRangeLimit ? scaled.max2 : scaled.max);
    } else {
        const double max = upperEnd(*r, scaling, useOverride, overrideMax);
        if (r->nSign == 1) {
            const auto range = truncated(max - min);
            if (percent == -100 || overrideMax == min) {
                value = min;
            } else if (percent == 100) {
                value = scaled.max;
            } else if (range != 0) {
                value = static_cast<double>(range) / 200.0 * (percent + 100) + min;
            }
        } else {
            value = static_cast<double>(truncated((max - min) / 100.0 * percent));
        }
    }
    return ValueToText(records, request, slot, index, value);
}

ScaledLevel CScopeCommon::ValueToText(const AnalogSourceRecords* records, const TraceRequest& request,
                                      int slot, int index, double value) const {
    const TraceAnalogSource* r = scalingRecord(records, slot, index);
    if (r == nullptr || !std::isfinite(value)) {
        return {};
    }
    const double scaling = slotScaling(request, slot);
    const auto format = static_cast<short>(r->nDataFormat);
    ScaledLevel level;
    level.value = value;
    short word = 0;
    srvPrd_wZokusei_XRd(format, 0, nullptr, value, &word, &level.displayFlags, nullptr, nullptr, scaling, 0,
                        0.0, 0);
    level.word = static_cast<std::uint16_t>(word);
    // Some data formats of signed sources (the frequencies' 22, the speeds' 37) read their word unsigned,
    // so a negative level would come back as a large positive one: such a value is shown as the text of
    // its magnitude with the sign before it. A hexadecimal text shows the word's bits, sign included.
    const bool signBefore = r->nSign == 1 && value < 0.0 && (level.displayFlags & kDisplaySigned) == 0 &&
                            (level.displayFlags & kDisplayHex) == 0;
    auto shownWord = level.word;
    if (signBefore) {
        srvPrd_wZokusei_XRd(format, 0, nullptr, -value, &word, nullptr, nullptr, nullptr, scaling, 0, 0.0, 0);
        shownWord = static_cast<std::uint16_t>(word);
    }
    char text[SRVPRD_VALUE_TEXT_SIZE] = {};
    double back = 0.0;
    srvPrd_wZokusei_XRd(format, shownWord, &back, 0.0, nullptr, &level.displayFlags, nullptr, text, scaling,
                        0, 0.0, 0);
    level.text = plat::bufferText(text);
    if (signBefore && back != 0.0 && !level.text.empty()) {
        level.text.insert(0, 1, '-');
    }
    level.unit = unitText(*r);
    return level;
}

ScaledLevel CScopeCommon::FillLevelCombo(ComboItems& combo, const AnalogSourceRecords* records,
                                         const TraceRequest& request, int slot, int index) const {
    combo.clear();
    const TraceAnalogSource* r = scalingRecord(records, slot, index);
    if (r == nullptr) {
        return {};
    }
    std::vector<double> values;
    const ScaledSourceRange scaled = scaledSourceRange(*r, slotScaling(request, slot));
    if (r->nSign == 1) {
        for (int p = 100; p >= 0; p -= 10) {
            values.push_back(scaled.max * p / 100.0);
        }
        for (int p = 10; p <= 100; p += 10) {
            values.push_back(scaled.min * p / 100.0);
        }
    } else {
        const double range = upperEnd(*r, slotScaling(request, slot), false, 0.0) - scaled.min;
        for (int p = 100; p >= 10; p -= 10) {
            values.push_back(range * p / 100.0);
        }
    }
    ScaledLevel first;
    for (const double v : values) {
        ScaledLevel level = ValueToText(records, request, slot, index, v);
        if (level.text.empty()) {
            continue;
        }
        if (combo.texts.empty()) {
            first = level;
        }
        combo.add(level.text, level.word);
    }
    if (!combo.texts.empty()) {
        combo.selected = 0;
    }
    // The level of the entry shown selected, so that word and selection agree.
    return first;
}

LevelText CScopeCommon::FormatLevelText(const AnalogSourceRecords* records, int percentage,
                                        int listPosition) const {
    const auto pick = GetAnalogByPosition(records, listPosition);
    const int index = pick ? pick->index : 0;
    const TraceAnalogSource* r = nullptr;
    if (records != nullptr) {
        for (int i = 0; i < kAnalogListRecords && r == nullptr; ++i) {
            const TraceAnalogSource& candidate = (*records)[static_cast<std::size_t>(i)];
            if (candidate.isPresent() && candidate.byIndex == index) {
                r = &candidate;
            }
        }
    }
    // The upper end as a whole number of 32 bits, so that a range above 32767 keeps its sign.
    const long long upper = r != nullptr ? truncated(r->fMaxValue) : 0;
    const long long value = upper * percentage / 100;
    return {r != nullptr ? unitText(*r) : std::string(), plat::formatFixed(static_cast<double>(value), 0)};
}

double CScopeCommon::GetValueStep(const AnalogSourceRecords* records, const TraceRequest& request, int slot,
                                  int index, double value, bool flag) const {
    // 1 or 2 is also the direction the rating attribute reads from the step.
    double step = flag ? 1.0 : 2.0;
    const TraceAnalogSource* r = scalingRecord(records, slot, index);
    if (r == nullptr || !std::isfinite(value)) {
        return step;
    }
    // A signed source steps below zero as it does above: a format that scales by the value's size takes
    // the size of the magnitude.
    const double sized = r->nSign == 1 ? std::fabs(value) : value;
    srvPrd_wZokusei_XRd(static_cast<short>(r->nDataFormat), 0, nullptr, sized, nullptr, nullptr, &step,
                        nullptr, slotScaling(request, slot), 0, 0.0, 0);
    return step;
}

} // namespace drovane
