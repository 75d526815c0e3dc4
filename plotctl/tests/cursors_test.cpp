// The time and level cursors: their lines, the read-outs they write, and the steps they refuse.
#include "hostrig.h"
#include "printing.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace wavomat;
using testkit::HostRig;

// A grid of Haba 400 and Takasa 936 (X texts at 924), 400 samples 2 ms apart in a window of 200: graph 1
// shows CH1 (16-bit) about y 150; graph 3 bit 3 of CH4.
class Cursors : public ::testing::Test {
protected:
    void SetUp() override {
        rig.scaledGrid(400, 936, 398, 150);
        rig.set(Prop::SampleTime, 2);
        rig.set(Prop::AxisY3Enable, 1);
        rig.set(Prop::Ch4Dch1Enable, 0);
        rig.set(Prop::Ch4Dch3Enable, 3);
        rig.set(Prop::Y3Bias, 800);
        rig.set(Prop::CursolEnable, 1);
        rig.set(Prop::CursolEnableB, 1);
        rig.set(Prop::YkCursolEnable, 1);
        rig.set(Prop::YkCursolEnableB, 1);
        std::vector<std::int16_t> samples(kCount);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            samples[i] = static_cast<std::int16_t>(i);
        }
        samples[125] = -1;
        rig.count(kCount, false);
        rig.samples(1, samples);
        std::array<std::vector<std::uint8_t>, 8> dg;
        std::array<std::vector<std::uint8_t>, 8> grg;
        dg[0].assign(kCount, 1);
        dg[2].assign(kCount, 1);
        grg[2].assign(kCount, 0);
        grg[2][126] = 1;
        rig.digitalArrays(kCount, dg, grg);
    }
    void build() {
        ASSERT_EQ(rig.load(), 0);
        rig.layOutAndBuild();
    }
    std::int32_t at(Prop p) const { return rig.longProp(p); }

    static constexpr std::int32_t kCount = 400;
    HostRig rig;
};

TEST_F(Cursors, TimeCursorReadsTheSamplesUnderIt) {
    build();
    rig.set(Prop::CursolXdat, 250); // sample 125
    rig.setColor(Prop::CursolClr, 0x80000005u);
    EXPECT_EQ(rig.ctrl.GrpCursorUpdate(), 0);
    const auto& a = rig.ctrl.cursorLines().timeA;
    EXPECT_EQ(a.index, 125);
    EXPECT_TRUE(a.shown);
    const std::int32_t x = 155 + static_cast<std::int32_t>(125 * (245.0f * 2 / 398));
    EXPECT_EQ(a.from, (PointXY{x, 0}));
    EXPECT_EQ(a.to, (PointXY{x, 924}));
    EXPECT_EQ(a.rgb, 0xFFFFFFu);       // a system colour, translated
    EXPECT_EQ(at(Prop::Y1CsYDat), -1); // 16-bit 0xFFFF
    EXPECT_EQ(at(Prop::Y3CsYDat), 1);  // bit 3: Dg 1, Grg 0
    for (const auto p : {Prop::DigiCsXDat, Prop::Y1CsXDat, Prop::Y8CsXDat}) {
        EXPECT_EQ(at(p), 250);
    }
    EXPECT_EQ(rig.ctrl.GrpCursorStep(1), 0);
    EXPECT_EQ(at(Prop::Y3CsYDat), 257); // Grg 1
    EXPECT_EQ(at(Prop::Y1CsYDat), 126);
    EXPECT_EQ(at(Prop::Y1CsXDat), 252);
    EXPECT_EQ(at(Prop::CursolXdat), 250); // the next update puts it back

    // Cursor B is drawn the same way from its own properties.
    rig.set(Prop::CursolXdatB, 10);
    EXPECT_EQ(rig.ctrl.GrpCursorUpdateB(), 0);
    EXPECT_EQ(rig.ctrl.cursorLines().timeB.index, 5);
    EXPECT_EQ(at(Prop::Y1CsYDatB), 5);
    EXPECT_EQ(at(Prop::Y1CsYDat), 126);
}

struct HiddenCase {
    const char* what;
    std::function<void(HostRig&)> setup;
    bool shown;
    std::int32_t timeReadOut;
    std::int32_t valueReadOut;
};

TEST_F(Cursors, ReadOutsLeftAloneWhereThereIsNoSample) {
    const HiddenCase cases[] = {
        {"beyond the window", [](HostRig& r) { r.set(Prop::CursolXdat, 500); }, false, 500, 250},
        {"past the record", [](HostRig& r) { r.set(Prop::CursolXdat, 900); }, false, 900, -7},
        {"no columns",
         [](HostRig& r) {
             r.set(Prop::CursolXdat, 20);
             r.set(Prop::ColumCount, 0);
         },
         false, 20, -7},
        {"switched off",
         [](HostRig& r) {
             r.set(Prop::CursolXdat, 20);
             r.set(Prop::CursolEnable, 0);
         },
         false, -7, -7},
        {"in the window", [](HostRig& r) { r.set(Prop::CursolXdat, 20); }, true, 20, 10},
    };
    for (const auto& c : cases) {
        build();
        rig.set(Prop::Y1CsXDat, -7);
        rig.set(Prop::Y1CsYDat, -7);
        c.setup(rig);
        rig.ctrl.GrpCursorUpdate();
        EXPECT_EQ(rig.ctrl.cursorLines().timeA.shown, c.shown) << c.what;
        EXPECT_EQ(at(Prop::Y1CsXDat), c.timeReadOut) << c.what;
        EXPECT_EQ(at(Prop::Y1CsYDat), c.valueReadOut) << c.what;
        rig.set(Prop::ColumCount, 6);
        rig.set(Prop::CursolEnable, 1);
    }
}

TEST_F(Cursors, AbsentArraysLeaveTheirReadOuts) {
    rig.set(Prop::TraceMemGrg3, 0); // the load stops at bit 3's second array
    EXPECT_EQ(rig.load(), 1);
    rig.layOutAndBuild();
    rig.set(Prop::Y3CsYDat, 77);
    rig.set(Prop::CursolXdat, 20);
    rig.ctrl.GrpCursorUpdate();
    EXPECT_EQ(at(Prop::Y3CsYDat), 77);
    EXPECT_EQ(at(Prop::Y1CsYDat), 10);
}

TEST_F(Cursors, StepsThatAreRefused) {
    build();
    rig.set(Prop::AxisXScale, 100); // the window ends before the record
    rig.set(Prop::CursolXdat, 798); // the last sample
    rig.ctrl.GrpCursorUpdate();
    EXPECT_EQ(rig.ctrl.GrpCursorStep(1), 1);
    EXPECT_EQ(at(Prop::Y1CsXDat), 798);
    EXPECT_EQ(rig.ctrl.cursorLines().timeA.index, 399);
    EXPECT_EQ(rig.ctrl.GrpCursorStep(-1), 0); // outside the window: moved and hidden
    EXPECT_EQ(at(Prop::Y1CsXDat), 796);
    EXPECT_FALSE(rig.ctrl.cursorLines().timeA.shown);
    rig.set(Prop::CursolXdat, 0);
    rig.ctrl.GrpCursorUpdate();
    EXPECT_EQ(rig.ctrl.GrpCursorStep(-1), 1);
    EXPECT_EQ(at(Prop::Y1CsXDat), 0);
    EXPECT_EQ(rig.ctrl.GrpCursorLevelStep(1, 1), 1); // the grid has no graph values to step
}

TEST_F(Cursors, LevelCursors) {
    build();
    const auto& slot = rig.ctrl.graphSlots()[0]; // 120 to 180, zero at 150, raw -100 to 100
    rig.setFloat(Prop::YkCursolYDat, 12.7f);
    rig.setColor(Prop::YkCursolClr, 0x123456u);
    EXPECT_EQ(rig.ctrl.GrpLevelUpdate(), 0);
    const auto& a = rig.ctrl.cursorLines().levelA;
    EXPECT_TRUE(a.shown);
    EXPECT_EQ(a.from, (PointXY{155, 12}));
    EXPECT_EQ(a.to, (PointXY{400, 12}));
    EXPECT_EQ(a.rgb, 0x123456u);
    EXPECT_FLOAT_EQ(rig.prop(Prop::YkCursolYDat), 12.0f);
    EXPECT_FLOAT_EQ(rig.prop(Prop::YkY1CsYDat), 200.0f / 60 * 138);

    EXPECT_EQ(rig.ctrl.GrpLevelStep(slot.ZeroY - 12), 0);
    EXPECT_FLOAT_EQ(rig.prop(Prop::YkY1CsYDat), 0.0f);
    EXPECT_EQ(rig.ctrl.GrpLevelStep(1000), 1); // below the X texts
    EXPECT_EQ(rig.ctrl.GrpLevelStep(-151), 1);
    EXPECT_EQ(a.from.y, 150);
    EXPECT_FLOAT_EQ(rig.prop(Prop::YkCursolYDat), 150.0f);

    // Outside the graphs the line stands where asked and the read-outs stay.
    rig.setFloat(Prop::YkCursolYDatB, -40);
    rig.setFloat(Prop::YkY1CsYDatB, 5);
    EXPECT_EQ(rig.ctrl.GrpLevelUpdateB(), 0);
    EXPECT_EQ(rig.ctrl.cursorLines().levelB.from.y, -40);
    EXPECT_FLOAT_EQ(rig.prop(Prop::YkY1CsYDatB), 5.0f);
    rig.set(Prop::YkCursolEnableB, 0);
    rig.ctrl.GrpLevelUpdateB();
    EXPECT_FALSE(rig.ctrl.cursorLines().levelB.shown);
}

TEST(RowCursors, GraphValuesAndTheBitMask) {
    HostRig rig;
    rig.set(Prop::AxisY3Enable, 1);
    rig.set(Prop::Ch4Dch2Enable, 3); // bits 1 and 2 in graph 3
    rig.set(Prop::AxisY4Enable, 1);
    rig.set(Prop::Ch4Dch5Enable, 4); // bit 5 alone in graph 4
    rig.set(Prop::CursolEnable, 1);
    rig.set(Prop::CursolXdat, 2);
    std::array<std::vector<std::uint8_t>, 8> dg;
    dg[0] = {0, 0, 1};
    dg[3] = {0, 0, 1};
    rig.count(3, false);
    rig.samples<std::int16_t>(1, {-40, 10, 60});
    rig.setText(Prop::CH1Conv, "1/1-10:0");
    rig.digitalArrays(3, dg, {});
    ASSERT_EQ(rig.load(), 0);
    rig.layOutAndBuild();
    rig.ctrl.GrpCursorUpdate();
    EXPECT_EQ(rig.longProp(Prop::Y1CsYDat), 35); // half way from the offset to the upper edge
    EXPECT_EQ(rig.longProp(Prop::Y3CsYDat), 9);  // bits 1 and 4 of the store
    EXPECT_EQ(rig.longProp(Prop::Y4CsYDat), 1);
    const auto& l = rig.ctrl.layout();
    EXPECT_EQ(rig.ctrl.cursorLines().timeA.from.y, l.FirstGraphTop);
    EXPECT_EQ(rig.ctrl.cursorLines().timeA.to.y, l.LowestGraphBottom);

    EXPECT_EQ(rig.ctrl.GrpCursorLevelStep(1, 25), 0);
    EXPECT_EQ(rig.longProp(Prop::Y1CsYDat), 60);
    EXPECT_EQ(rig.ctrl.GrpCursorLevelStep(1, 1), 1); // above the range
    EXPECT_EQ(rig.ctrl.GrpCursorLevelStep(4, -1), 0);
    EXPECT_EQ(rig.longProp(Prop::Y4CsYDat), 0);
    EXPECT_EQ(rig.ctrl.GrpCursorLevelStep(4, -1), 1);
    EXPECT_EQ(rig.ctrl.GrpCursorLevelStep(3, 5), 0); // several bits: left alone
    EXPECT_EQ(rig.longProp(Prop::Y3CsYDat), 9);
    EXPECT_EQ(rig.ctrl.GrpCursorLevelStep(9, 1), 1);

    // Row layout level cursors span the graphs.
    rig.set(Prop::YkCursolEnable, 1);
    rig.ctrl.GrpLevelUpdate();
    EXPECT_EQ(rig.ctrl.cursorLines().levelA.to.x, l.GraphLeft + l.GraphWidth);
}

} // namespace
