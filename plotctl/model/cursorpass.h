// The time and level cursors: their lines for the painter and the values under them, written into the
// read-out properties as the control's own values.
//
// A time cursor stands at a time in ms (CursolXdat); its sample is that time over SampleTime in ms, whatever
// the X unit. Values are read only from samples the store holds: a read-out whose sample, channel or bit
// arrays are not there keeps its value.
#pragma once

#include "cursorlines.h"
#include "graphslot.h"
#include "plothost.h"
#include "plotlayout.h"
#include "propertystore.h"
#include "tracepoints.h"
#include "tracestore.h"

#include <array>
#include <cstdint>
#include <optional>

namespace wavomat {

enum class CursorId : std::uint8_t { A, B };

class CursorPass {
public:
    struct State {
        PropertyStore& props;
        const TraceStore& store;
        const std::array<GraphSlot, 8>& graphs;
        const PlotLayout& layout;
        const SampleWindow& window;
        CursorLines& lines;
        const PlotHost& host;
    };

    explicit CursorPass(const State& state) noexcept : s_(state) {}

    // Places a time cursor at its CursolXdat and writes its read-outs (GrpCursorUpdate); 0.
    std::int32_t updateTime(CursorId id);
    // Moves a time cursor by n samples (GrpCursorStep): 1, and nothing changes, before the record's start
    // or past both the window's and the record's end; else 0.
    std::int32_t stepTime(CursorId id, std::int32_t n);
    // Row layout: moves graph's value read-out of cursor A by d (GrpCursorLevelStep): 1 in the grid layout,
    // for a graph number outside 1..8, or for a value outside the graph's range (0 or 1 for one bit).
    std::int32_t stepGraphValue(std::int32_t graph, std::int32_t d);
    // Places a level cursor at its YkCursolYDat and writes its read-outs (GrpLevelUpdate); 0.
    std::int32_t updateLevel(CursorId id);
    // Moves a level cursor by d logical units (GrpLevelStep): 1, and nothing changes, above 0 or below
    // XLabelY; else 0.
    std::int32_t stepLevel(CursorId id, std::int32_t d);

private:
    void readSamples(TimeCursor& cursor, CursorId id);
    [[nodiscard]] std::optional<std::int32_t> bitMask(std::int64_t i) const;
    void placeTime(TimeCursor& cursor, std::int64_t ms);
    void writeTimes(CursorId id, std::int64_t ms);

    State s_;
};

} // namespace wavomat
