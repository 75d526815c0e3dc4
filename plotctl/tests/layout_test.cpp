// The layout pass: binding, conversion texts, ranges, the grid and row layouts with their labels, the
// display order and the X texts; and the text measures and colours the passes share.
#include "channelconversion.h"
#include "graphproperties.h"
#include "hostrig.h"
#include "olecolor.h"
#include "plottext.h"
#include "printing.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace wavomat;
using testkit::HostRig;

// The expected heights are size x dpi / 720 cut to whole pixels, the widths half of that: 100 x 96
// / 720 gives 13 and 6, 90 at 600 dpi gives 75 and 37. Sizes of 0 or below count as 90, and a huge
// size stops at 100000 instead of overflowing.
TEST(PlotText, MetricsAreComputedFromTheSize) {
    struct Case {
        std::int32_t size;
        int dpi;
        std::int32_t h;
        std::int32_t w;
    };
    for (const auto& c : {Case{90, 96, 12, 6}, Case{0, 96, 12, 6}, Case{-5, 96, 12, 6}, Case{100, 96, 13, 6},
                          Case{120, 96, 16, 8}, Case{90, 600, 75, 37}, Case{2147483647, 96, 100000, 50000}}) {
        const auto m = fontMetricsOf(c.size, c.dpi);
        EXPECT_EQ(m.H, c.h) << c.size << " at " << c.dpi;
        EXPECT_EQ(m.W, c.w) << c.size << " at " << c.dpi;
    }
    EXPECT_EQ(textColumns("Ch1 0"), 5);
    EXPECT_EQ(textColumns("速度"), 4); // two bytes each in the double-byte code page
    EXPECT_EQ(textColumns("a速b"), 4);
    EXPECT_EQ(xUnitText(2), "[s]");
    EXPECT_EQ(xUnitText(5), "");
    EXPECT_EQ(yUnitText(1), "[r/min/div]");
    EXPECT_EQ(yUnitText(25), "[unit/100/div]");
    EXPECT_EQ(yUnitText(0), "[ /div]");
    EXPECT_EQ(yUnitText(26), "[ /div]");
}

// A value with its top byte 0x80 is an index into the system colours; the plain colour in the
// first check passes unchanged. Index 8 is the window text, which is black, so a 0 there is a real
// colour, while for index 25 and 99 it is the fallback.
TEST(PlotText, OleColoursAsRgb) {
    const RecordingHost host;
    EXPECT_EQ(translateColor(0x00123456u, host), 0x00123456u);
    EXPECT_EQ(translateColor(0x80000005u, host), 0xFFFFFFu); // the window background of the classic scheme
    EXPECT_EQ(translateColor(0x80000008u, host), 0u);
    EXPECT_EQ(translateColor(0x8000000Fu, host), 0xC0C0C0u);
    EXPECT_EQ(translateColor(0x80000019u, host), 0u); // index 25 names no colour
    EXPECT_EQ(translateColor(0x80000063u, host), 0u);
}

// The form is gain/divisor-offset:decimals, and the expected values stand in that order. The minus
// before the offset is a separator, so "-5" gives the offset 5 and "--5" gives -5. Parts left out
// or unreadable become gain 1, divisor 1, offset 0 and decimals 0; numbers too large for 32 bits
// stop at the limits.
TEST(Layout, ConversionTexts) {
    struct Case {
        const char* text;
        ChannelConversion expected;
    };
    const Case cases[] = {
        {"1/1:0", {1, 1, 0, 0}},
        {"10/1-5:1", {10, 1, 5, 1}},
        {"-10/1:0", {-10, 1, 0, 0}}, // a negative gain, not an offset
        {"10/1--5:2", {10, 1, -5, 2}},
        {"100/3", {100, 3, 0, 0}},
        {"", {1, 1, 0, 0}},
        {"abc", {1, 1, 0, 0}},
        {"7/0:2", {7, 1, 0, 2}}, // a divisor of 0 counts as 1
        {"10/1-:3", {10, 1, 0, 0}},
        {"99999999999/-99999999999:1", {2147483647, -2147483647 - 1, 0, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseConversion(c.text), c.expected) << '"' << c.text << '"';
    }
}

// Slot by slot: enabled, digital, channel, trace count.
struct Binding {
    std::int32_t enabled;
    std::int32_t digital;
    std::int32_t channel;
    // For a digital graph this is the number of bits shown in it.
    std::int32_t traces;
};

struct BindingCase {
    const char* what;
    std::function<void(PropertyStore&)> setup;
    std::array<Binding, 4> bound; // slots 1 to 4; 5 to 8 are never bound here
};

// By default CH1 goes to graph 1 and CH2 to graph 2, and bit 1 of CH4 is assigned to graph 3,
// which is switched off. The cases start from there.
TEST(Layout, BindingOfGraphsToChannelsAndBits) {
    const BindingCase cases[] = {
        {"defaults", [](PropertyStore&) {}, {{{1, 0, 1, 1}, {1, 0, 2, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}}}},
        {"graph 3 shows bit 1 of CH4",
         [](PropertyStore& p) { p.set<Prop::AxisY3Enable>(1); },
         {{{1, 0, 1, 1}, {1, 0, 2, 1}, {1, 1, 4, 1}, {0, 0, 0, 0}}}},
        {"CH4 analog hides its bits",
         [](PropertyStore& p) {
             // ShowCh4 stays 0, so no graph shows CH4 as analog; its bits are hidden all the same
             // and graph 3 remains unbound.
             p.set<Prop::AxisY3Enable>(1);
             p.set<Prop::Ch4Enable>(1);
         },
         {{{1, 0, 1, 1}, {1, 0, 2, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}}}},
        {"two bits in graph 4, CH3 analog in graph 3",
         [](PropertyStore& p) {
             // Bit 1 leaves graph 3 and bit 5 joins bit 2 in graph 4, hence two traces there.
             // Graph 3 is then free for CH3 as an analog channel.
             p.set<Prop::AxisY3Enable>(1);
             p.set<Prop::AxisY4Enable>(1);
             p.set<Prop::Ch4Dch1Enable>(0);
             p.set<Prop::Ch4Dch5Enable>(4);
             p.set<Prop::Ch3Enable>(1);
             p.set<Prop::ShowCh3>(3);
         },
         {{{1, 0, 1, 1}, {1, 0, 2, 1}, {1, 0, 3, 1}, {1, 1, 4, 2}}}},
        {"CH3 bits before CH4 bits",
         [](PropertyStore& p) {
             // Bit 2 of CH3 and bit 1 of CH4 both ask for graph 3. CH3 gets it and the trace count
             // stays 1: the CH4 bit is not added.
             p.set<Prop::AxisY3Enable>(1);
             p.set<Prop::DChCh3Enable>(1);
             p.set<Prop::Ch3Dch2Enable>(3);
         },
         {{{1, 0, 1, 1}, {1, 0, 2, 1}, {1, 1, 3, 1}, {0, 0, 0, 0}}}},
        {"graph 1 switched off",
         [](PropertyStore& p) { p.set<Prop::AxisY1Enable>(0); },
         {{{0, 0, 0, 0}, {1, 0, 2, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}}}},
    };
    for (const auto& c : cases) {
        RecordingHost host;
        CWavomatCtrl ctrl(host);
        c.setup(ctrl.props());
        EXPECT_EQ(ctrl.GrpLayout(), 1);
        for (std::size_t k = 0; k < 8; ++k) {
            const auto& slot = ctrl.graphSlots()[k];
            const Binding expected = k < 4 ? c.bound[k] : Binding{0, 0, 0, 0};
            const Binding got{slot.Enabled, slot.Digital, slot.Channel, slot.TraceCount};
            EXPECT_EQ(got.enabled, expected.enabled) << c.what << ", graph " << k + 1;
            EXPECT_EQ(got.digital, expected.digital) << c.what << ", graph " << k + 1;
            EXPECT_EQ(got.channel, expected.channel) << c.what << ", graph " << k + 1;
            EXPECT_EQ(got.traces, expected.traces) << c.what << ", graph " << k + 1;
            EXPECT_EQ(slot.Bound, expected.enabled) << c.what << ", graph " << k + 1;
        }
    }
}

// A first layout with graphs provides the GraphLeft to compare with, so both passes must run on
// the same control. With no graph left LabelRight falls back to the margin of 5, and GrpLayout
// still returns 1.
TEST(Layout, NothingBoundKeepsTheLayoutButTheLabelColumn) {
    RecordingHost host;
    CWavomatCtrl ctrl(host);
    ctrl.GrpLayout();
    const auto graphLeft = ctrl.layout().GraphLeft;
    ctrl.props().set<Prop::AxisY1Enable>(0);
    ctrl.props().set<Prop::AxisY2Enable>(0);
    EXPECT_EQ(ctrl.GrpLayout(), 1);
    EXPECT_EQ(ctrl.layout().LabelRight, 5);
    EXPECT_EQ(ctrl.layout().GraphLeft, graphLeft);
    EXPECT_EQ(ctrl.graphSlots()[0].Enabled, 0);
}

// Graph 1 shows CH1 alone, with samples of type T.
template <typename T>
void rangeRig(HostRig& rig, const std::vector<T>& samples, const char* conversion = "1/1:0") {
    // Callers name T, as it can't be deduced from a braced list. The false means no status words
    // come with the samples; the masked case below calls count again with true.
    rig.count(static_cast<std::int32_t>(samples.size()), false);
    rig.samples(1, samples);
    rig.set(Prop::AxisY2Enable, 0);
    rig.setText(Prop::CH1Conv, conversion);
    EXPECT_EQ(rig.load(), 0);
}

// For samples, rawMax and rawMin are the values as stored, upper and lower the same after (raw -
// offset) x gain / divisor. The raw ones are 64-bit because unsigned 32-bit samples go beyond
// std::int32_t.
struct RangeCase {
    const char* what;
    std::function<void(HostRig&)> setup;
    std::int64_t rawMax;
    std::int64_t rawMin;
    float upper;
    float lower;
};

// The raw range starts at the offset and widens with the samples, so {-20, -5} gives 0 and -20,
// not -5 and -20. With ScaleY 1 it goes the other way, from the scale properties back to raw
// values.
TEST(Layout, RangesFromTheSamplesOrTheScales) {
    const RangeCase cases[] = {
        {"all above",
         [](HostRig& r) {
             rangeRig<std::int16_t>(r, {0, 100, 50});
         },
         100, 0, 100, 0},
        {"all below",
         [](HostRig& r) {
             rangeRig<std::int16_t>(r, {-20, -5});
         },
         0, -20, 0, -20},
        {"both signs, gain and offset",
         [](HostRig& r) {
             // (205 - 5) x 10 / 2 = 1000 and (-95 - 5) x 10 / 2 = -500.
             rangeRig<std::int32_t>(r, {-95, 205}, "10/2-5:0");
         },
         205, -95, 1000, -500},
        {"never leaving the offset",
         [](HostRig& r) {
             rangeRig<std::int16_t>(r, {7, 7, 7}, "1/1-7:0");
         },
         7, 7, 0, 0},
        {"no samples", [](HostRig& r) { rangeRig<std::int16_t>(r, {}); }, 0, 0, 0, 0},
        {"unsigned 16-bit: no minimum",
         [](HostRig& r) {
             // The sample 1 lies below the offset 10, but for this type the minimum stays at the
             // offset; 0xFFFF counts as 65535, not -1.
             rangeRig<std::uint16_t>(r, {0xFFFF, 1}, "1/1-10:0");
         },
         65535, 10, 65525, 0},
        {"signed 8-bit",
         [](HostRig& r) {
             rangeRig<std::int8_t>(r, {-3, 9});
         },
         9, -3, 9, -3},
        {"unsigned 8-bit",
         [](HostRig& r) {
             rangeRig<std::uint8_t>(r, {3, 250});
         },
         250, 0, 250, 0},
        {"unsigned 32-bit",
         [](HostRig& r) {
             rangeRig<std::uint32_t>(r, {3, 4000000000u});
         },
         4000000000LL, 0, 4e9f, 0},
        {"masked samples",
         [](HostRig& r) {
             rangeRig<std::int16_t>(r, {10, 500, -3, -700});
             // Samples 2 and 4 carry a status word other than 0 and drop out of the range, which
             // leaves 10 and -3. rangeRig has already loaded the record without these words, so it
             // must be loaded again.
             r.count(4, true);
             r.statusWords({0, 1, 0, 4});
             EXPECT_EQ(r.load(), 0);
         },
         10, -3, 10, -3},
        {"scales",
         [](HostRig& r) {
             rangeRig<std::int16_t>(r, {1, 2}, "10/1-5:1");
             // Raw is scale x divisor / gain + offset: 100 / 10 + 5 = 15 and -100 / 10 + 5 = -5.
             // The samples 1 and 2 play no part.
             r.set(Prop::ScaleY, 1);
             r.setFloat(Prop::AxisY1PScale, 100);
             r.setFloat(Prop::AxisY1NScale, -100);
         },
         15, -5, 100, -100},
        {"scales without gain",
         [](HostRig& r) {
             // A gain of 0 can't be divided by, so both raw ends become the offset 5; upper and
             // lower are the default scales 3000 and 0.
             rangeRig<std::int16_t>(r, {1, 2}, "0/1-5:1");
             r.set(Prop::ScaleY, 1);
         },
         5, 5, 3000, 0},
        {"a scale beyond any raw value",
         [](HostRig& r) {
             rangeRig<std::int16_t>(r, {1, 2});
             r.set(Prop::ScaleY, 1);
             // Infinity is cut to 1e12 and NaN counts as 0. The expected raw value is cast from
             // the float 1e12f, which is not exactly 10 to the 12th.
             r.setFloat(Prop::AxisY1PScale, std::numeric_limits<float>::infinity());
             r.setFloat(Prop::AxisY1NScale, std::numeric_limits<float>::quiet_NaN());
         },
         static_cast<std::int64_t>(1e12f), 0, 1e12f, 0},
    };
    for (const auto& c : cases) {
        HostRig rig;
        c.setup(rig);
        rig.ctrl.GrpLayout();
        const auto& slot = rig.ctrl.graphSlots()[0];
        EXPECT_EQ(slot.RawMax, c.rawMax) << c.what;
        EXPECT_EQ(slot.RawMin, c.rawMin) << c.what;
        EXPECT_FLOAT_EQ(slot.Upper, c.upper) << c.what;
        EXPECT_FLOAT_EQ(slot.Lower, c.lower) << c.what;
    }
}

// The second layout on the same rig must reset gain, divisor, offset and decimals alike; an empty
// text gives the defaults rather than leaving 10, 3, 5 and 2 in the slot.
TEST(Layout, AnEarlierConversionNeverStays) {
    HostRig rig;
    rangeRig<std::int16_t>(rig, {1, 2}, "10/3-5:2");
    rig.ctrl.GrpLayout();
    EXPECT_EQ(rig.ctrl.graphSlots()[0].Offset, 5);
    rig.setText(Prop::CH1Conv, "");
    rig.ctrl.GrpLayout();
    const auto& slot = rig.ctrl.graphSlots()[0];
    EXPECT_EQ((std::array{slot.Gain, slot.Divisor, slot.Offset, slot.Decimals}), (std::array{1, 1, 0, 0}));
}

// Graph 1 alone, on CH1 with the range from the scales.
void scaledRig(HostRig& rig, float upper, float lower, std::int32_t dispForm) {
    // There are no samples, so the geometry tests depend on the two scales alone.
    rig.count(0, false);
    rig.samples<std::int16_t>(1, {});
    rig.set(Prop::AxisY2Enable, 0);
    rig.set(Prop::ScaleY, 1);
    rig.setFloat(Prop::AxisY1PScale, upper);
    rig.setFloat(Prop::AxisY1NScale, lower);
    // 1 selects the grid layout, 0 the row layout.
    rig.set(Prop::DispForm, dispForm);
    EXPECT_EQ(rig.load(), 0);
}

struct GridCase {
    const char* what;
    float upper;
    float lower;
    std::int32_t scaleThrx;
    std::array<std::int32_t, 4> topMiddleZeroBottom;
};

// Y1Bias gives RefY. For 300 and -100, 120 pixels split 90 to 30 about the zero line: 210, 300,
// 330. With ScaleThrx 0 all four positions move down by 15, so that Middle instead of ZeroY stands
// on the reference line at 300.
TEST(GridLayout, PlacesAnalogGraphsByDivisions) {
    // Reference line at 300, two divisions of 60.
    const GridCase cases[] = {
        {"all above", 100, 0, 1, {180, 270, 300, 300}},
        {"symmetric", 100, -100, 1, {210, 300, 300, 390}},
        {"all below", 0, -50, 1, {300, 330, 300, 420}},
        {"both signs at the zero line", 300, -100, 1, {210, 285, 300, 330}},
        {"both signs about the middle", 300, -100, 0, {225, 300, 315, 345}},
    };
    for (const auto& c : cases) {
        HostRig rig;
        scaledRig(rig, c.upper, c.lower, 1);
        rig.set(Prop::Y1Bias, 300);
        rig.set(Prop::Y1Amplitude, 2);
        rig.set(Prop::ScaleThrx, c.scaleThrx);
        rig.ctrl.GrpLayout();
        const auto& s = rig.ctrl.graphSlots()[0];
        EXPECT_EQ((std::array{s.Top, s.Middle, s.ZeroY, s.Bottom}), c.topMiddleZeroBottom) << c.what;
        EXPECT_EQ(s.RefY, 300) << c.what;
        EXPECT_EQ(s.TickBottom, 305) << c.what;
    }
}

// A character is 12 by 6 pixels here, which explains many of the numbers: 388 is the height 400
// less one line, and the label texts end at 150, five pixels before the graph.
TEST(GridLayout, LabelsAndTheValueOfADivision) {
    HostRig rig;
    scaledRig(rig, 100, 0, 1);
    rig.set(Prop::Y1Bias, 300);
    rig.set(Prop::Y1Dim, 1);
    rig.setText(Prop::CH1Conv, "1/1:1");
    rig.set(Prop::Haba, 500);
    rig.set(Prop::Takasa, 400);
    rig.ctrl.GrpLayout();
    const auto& l = rig.ctrl.layout();
    EXPECT_EQ(l.XLabelY, 388);
    EXPECT_EQ(l.GraphLeft, 155); // 25 characters and the gap
    EXPECT_EQ(l.GraphWidth, 345);
    const auto& s = rig.ctrl.graphSlots()[0];
    EXPECT_EQ(s.Top, 240);
    EXPECT_EQ((std::array{s.Left, s.Right}), (std::array{155, 500}));
    EXPECT_FLOAT_EQ(l.DivisionValue[0], 100);
    ASSERT_EQ(s.LabelCount, 3);
    EXPECT_EQ(s.Labels[0], (PlacedText{" ", 144, 234}));
    EXPECT_EQ(s.Labels[1], (PlacedText{"Ch1 0", 120, 294}));
    // 16 columns of 6 are 96, so the text starts at 150 - 96 = 54. The decimal comes from the ":1"
    // of the conversion, the unit from Y1Dim.
    EXPECT_EQ(s.Labels[2], (PlacedText{"100.0[r/min/div]", 54, 312}));
    EXPECT_EQ(l.refresh, (RectXY{155, 0, 500, 320}));

    // Three texts when both edges are non-zero; a division of a graph without height is worth 0.
    HostRig mixed;
    scaledRig(mixed, 100, -50, 1);
    mixed.set(Prop::Y1Bias, 300);
    mixed.ctrl.GrpLayout();
    EXPECT_EQ(mixed.ctrl.graphSlots()[0].LabelCount, 4);
    EXPECT_EQ(mixed.ctrl.graphSlots()[0].Labels[3].text, "150[ /div]");
    HostRig flat;
    scaledRig(flat, 0, 0, 1);
    flat.set(Prop::Y1Amplitude, 0);
    flat.ctrl.GrpLayout();
    EXPECT_FLOAT_EQ(flat.ctrl.layout().DivisionValue[0], 0);
}

// Graph 3 gets bit 1 of CH4 by default. Its edges are the bias 500 and two row units above it, 500
// - 2 x 29 = 442.
TEST(GridLayout, DigitalRows) {
    RecordingHost host;
    CWavomatCtrl ctrl(host);
    auto& p = ctrl.props();
    p.set<Prop::DispForm>(1);
    p.set<Prop::Takasa>(600);
    p.set<Prop::AxisY1Enable>(0);
    p.set<Prop::AxisY2Enable>(0);
    p.set<Prop::AxisY3Enable>(1);
    p.set<Prop::Y3Bias>(500);
    p.set<Prop::Y3Amplitude>(2);
    ctrl.GrpLayout();
    const auto& s = ctrl.graphSlots()[2];
    ASSERT_EQ(s.Digital, 1);
    // The digital row unit is (588 - 22 x 12) / 11 = 29.
    EXPECT_EQ((std::array{s.Top, s.Bottom}), (std::array{442, 500}));
    ASSERT_EQ(s.LabelCount, 2);
    EXPECT_EQ(s.Labels[0], (PlacedText{" ", 144, 436}));
    // The number in the label is the graph's, not the channel's, which is 4.
    EXPECT_EQ(s.Labels[1], (PlacedText{"Ch3 0", 120, 494}));
    EXPECT_EQ(ctrl.layout().refresh.bottom, 520);
}

struct RowCase {
    const char* what;
    float upper;
    float lower;
    std::int32_t scaleThrx;
    std::int32_t zeroY;
    std::int32_t refY;
    std::int32_t upperLabelY;
    std::int32_t lowerLabelY;
};

// The height is 273. For 300 and -100 the zero line is 273 x 3 / 4 = 204 below the top edge, at
// 209. When both ends are above 0 the lower label stands where its value lies: 50 of 200 is also
// 204 below the top. An end that is itself 0 would meet the channel label on the zero line, so its
// label goes to the middle, 141.
TEST(RowLayout, ZeroLineAndLabelRows) {
    // One graph from 5 to 278, its middle at 141.
    const RowCase cases[] = {
        {"all above", 100, 0, 1, 278, 278, 5, 141},
        {"symmetric", 100, -100, 1, 141, 141, 5, 278},
        {"all below", 0, -50, 1, 5, 5, 141, 278},
        {"both above", 200, 50, 1, 278, 278, 5, 209},
        {"both below", -50, -200, 1, 5, 5, 74, 278},
        {"both signs", 300, -100, 1, 209, 209, 5, 278},
        {"both signs, reference in the middle", 300, -100, 0, 209, 141, 5, 278},
        {"never leaving the offset", 0, 0, 1, 278, 278, 5, 141},
    };
    for (const auto& c : cases) {
        HostRig rig;
        scaledRig(rig, c.upper, c.lower, 0);
        rig.set(Prop::ScaleThrx, c.scaleThrx);
        rig.ctrl.GrpLayout();
        const auto& s = rig.ctrl.graphSlots()[0];
        EXPECT_EQ((std::array{s.Top, s.Bottom, s.Middle}), (std::array{5, 278, 141})) << c.what;
        EXPECT_EQ(s.ZeroY, c.zeroY) << c.what;
        EXPECT_EQ(s.RefY, c.refY) << c.what;
        EXPECT_EQ(s.UpperLabelY, c.upperLabelY) << c.what;
        EXPECT_EQ(s.LowerLabelY, c.lowerLabelY) << c.what;
        EXPECT_EQ(s.TickBottom, c.refY + 5) << c.what;
        ASSERT_EQ(s.LabelCount, 3) << c.what;
        // The label column ends at 41: "Ch1 0" and a character.
        EXPECT_EQ(s.Labels[0], (PlacedText{" ", 29, c.upperLabelY - 6})) << c.what;
        EXPECT_EQ(s.Labels[1], (PlacedText{" ", 29, c.lowerLabelY - 6})) << c.what;
        EXPECT_EQ(s.Labels[2], (PlacedText{"Ch1 0", 29, c.zeroY - 6})) << c.what;
    }
}

TEST(RowLayout, RowsColumnsAndTheXAxis) {
    RecordingHost host;
    CWavomatCtrl ctrl(host);
    auto& p = ctrl.props();
    p.set<Prop::Haba>(400);
    ctrl.GrpLayout();
    // Read again after the later layouts, so both must be references to the control's own data,
    // not copies.
    const auto& l = ctrl.layout();
    const auto& s = ctrl.graphSlots();
    // Usable height 290, less a gap and the X texts once: two rows of 129.
    EXPECT_EQ((std::array{s[0].Top, s[0].Bottom, s[1].Top, s[1].Bottom}), (std::array{5, 134, 149, 278}));
    EXPECT_EQ((std::array{l.FirstGraphTop, l.XCaptionY, l.TextLeft}), (std::array{5, 283, 5}));
    // Without captions and units their columns take no width, so all three start at the margin.
    // The labels need 36 pixels, "Ch1 0" and one more character, and the graph begins 5 further
    // on.
    EXPECT_EQ((std::array{l.CaptionX, l.UnitX, l.LabelColumnX, l.LabelRight, l.GraphLeft}),
              (std::array{5, 5, 5, 41, 46}));
    EXPECT_EQ((std::array{l.XUnitX, l.GraphWidth, s[0].Right}), (std::array{366, 308, 354}));
    EXPECT_EQ(l.refresh.left, 46);
    // SubXAxisMode is 1 by default: the X texts stand under the last graph alone. With 0, set
    // below, both graphs have them.
    EXPECT_EQ((std::array{s[0].ShowXTexts, s[1].ShowXTexts}), (std::array{0, 1}));

    // Captions and units take columns of their own; with packed digital texts the captions stand right
    // of the pack columns.
    p.set<Prop::Y2Text>("Speed");
    p.set<Prop::Y1Dim>(1);
    p.set<Prop::XText>("t");
    p.set<Prop::TitleText>("Title");
    p.set<Prop::SubXAxisMode>(0);
    ctrl.GrpLayout();
    // Caption and unit columns are 18 wide: 41, 59, 77. The label column keeps its 36 pixels and
    // ends at 113.
    EXPECT_EQ((std::array{l.CaptionX, l.UnitX, l.LabelColumnX, l.LabelRight, l.GraphLeft}),
              (std::array{41, 59, 77, 113, 118}));
    EXPECT_EQ(l.FirstGraphTop, 27); // below the title
    EXPECT_EQ(l.XCaptionX, 348);
    EXPECT_EQ(s[0].Labels[3], (PlacedText{"[r/min/div]", 59, s[0].Top + 66}));
    EXPECT_EQ(s[1].Labels[3], (PlacedText{"[ /div]", 59, s[1].Top})); // a column of no length
    EXPECT_EQ((std::array{s[0].ShowXTexts, s[1].ShowXTexts}), (std::array{1, 1}));
    // (290 - 30 gaps - 12 caption - 24 X texts - 10 ticks - 12 title) / 2, with the X texts in each pitch.
    EXPECT_EQ(s[1].Top - s[0].Top, 101 + 5 + 10 + 12);

    p.set<Prop::ColumCount>(2);
    ctrl.GrpLayout();
    EXPECT_EQ(l.CaptionX, 5);
    // Without an X unit no room is kept for one, and the graph runs on to 390.
    p.set<Prop::GrpDim>(0);
    ctrl.GrpLayout();
    EXPECT_EQ((std::array{l.XUnitX, s[0].Right}), (std::array{390, 390}));
}

// Bits 1 and 2 of CH4 share graph 3, and the lines of Y3Text are dealt out to them in turn.
TEST(RowLayout, PackTextsAndTheDisplayOrder) {
    RecordingHost host;
    CWavomatCtrl ctrl(host);
    auto& p = ctrl.props();
    p.set<Prop::AxisY3Enable>(1);
    p.set<Prop::Ch4Dch2Enable>(3); // bits 1 and 2 in graph 3
    p.set<Prop::Y3Text>("Run\nFwd");
    // Graph 2 has the smallest key and comes first; graphs 1 and 3 tie at 5. The expected order is
    // therefore 2, 1, 3.
    p.set<Prop::IndexY1>(5);
    p.set<Prop::IndexY2>(1);
    p.set<Prop::IndexY3>(5);
    ctrl.GrpLayout();
    const auto& s = ctrl.graphSlots()[2];
    ASSERT_EQ(s.PackLabelCount, 2);
    EXPECT_EQ(s.PackLabels[0], (PlacedText{"Ch1:Run", 5, s.Bottom}));
    EXPECT_EQ(s.PackLabels[1], (PlacedText{"Ch2:Fwd", 17, s.Bottom}));
    ASSERT_EQ(s.LabelCount, 2);
    const auto labelRight = ctrl.layout().LabelRight;
    EXPECT_EQ(s.Labels[0], (PlacedText{"Ch1", labelRight - 18, -6}));
    EXPECT_EQ(s.Labels[1], (PlacedText{"Ch2", labelRight - 18, -6}));
    EXPECT_EQ((std::array{s.RefY, s.TickBottom}), (std::array{s.Bottom, s.Bottom + 5}));

    // Equal keys keep slot order.
    const auto& l = ctrl.layout();
    EXPECT_EQ(l.orderCount, 3);
    EXPECT_EQ((std::array{l.GraphOrder[0], l.GraphOrder[1], l.GraphOrder[2]}), (std::array{2, 1, 3}));
    EXPECT_EQ((std::array{ctrl.graphSlots()[0].Marked, ctrl.graphSlots()[1].Marked, s.Marked}),
              (std::array{0, 1, 0}));

    // The last text takes the rest; without the minimum texts there are no labels.
    p.set<Prop::Y3Text>("A\nB\nC");
    p.set<Prop::DpackMinTEnabel>(0);
    ctrl.GrpLayout();
    EXPECT_EQ(s.PackLabels[0].text, "Ch1:A");
    EXPECT_EQ(s.PackLabels[1].text, "Ch2:B\nC");
    EXPECT_EQ(s.LabelCount, 0);
    p.set<Prop::DpackTextEnabel>(0);
    ctrl.GrpLayout();
    EXPECT_EQ(s.PackLabelCount, 0);
}

struct XTextCase {
    const char* what;
    std::function<void(PropertyStore&)> setup;
    std::vector<std::string> texts;
};

TEST(XDivisions, TimeTexts) {
    // SubXAxisWd is a tenth of AxisXScale unless a case says otherwise. A text stands at division 0 and
    // at every AxKankaku-th division i: AxisXOffset + i x SubXAxisWd, both taken into the X unit of GrpDim
    // first (1 ms; 2 s, ms / 1000; 3 us, ms x 1000; integer arithmetic). AxisXScale in that unit picks the
    // form alone: below 5000 a whole number with "ms", up to 60000 thousandths with "s", beyond that
    // sixty-thousandths with "min".
    const XTextCase cases[] = {
        {"every second division",
         [](PropertyStore& p) { p.set<Prop::AxKankaku>(2); },
         {"0ms", "80ms", "160ms", "240ms", "320ms", "400ms"}},
        {"below 1 counts as 1",
         [](PropertyStore& p) { p.set<Prop::AxKankaku>(-3); },
         {"0ms", "40ms", "80ms", "120ms", "160ms", "200ms", "240ms", "280ms", "320ms", "360ms", "400ms"}},
        {"4999 ms",
         [](PropertyStore& p) {
             // Just below the limit of 5000, so the texts stay in ms although the last one is 5000
             // itself: the span picks the form, not the value.
             p.set<Prop::AxisXScale>(4999);
             p.set<Prop::SubXAxisWd>(500);
             p.set<Prop::AxKankaku>(5);
         },
         {"0ms", "2500ms", "5000ms"}},
        {"5000 ms",
         [](PropertyStore& p) {
             // At 5000 the texts change to seconds, and the offset is added before: (1000 + 5 x
             // 500) / 1000 = 3.50.
             p.set<Prop::AxisXScale>(5000);
             p.set<Prop::SubXAxisWd>(500);
             p.set<Prop::AxKankaku>(5);
             p.set<Prop::AxisXOffset>(1000);
         },
         {"1.00s", "3.50s", "6.00s"}},
        {"60000 ms",
         [](PropertyStore& p) {
             p.set<Prop::AxisXScale>(60000);
             p.set<Prop::SubXAxisWd>(6000);
             p.set<Prop::AxKankaku>(10);
         },
         {"0.00s", "60.00s"}},
        {"60001 ms",
         [](PropertyStore& p) {
             p.set<Prop::AxisXScale>(60001);
             p.set<Prop::SubXAxisWd>(6000);
             p.set<Prop::AxKankaku>(5);
         },
         {"0.00min", "0.50min", "1.00min"}},
        // 400 ms and the 40 ms pitch are 0 whole seconds: every text is 0, and a span of 0 takes the first
        // form, whose suffix is "ms" whatever the unit.
        {"seconds with a sample time of 1 ms",
         [](PropertyStore& p) {
             p.set<Prop::GrpDim>(2);
             p.set<Prop::AxKankaku>(5);
         },
         {"0ms", "0ms", "0ms"}},
        // 400 ms is a span of 400000 us, beyond 60000: the "min" form. Divisions 0, 5 and 10 are 0, 200000
        // and 400000 us, over 60000: 0.00, 3.33 and 6.67.
        {"microseconds",
         [](PropertyStore& p) {
             p.set<Prop::GrpDim>(3);
             p.set<Prop::AxKankaku>(5);
         },
         {"0.00min", "3.33min", "6.67min"}},
    };
    for (const auto& c : cases) {
        RecordingHost host;
        CWavomatCtrl ctrl(host);
        // Keeps AxisXScale as set; with ScaleX 0 the layout would overwrite it with the length of
        // the record.
        ctrl.props().set<Prop::ScaleX>(1);
        ctrl.props().set<Prop::SubXAxisWd>(40);
        c.setup(ctrl.props());
        ctrl.GrpLayout();
        const auto& x = ctrl.layout().xDivisions;
        ASSERT_TRUE(x.has_value()) << c.what;
        EXPECT_EQ(x->XLabels, c.texts) << c.what;
    }
}

// DivisionX starts with division 1, so index 9 is the right edge, while XLabelX starts with
// division 0. The positions are worked out from milliseconds, which is why changing GrpDim to
// seconds must not move them.
TEST(XDivisions, PositionsFollowTheMilliseconds) {
    RecordingHost host;
    CWavomatCtrl ctrl(host);
    auto& p = ctrl.props();
    p.set<Prop::ScaleX>(1);
    p.set<Prop::Haba>(400); // graphs from 46, 308 wide
    p.set<Prop::SubXAxisWd>(40);
    p.set<Prop::SampleTime>(2);
    ctrl.GrpLayout();
    const auto& l = ctrl.layout();
    EXPECT_FLOAT_EQ(l.PixelsPerSample, 308.0f * 2 / 400);
    EXPECT_EQ(l.xDivisions->DivisionX[0], 46 + 30); // 30.8
    EXPECT_EQ(l.xDivisions->DivisionX[9], 46 + 308);
    EXPECT_EQ(l.xDivisions->XLabelX[0], 46 + 3);       // row layout: half a character in
    EXPECT_EQ(l.xDivisions->XLabelX[1], 46 + 30 - 12); // "40ms" centred
    // Seconds: the same positions; a time span of 0 ms or less has no divisions.
    p.set<Prop::GrpDim>(2);
    // Redoes the X divisions alone, on the graph position and width of the last GrpLayout.
    ctrl.GrpMakeXLabels();
    EXPECT_FLOAT_EQ(l.PixelsPerSample, 308.0f * 2 / 400);
    EXPECT_EQ(l.xDivisions->DivisionX[0], 76);
    p.set<Prop::DispForm>(1);
    ctrl.GrpLayout();
    EXPECT_EQ(ctrl.layout().xDivisions->XLabelX[0], 155 - 9); // grid layout: "0ms" centred on the edge
    // A span of 0 can't be divided by: the divisions are dropped, and those of the earlier layout
    // must not remain.
    p.set<Prop::AxisXScale>(0);
    ctrl.GrpMakeXLabels();
    EXPECT_FALSE(l.xDivisions.has_value());
    EXPECT_EQ(l.PixelsPerSample, 0.0f);
}

// 101 samples have 100 intervals of 2 ms between them, hence 200. The layout writes this into the
// AxisXScale property itself, so an empty record turns the default 400 into 0 and has no
// divisions.
TEST(XDivisions, ScaleX0SpansTheWholeRecord) {
    HostRig rig;
    rangeRig<std::int16_t>(rig, std::vector<std::int16_t>(101, 1));
    rig.set(Prop::SampleTime, 2);
    rig.ctrl.GrpLayout();
    EXPECT_EQ(rig.longProp(Prop::AxisXScale), 200);
    HostRig empty;
    rangeRig<std::int16_t>(empty, {});
    empty.ctrl.GrpLayout();
    EXPECT_EQ(empty.longProp(Prop::AxisXScale), 0);
    EXPECT_FALSE(empty.ctrl.layout().xDivisions.has_value());
}

// Graph numbers count from 1 to 8. The numbers tried outside that range give a neutral result
// instead of reading beyond the family.
TEST(Layout, AccessorsByGraphNumber) {
    RecordingHost host;
    CWavomatCtrl ctrl(host);
    auto& p = ctrl.props();
    p.set<Prop::Y3Bias>(42);
    p.set<Prop::Y3Text>("速度");
    p.set<Prop::Y3Dim>(2);
    p.set<Prop::Y3LnCl>(0x80000005u);
    EXPECT_EQ(graphBias(p, 3), 42);
    EXPECT_EQ(graphTextLength(p, 3), 4);
    EXPECT_EQ(graphUnitText(p, 3), "[Hz/div]");
    EXPECT_EQ(ctrl.graphLineColor(3), 0xFFFFFFu);
    for (const std::int32_t n : {0, 9, -1}) {
        EXPECT_EQ(graphBias(p, n), 0);
        EXPECT_EQ(graphText(p, n), "");
        EXPECT_EQ(graphUnitText(p, n), "[ /div]");
        EXPECT_EQ(bitHighLabel(p, n), "");
        EXPECT_EQ(ctrl.graphLineColor(n), 0u);
    }
    EXPECT_EQ(bitLowLabel(p, 1), "OFF");
    std::int32_t h = 0;
    std::int32_t w = 0;
    EXPECT_EQ(ctrl.GrpFontMetrics(h, w), 1);
    EXPECT_EQ((std::array{h, w}), (std::array{12, 6}));
}

} // namespace
