// The point builder: the window and its paging, analog points in plain and masked mode, digital step
// polylines, bands and label boxes, clipping, the trigger mark, erasing; the thinned selection against
// every point of the reference builder; and the samples a build reads.
#include "hostrig.h"
#include "printing.h"
#include "referencepoints.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace wavomat;
using testkit::HostRig;

// A grid of Haba 400: graphs from x 155 to 400, 245 wide. Five samples 4 ms apart lie at x 155, 216, 277,
// 338 and 400. Graph 1 shows CH1 about y 150; graph 3 the digital bits of CH4 in three rows of 60 from
// 620 to 800 (a digital row unit of 60 at Takasa 936).
class Grid : public ::testing::Test {
protected:
    void SetUp() override {
        rig.scaledGrid(400, 936, 4, 150);
        rig.set(Prop::Y3Bias, 800);
        rig.set(Prop::Y3Amplitude, 3);
    }
    void analog(const std::vector<std::int16_t>& samples) {
        rig.count(static_cast<std::int32_t>(samples.size()), false);
        rig.samples(1, samples);
    }
    // Bits 1 to 3 in graph 3; dg and grg of bit 1, zeros for the others. Graph 1 shows zeros unless it
    // has samples.
    void bits(const std::vector<std::uint8_t>& dg, const std::vector<std::uint8_t>& grg) {
        if (rig.longProp(Prop::Ch1Enable) == 0) {
            rig.samples(1, std::vector<std::int16_t>(dg.size(), 0));
        }
        rig.set(Prop::AxisY3Enable, 1);
        rig.set(Prop::Ch4Dch2Enable, 3);
        rig.set(Prop::Ch4Dch3Enable, 3);
        rig.count(static_cast<std::int32_t>(dg.size()), false);
        rig.digitalArrays(dg.size(), {dg}, {grg});
    }
    void build() {
        ASSERT_EQ(rig.load(), 0);
        rig.layOutAndBuild();
    }
    std::vector<PointXY> runPoints(std::size_t record, std::size_t run = 0) const {
        const auto& r = rig.ctrl.tracePoints()[record];
        const auto points = r.runPoints(r.Runs.at(run));
        return {points.begin(), points.end()};
    }
    // The record of bit 1: bits are claimed from bit 8 down, after graph 1.
    const TracePoints& bit1() const { return rig.ctrl.tracePoints()[3]; }

    HostRig rig;
};

TEST_F(Grid, AnalogPointsOfEverySample) {
    analog({0, 100, -100, 50, 0});
    build();
    const auto& r = rig.ctrl.tracePoints()[0];
    EXPECT_EQ((std::array{r.InUse, r.IsDigital, r.Graph}), (std::array{1, 0, 1}));
    EXPECT_EQ((std::array{r.AreaLeft, r.AreaTop, r.AreaRight, r.AreaBottom}),
              (std::array{155, 120, 400, 180}));
    ASSERT_EQ(r.Runs.size(), 1u);
    EXPECT_EQ(r.Runs[0].sampleCount, 5);
    EXPECT_EQ(runPoints(0),
              (std::vector<PointXY>{{155, 150}, {216, 120}, {277, 180}, {338, 135}, {400, 150}}));
    EXPECT_EQ(rig.ctrl.graphSlots()[0].RecordOwner[0], 1);
    EXPECT_EQ(rig.ctrl.window().WindowCount, 5);
    EXPECT_EQ(rig.longProp(Prop::TraceDatOut), 5);
}

TEST_F(Grid, AFlatRangeDrawsOnTheZeroLineLessTheBias) {
    analog({3, 3, 3});
    rig.set(Prop::ScaleY, 0);
    rig.setText(Prop::CH1Conv, "1/1-3:0");
    rig.set(Prop::DispForm, 0);
    rig.set(Prop::Y1Bias, 7);
    build();
    const auto& slot = rig.ctrl.graphSlots()[0];
    EXPECT_EQ((std::array{slot.Upper, slot.Lower}), (std::array{0.0f, 0.0f}));
    for (const auto& p : runPoints(0)) {
        EXPECT_EQ(p.y, slot.Bottom - 7);
    }
}

struct WindowCase {
    std::int32_t start;
    std::int32_t length;
    std::int32_t count;
    std::int32_t windowCount;
    std::int32_t pagedStart;
};

TEST_F(Grid, WindowAndPaging) {
    const WindowCase cases[] = {
        {0, 201, 450, 201, 402},   // two whole windows on
        {300, 201, 450, 150, 300}, // the window reaches the end
        {500, 201, 450, 0, 500},   // a start past the record
        {0, 0, 450, 0, 0},         // no window to page by
        {0, 201, 201, 201, 0},
        {0, 201, 603, 201, 402},   // an exact multiple: the last window holds the newest sample
        {0, 201, 202, 201, 201},   // one sample past a window
        {100, 201, 703, 201, 502}, // from a start inside the record
    };
    for (const auto& c : cases) {
        analog(std::vector<std::int16_t>(static_cast<std::size_t>(c.count), 1));
        ASSERT_EQ(rig.load(), 0);
        rig.set(Prop::SampleTime, 2);
        rig.ctrl.GrpLayout();
        auto& w = rig.ctrl.window();
        w.WindowStart = c.start;
        w.WindowLength = c.length;
        rig.ctrl.GrpRebuildPoints();
        EXPECT_EQ(w.WindowCount, c.windowCount) << c.start << "/" << c.length << "/" << c.count;
        EXPECT_EQ(rig.longProp(Prop::TraceDatOut), c.start + c.windowCount);
        EXPECT_EQ(rig.ctrl.tracePoints()[0].Runs.size(), c.windowCount > 0 ? 1u : 0u);
        rig.ctrl.GrpPageWindow();
        EXPECT_EQ(w.WindowStart, c.pagedStart) << c.start << "/" << c.length << "/" << c.count;
        EXPECT_EQ(rig.longProp(Prop::AxisXOffset), 2 * c.pagedStart);
    }
}

TEST_F(Grid, AWindowBeforeTheRecordReadsNoSampleBeforeIt) {
    analog({0, 100, -100, 50, 0});
    ASSERT_EQ(rig.load(), 0);
    rig.ctrl.GrpLayout();
    auto& w = rig.ctrl.window();
    w.WindowStart = -2;
    w.WindowLength = 5;
    rig.ctrl.GrpRebuildPoints();
    EXPECT_EQ(w.WindowCount, 5);
    // Samples 0 to 2 at their places from the window's start.
    EXPECT_EQ(runPoints(0), (std::vector<PointXY>{{277, 150}, {338, 120}, {400, 180}}));
}

struct MaskCase {
    const char* what;
    std::vector<std::uint16_t> status;
    std::int32_t thinning; // BnCkSet
    std::vector<std::int64_t> runSamples;
};

TEST_F(Grid, MaskedRuns) {
    std::vector<std::uint16_t> pairs;
    for (int i = 0; i < 7; ++i) {
        pairs.insert(pairs.end(), {0, 0, 1});
    }
    const MaskCase cases[] = {
        {"an isolated valid sample draws nothing", {1, 0, 1, 0, 0, 0, 1, 0}, 0, {3, 1}},
        {"two runs fill the table", pairs, 9, {2, 2}},
        {"the table holds a run at least", pairs, 100, {2}},
        {"a thinning below 0 counts as 0", pairs, -5, {2, 2, 2, 2, 2, 2, 2, 0}},
        {"nothing valid", {1, 1, 1}, 0, {0}},
    };
    for (const auto& c : cases) {
        const auto n = c.status.size();
        rig.samples(1, std::vector<std::int16_t>(n, 5));
        rig.count(static_cast<std::int32_t>(n), true);
        rig.statusWords(c.status);
        rig.set(Prop::AxisXScale, static_cast<std::int32_t>(n) - 1);
        rig.set(Prop::BnCkSet, c.thinning);
        build();
        std::vector<std::int64_t> samples;
        for (const auto& run : rig.ctrl.tracePoints()[0].Runs) {
            samples.push_back(run.sampleCount);
        }
        EXPECT_EQ(samples, c.runSamples) << c.what;
    }
}

TEST_F(Grid, ThreeBitsInRowsWithTheirHighLevelsBelowTheRowTops) {
    bits({0, 0, 1, 1, 0}, {});
    rig.set(Prop::DigiBias, 20);
    build();
    const auto& records = rig.ctrl.tracePoints();
    struct Row {
        std::int32_t high;
        std::int32_t low;
    };
    const Row rows[] = {{760, 800}, {700, 740}, {640, 680}}; // bits 3, 2, 1
    for (std::size_t k = 0; k < 3; ++k) {
        const auto& r = records[k + 1];
        EXPECT_EQ((std::array{r.InUse, r.IsDigital, r.Graph}), (std::array{1, 1, 3}));
        EXPECT_EQ((std::array{r.AreaLeft, r.AreaTop, r.AreaRight, r.AreaBottom}),
                  (std::array{155, rows[k].high, 400, rows[k].low}));
        EXPECT_EQ(rig.ctrl.graphSlots()[2].RecordOwner[k + 1], static_cast<std::int32_t>(3 - k));
    }
    // Bit 1 rises at the third sample and falls at the fifth.
    EXPECT_EQ(runPoints(3),
              (std::vector<PointXY>{
                  {155, 680}, {216, 680}, {277, 680}, {277, 640}, {338, 640}, {400, 640}, {400, 680}}));
    EXPECT_EQ(rig.ctrl.layout().LowestGraphBottom, 800);
}

TEST_F(Grid, BandsLabelBoxesAndClipping) {
    bits({1, 1, 0, 2, 0}, {0, 1, 1, 0, 1});
    build();
    EXPECT_EQ(bit1().BandRects, (std::vector<RectXY>{{155, 640, 277, 680}, {338, 640, 400, 680}}));
    EXPECT_EQ(bit1().BandMode, 1);

    rig.set(Prop::GrigeEnable, 0);
    rig.set(Prop::DchLabel, 1);
    rig.setColor(Prop::Dch1colorH, 0x80000005u);
    rig.setText(Prop::Dch1LblH, "RUN");
    build();
    EXPECT_TRUE(bit1().Runs.empty());
    EXPECT_TRUE(bit1().BandRects.empty());
    EXPECT_EQ(bit1().HighRects, (std::vector<RectXY>{{155, 640, 277, 680}}));
    EXPECT_EQ(bit1().LowRects, (std::vector<RectXY>{{277, 640, 338, 680}})); // a byte of 2 is neither
    EXPECT_EQ(bit1().HighText, "RUN");
    EXPECT_EQ(bit1().HighColor, 0xFFFFFFu);
    EXPECT_EQ(bit1().LowColor, 65535u);

    // A window wider than the axis: the x beyond the graphs' right edge is cut there and ends the line.
    rig.set(Prop::DchLabel, 0);
    rig.ctrl.window().WindowLength = 7;
    rig.set(Prop::Ch1Enable, 0);
    bits({0, 1, 0, 1, 0, 1, 0}, {});
    ASSERT_EQ(rig.load(), 0);
    rig.ctrl.GrpLayout();
    rig.ctrl.GrpRebuildPoints();
    const auto points = runPoints(3);
    EXPECT_EQ(points.back(), (PointXY{400, 680}));
    EXPECT_EQ(points[points.size() - 2], (PointXY{400, 640}));
    // A window that starts beyond it draws nothing.
    rig.ctrl.window().WindowStart = -5;
    rig.ctrl.GrpRebuildPoints();
    ASSERT_EQ(bit1().Runs.size(), 1u);
    EXPECT_EQ(bit1().Runs[0].pointCount, 0u);
    EXPECT_EQ(bit1().Runs[0].sampleCount, 0);
}

TEST_F(Grid, NothingForMissingBitArrays) {
    bits({0, 1, 0, 1, 0}, {});
    rig.set(Prop::TraceMemGrg1, 0);
    EXPECT_EQ(rig.load(), 1); // the load stops at the missing array, bits 1 to 8 stay absent
    rig.layOutAndBuild();
    EXPECT_EQ(bit1().InUse, 1);
    EXPECT_TRUE(bit1().Runs.empty());
}

struct TriggerCase {
    const char* what;
    std::int32_t at;
    bool shown;
};

TEST_F(Grid, TriggerLineAndMarks) {
    analog({0, 100, -100, 50, 0});
    bits({0, 0, 1, 1, 0}, {});
    rig.set(Prop::TrgANCh, 1);
    rig.set(Prop::TrgD1Mak, 1);
    rig.set(Prop::TrgD2Mak, 1);
    rig.set(Prop::TrgPntSize, 1);
    const TriggerCase cases[] = {{"at the window's start", 0, true},
                                 {"at the last sample", 4, true},
                                 {"at the end", 5, false},
                                 {"before the window", -1, false}};
    for (const auto& c : cases) {
        rig.set(Prop::TrgPntX, c.at);
        build();
        const auto& t = rig.ctrl.triggerMark();
        EXPECT_EQ(t.shown, c.shown) << c.what;
        if (!c.shown) {
            EXPECT_TRUE(t.marks.empty()) << c.what;
            continue;
        }
        const std::int32_t x = c.at == 0 ? 155 : 400;
        EXPECT_EQ(t.from, (PointXY{x, 0})) << c.what;
        EXPECT_EQ(t.to, (PointXY{x, 924})) << c.what;
        // Graph 1's top, then bits 1 and 2 at their high levels (20 below their rows' tops); each pointing
        // down 8 from 8 across.
        using Mark = std::array<PointXY, 3>;
        EXPECT_EQ(t.marks, (std::vector<Mark>{Mark{{{x - 4, 120}, {x + 4, 120}, {x, 128}}},
                                              Mark{{{x - 4, 640}, {x + 4, 640}, {x, 648}}},
                                              Mark{{{x - 4, 700}, {x + 4, 700}, {x, 708}}}}))
            << c.what;
    }
}

TEST_F(Grid, AnErasedGraphStaysEmptyUntilTheNextFullDraw) {
    analog({0, 100, -100, 50, 0});
    bits({0, 0, 1, 1, 0}, {});
    build();
    rig.ctrl.GrpErasePoints(1);
    EXPECT_EQ(rig.ctrl.tracePoints()[0].InUse, 0);
    EXPECT_EQ(rig.ctrl.graphSlots()[0].Bound, 0);
    rig.ctrl.GrpRebuildPoints();
    for (const auto& r : rig.ctrl.tracePoints()) {
        EXPECT_NE(r.Graph == 1 && r.InUse != 0, true);
    }
    EXPECT_EQ(bit1().Graph, 3); // graph 3 now takes the first records
    rig.ctrl.GrpErasePoints(9);
    rig.layOutAndBuild();
    EXPECT_EQ(rig.ctrl.tracePoints()[0].Graph, 1);
    EXPECT_EQ(rig.ctrl.tracePoints()[0].Runs.size(), 1u);
}

TEST(RowPoints, PackLabelsTakeTheirBitRowOnce) {
    HostRig rig;
    rig.set(Prop::AxisY1Enable, 0);
    rig.set(Prop::AxisY2Enable, 0);
    rig.set(Prop::AxisY3Enable, 1);
    rig.set(Prop::Ch4Dch2Enable, 3);
    rig.count(3, false);
    rig.digitalBits(3);
    ASSERT_EQ(rig.load(), 0);
    rig.layOutAndBuild();
    rig.ctrl.GrpRebuildPoints();
    const auto& slot = rig.ctrl.graphSlots()[2];
    const std::int32_t row = (slot.Bottom - slot.Top) / 2;
    EXPECT_EQ(slot.Labels[0].y, slot.Bottom - row - 6); // bit 1 in the upper row
    EXPECT_EQ(slot.Labels[1].y, slot.Bottom - 6);
}

} // namespace
