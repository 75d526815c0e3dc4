// The two arrangements of the grid layout's graphs, written into their placement properties as the
// control's own values: one under the other (FuncGrpGraphIchiReset), and the automatic one with the digital
// graphs at the bottom and the analog graphs above them, each scaled so that its channel's extremes of the
// last load fill its band (FuncGrpYGraphAdjust). Neither redraws.
//
// Both work from the graphs of the last layout pass and from the line of the X texts that the last grid
// layout pass set; before any grid layout pass that line is taken where the grid layout would set it now.
#pragma once

#include "graphslot.h"
#include "plotlayout.h"
#include "propertystore.h"

#include <array>
#include <cstdint>

namespace wavomat {

class GraphArrangement {
public:
    GraphArrangement(PropertyStore& props, const std::array<GraphSlot, 8>& graphs,
                     const PlotLayout& layout) noexcept
        : props_(props), slots_(graphs), layout_(layout) {}

    // Y#Bias of every enabled graph (graph 0) or of that one graph: the graphs one under the other in slot
    // order, an analog graph three text heights and two digital row units high, a digital one a row unit
    // and one and a half text heights.
    void stack(std::int32_t graph);

    // Digital graphs from the bottom upwards, one row unit and 10 apart; then the analog graphs in equal
    // bands above them, from slot 8 upwards, with amplitude 1 and the scales of the channel each shows.
    // Nothing changes when the bands would be 10 high or less.
    void adjust();

private:
    struct Rows {
        std::int64_t H = 0;       // axis text height
        std::int64_t D = 0;       // digital row unit
        std::int64_t xLabelY = 0; // line of the X texts
    };
    struct Scales {
        float upper = 0; // AxisY#PScale
        float lower = 0; // AxisY#NScale
    };

    [[nodiscard]] Rows rows() const noexcept;
    [[nodiscard]] Scales scalesOf(const GraphSlot& slot, std::int64_t band) const noexcept;
    void place(const GraphSlot& slot, std::int64_t bias);

    PropertyStore& props_;
    const std::array<GraphSlot, 8>& slots_;
    const PlotLayout& layout_;
};

// The y offset of an analog graph's reference line from the bottom of its band (0 or less): 0 for a range
// that does not go below 0, which stands on the bottom; 10 - band for one that does not go above 0, which
// hangs from the line near the band's top; else up by the negative part's share of band - 10, the edges
// and the share truncated toward zero (0 when both edges are below 1 in size).
[[nodiscard]] std::int64_t bandOffset(float upper, float lower, std::int64_t band) noexcept;

} // namespace wavomat
