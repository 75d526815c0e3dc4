// What the point builder keeps of the samples between builds: per trace record, a summary of the raw
// samples of its last build with everything it was taken from. A build from the same samples, window
// and x mapping converts the summary again (a new vertical scale costs no sample) and reads nothing.
#pragma once

#include "plotgeometry.h"

#include <array>
#include <cstdint>
#include <vector>

namespace wavomat {

// A run of a summary: its samples and its part of the summary's columns, raws or points.
struct SummaryRun {
    std::int64_t start = 0;       // first sample
    std::int64_t sampleCount = 0; // samples of the run
    std::size_t first = 0;
    std::size_t count = 0;
};

// An x of an analog run with the first, last, smallest and largest raw sample that map to it.
struct RawColumn {
    std::int32_t x = 0;
    std::int64_t first = 0;
    std::int64_t last = 0;
    std::int64_t min = 0;
    std::int64_t max = 0;
    bool turns = false; // the samples change direction inside the x (Turns only)
};

// Columns: per run and x the first, last and extreme samples, for a thin solid line, which draws the same
// pixels through them as through every sample. Turns: the same and whether the samples turn back inside
// the x, for a styled line. Raws: every sample, for the forms that need each point.
enum class AnalogSummaryForm : std::uint8_t { Columns, Turns, Raws };

struct AnalogSummaryKey {
    std::uint64_t loadGeneration = 0;
    std::int32_t channel = 0;
    std::int64_t start = 0;
    std::int64_t count = 0;
    XMapping x;
    bool masked = false;
    std::size_t runLimit = 0;
    AnalogSummaryForm form = AnalogSummaryForm::Columns;
    friend bool operator==(const AnalogSummaryKey&, const AnalogSummaryKey&) = default;
};

struct AnalogSummary {
    bool valid = false;
    AnalogSummaryKey key;
    std::vector<SummaryRun> runs;
    std::vector<RawColumn> columns;
    std::vector<std::int64_t> raws;

    void clear() noexcept {
        runs.clear();
        columns.clear();
        raws.clear();
    }
};

// A point of a digital polyline at the high level or the low one.
struct LevelPoint {
    std::int32_t x = 0;
    bool high = false;
};

// A span of x: a box from the high level to the row bottom.
struct XSpan {
    std::int32_t left = 0;
    std::int32_t right = 0;
};

struct DigitalSummaryKey {
    std::uint64_t loadGeneration = 0;
    std::int32_t bit = 0;
    std::int64_t start = 0;
    std::int64_t count = 0;
    XMapping x;
    bool masked = false;
    std::size_t runLimit = 0;
    std::int32_t areaRight = 0;
    bool bands = false;
    bool labelMode = false;
    friend bool operator==(const DigitalSummaryKey&, const DigitalSummaryKey&) = default;
};

struct DigitalSummary {
    bool valid = false;
    DigitalSummaryKey key;
    std::vector<SummaryRun> runs; // polyline form: parts of points
    std::vector<LevelPoint> points;
    std::vector<XSpan> bands;
    std::vector<XSpan> highs; // label form
    std::vector<XSpan> lows;

    void clear() noexcept {
        runs.clear();
        points.clear();
        bands.clear();
        highs.clear();
        lows.clear();
    }
};

// The summary kept when it was taken with key, else the one build makes (into a cleared summary).
template <typename Summary, typename Key, typename Build>
const Summary& summaryFor(Summary& kept, const Key& key, Build&& build) {
    if (!kept.valid || !(kept.key == key)) {
        kept.valid = false;
        kept.clear();
        kept.key = key;
        build(kept);
        kept.valid = true;
    }
    return kept;
}

struct PointCaches {
    std::array<AnalogSummary, 8> analog; // by trace record
    std::array<DigitalSummary, 8> digital;
};

} // namespace wavomat
