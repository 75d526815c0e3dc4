// The point builder: the visible window of samples as ready-to-draw geometry in the logical space. For
// every analog graph polylines, for every shown digital bit a step polyline or labelled level boxes with
// the bands of its second byte array, and the trigger line with its marks.
//
// An analog run is built with a point per sample in principle; inside one x a run is one vertical stroke,
// so only the first and last point and a point of each extreme are kept, with the run's sample count: a
// thin solid line through them covers the same pixels. Dot strokes and markers keep every distinct point.
// A styled line (dashes, dots) keeps of an x whose samples go one way its first and last point, whose
// pattern is that of every point; of an x whose samples turn back it keeps points that turn back too,
// from the first over both extremes to the last, which the painter draws as one stroke. Digital polylines
// are thinned as solid lines; touching bands merge and empty ones drop; label boxes stay as built.
#pragma once

#include "graphslot.h"
#include "plothost.h"
#include "plotlayout.h"
#include "pointsummaries.h"
#include "propertystore.h"
#include "samplecolumns.h"
#include "tracepoints.h"
#include "tracestore.h"

#include <array>
#include <cstdint>

namespace wavomat {

// x of the samples of the window, for every builder and the cursors.
[[nodiscard]] XMapping windowXMapping(const PlotLayout& layout, const SampleWindow& window) noexcept;
// y of the raw samples of an analog graph; in the row layout less its Y#Bias.
[[nodiscard]] YMapping analogYMapping(const GraphSlot& slot, const PropertyStore& props) noexcept;

class PointBuilder {
public:
    struct State {
        PropertyStore& props;
        const TraceStore& store;
        std::array<GraphSlot, 8>& graphs;
        PlotLayout& layout;
        SampleWindow& window;
        std::array<TracePoints, 8>& records;
        TriggerMark& trigger;
        PointCaches& caches;
        std::uint64_t& sampleReads; // grows by every sample read one by one
        const PlotHost& host;       // resolves system colours
    };

    explicit PointBuilder(const State& state) noexcept : s_(state) {}

    // Releases every record and builds them again (GrpRebuildPoints).
    void rebuild();
    // The build (GrpBuildPoints): the window, every bound graph in slot order, the trigger; writes
    // TraceDatOut.
    void build();
    // Every record not in use and empty (GrpReleasePoints).
    void release() noexcept;
    // An enabled graph's records released and the graph left unbound until the next full draw
    // (GrpErasePoints); any other graph number does nothing.
    void erase(std::int32_t graph) noexcept;
    // Moves WindowStart on by whole windows until the newest sample lies in the window, then sets
    // AxisXOffset to its time (GrpPageWindow). A window shorter than one sample stays where it is.
    void pageWindow();

private:
    [[nodiscard]] TracePoints* claim(GraphSlot& slot, std::int32_t owner, std::size_t& index);
    void buildAnalog(GraphSlot& slot);
    void buildDigital(GraphSlot& slot);
    void buildBit(TracePoints& record, std::size_t index, std::int32_t bit);
    void buildTrigger();
    [[nodiscard]] const AnalogSummary& analogSummary(std::size_t index, const AnalogSummaryKey& key);
    [[nodiscard]] const DigitalSummary& digitalSummary(std::size_t index, const DigitalSummaryKey& key);
    [[nodiscard]] std::vector<SampleRun> analogRuns() const;
    [[nodiscard]] XMapping xMapping() const noexcept;
    [[nodiscard]] bool masked() const noexcept;
    [[nodiscard]] std::size_t runLimit() const noexcept;

    State s_;
};

} // namespace wavomat
