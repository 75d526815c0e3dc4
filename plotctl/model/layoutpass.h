// The layout pass: which graph shows what, each analog channel's conversion and range, and where every
// graph, caption and label stands, in the row layout (DispForm 0) or the grid layout (any other DispForm);
// then the X divisions with their time texts. The point builder, the painter and the cursors work from its
// results and recompute none of them.
#pragma once

#include "graphslot.h"
#include "plotlayout.h"
#include "plottext.h"
#include "propertystore.h"
#include "sampleextent.h"
#include "tracestore.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace wavomat {

// The extremes of each analog channel over the whole record, kept per load.
struct ChannelRange {
    bool valid = false;
    std::uint64_t loadGeneration = 0;
    bool masked = false;
    std::optional<SampleExtent> extent;
};
using RangeCache = std::array<ChannelRange, 4>;

class LayoutPass {
public:
    // sampleReads grows by every sample the pass reads one by one.
    LayoutPass(PropertyStore& props, const TraceStore& store, std::array<GraphSlot, 8>& graphs,
               PlotLayout& layout, RangeCache& ranges, std::uint64_t& sampleReads) noexcept
        : props_(props), store_(store), slots_(graphs), layout_(layout), ranges_(ranges),
          sampleReads_(sampleReads) {}

    // The whole pass (GrpLayout); always 1. With no graph bound only LabelRight changes.
    std::int32_t run();
    // The X divisions and their texts alone (GrpMakeXLabels).
    void makeXLabels();

private:
    [[nodiscard]] bool bindSlot(GraphSlot& slot) const;
    void fixRange(GraphSlot& slot);
    [[nodiscard]] std::optional<SampleExtent> recordExtent(std::size_t channel);
    void buildYLabels(GraphSlot& slot, bool rowLayout) const;
    void rowLayout();
    [[nodiscard]] bool placeRowColumns();
    void placeRowGraph(GraphSlot& slot, bool anyDim) const;
    void buildPackTexts(GraphSlot& slot) const;
    void displayOrder();
    void gridLayout();
    void placeGridAnalog(GraphSlot& slot) const;
    void placeGridDigital(GraphSlot& slot, std::int32_t rowUnit) const;
    [[nodiscard]] std::int32_t enabledCount() const noexcept;
    [[nodiscard]] FontMetrics metrics() const noexcept;

    PropertyStore& props_;
    const TraceStore& store_;
    std::array<GraphSlot, 8>& slots_;
    PlotLayout& layout_;
    RangeCache& ranges_;
    std::uint64_t& sampleReads_;
};

// The label of a graph's zero line: "Ch2 0" for graph 2.
[[nodiscard]] std::string zeroLabelText(std::int32_t graph);

// Label rows of a graph from its range: UpperLabelY and LowerLabelY.
void placeLabelRows(GraphSlot& slot) noexcept;

} // namespace wavomat
