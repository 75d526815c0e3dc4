// The two arrangements of the grid layout's graphs through the dispatch interface: what they write, and
// that they write nothing else.
#include "hostrig.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace wavomat;
using plat::com::Variant;
using testkit::HostRig;

// A grid of 400 x 936 units: axis texts 12 high, X texts at 924, a digital row unit of 60. Graph 1 shows
// CH1 (samples -100, 0, 300 at 2/4, so -50 to 150), graph 2 CH2 (0, 100, 200), graph 3 bit 1 of CH4.
void setUp(HostRig& rig) {
    rig.set(Prop::DispForm, 1);
    rig.set(Prop::Haba, 400);
    rig.set(Prop::Takasa, 936);
    rig.set(Prop::ScaleX, 1);
    rig.samples(1, std::vector<std::int16_t>{-100, 0, 300});
    rig.setText(Prop::CH1Conv, "2/4:0");
    rig.samples(2, std::vector<std::int16_t>{0, 100, 200});
    rig.digitalBits(3);
    rig.set(Prop::AxisY3Enable, 1);
    rig.set(Prop::Y3Amplitude, 2);
    rig.count(3, false);
}

std::int32_t call(HostRig& rig, std::string_view name, std::initializer_list<std::int32_t> args = {}) {
    const std::vector<Variant> values(args.begin(), args.end());
    Variant result;
    EXPECT_EQ(rig.ctrl.invoke(*rig.ctrl.idOfName(name), values, result), plat::com::S_OK) << name;
    return result.asInt32();
}

// Every property but the expected ones as before; the expected ones with their values.
void expectWritten(const PropertyStore& before, const PropertyStore& after,
                   const std::map<Prop, Variant>& written, const std::string& what) {
    for (std::size_t i = 0; i < kPropertyCount; ++i) {
        const auto p = static_cast<Prop>(i);
        const auto w = written.find(p);
        const Variant expected = w != written.end() ? w->second : before.value(p);
        const Variant actual = after.value(p);
        if (expected.type() == Variant::Type::Float) {
            EXPECT_FLOAT_EQ(actual.asFloat(), expected.asFloat()) << what << ": " << kProperties[i].name;
        } else {
            EXPECT_EQ(actual, expected) << what << ": " << kProperties[i].name;
        }
    }
}

// The scale of a channel extreme in a band of 391: 60 units a division over the band less 10.
float scaled(double value) {
    return static_cast<float>(60.0 / 381.0 * value);
}

TEST(Arrangement, StackPlacesTheGraphsOneUnderTheOther) {
    HostRig rig;
    setUp(rig);
    ASSERT_EQ(call(rig, "FuncGrpDraw", {0}), 0);
    std::string ignored;
    ASSERT_EQ(rig.ctrl.save(ignored, true), plat::com::S_OK);

    // Analog graphs 3 text heights and 2 row units high, a digital one a row unit and 1.5 text heights.
    struct Case {
        std::int32_t graph;
        std::map<Prop, Variant> written;
    };
    const std::vector<Case> cases = {
        {9, {}},
        {3, {{Prop::Y3Bias, 390}}},
        {0, {{Prop::Y1Bias, 156}, {Prop::Y2Bias, 312}, {Prop::Y3Bias, 390}}},
    };
    for (const auto& c : cases) {
        const PropertyStore before = rig.ctrl.props();
        rig.host.invalidations = 0;
        EXPECT_EQ(call(rig, "FuncGrpGraphIchiReset", {c.graph}), 0);
        expectWritten(before, rig.ctrl.props(), c.written, "graph " + std::to_string(c.graph));
        EXPECT_EQ(rig.host.invalidations, 0);
    }
    EXPECT_FALSE(rig.ctrl.isDirty());
}

TEST(Arrangement, TheXTextLineBeforeAnyGridPassIsWhereTheGridWouldSetItNow) {
    HostRig rig;
    setUp(rig);
    rig.set(Prop::DispForm, 0);
    rig.set(Prop::Takasa, 300);
    ASSERT_EQ(call(rig, "FuncGrpDraw", {0}), 0); // a row layout only
    rig.set(Prop::Takasa, 936);
    EXPECT_EQ(call(rig, "FuncGrpGraphIchiReset", {3}), 0);
    EXPECT_EQ(rig.longProp(Prop::Y3Bias), 390);

    // Once a grid pass has run its line holds, whatever Takasa is now.
    rig.set(Prop::DispForm, 1);
    ASSERT_EQ(call(rig, "FuncGrpDraw", {1}), 0);
    rig.set(Prop::Takasa, 300);
    rig.set(Prop::Y3Bias, 0);
    EXPECT_EQ(call(rig, "FuncGrpGraphIchiReset", {3}), 0);
    EXPECT_EQ(rig.longProp(Prop::Y3Bias), 390);
}

struct AdjustCase {
    const char* what;
    std::function<void(HostRig&)> setUp;
    std::map<Prop, Variant> written;
};

void PrintTo(const AdjustCase& c, std::ostream* os) {
    *os << c.what;
}

class Adjust : public ::testing::TestWithParam<AdjustCase> {};

// From the bottom: the digital graph at 912 (the X text line less a text height), then 70 higher the
// analog graphs in bands of (842 - 60) / 2 = 391, graph 2 in the lower one from 782, graph 1 in the upper
// one from 391; a band has room for 381 units of a channel's range at 60 a division.
TEST_P(Adjust, WritesTheArrangementAndNothingElse) {
    const auto& c = GetParam();
    HostRig rig;
    setUp(rig);
    c.setUp(rig);
    ASSERT_EQ(call(rig, "FuncGrpDraw", {0}), 0);
    const PropertyStore before = rig.ctrl.props();
    EXPECT_EQ(call(rig, "FuncGrpYGraphAdjust"), 0);
    expectWritten(before, rig.ctrl.props(), c.written, c.what);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Adjust,
    ::testing::Values(
        AdjustCase{"mixed",
                   [](HostRig&) {},
                   {{Prop::Y3Bias, 912},
                    {Prop::Y3Amplitude, 1},
                    // 0 to 200 stands on the band's bottom.
                    {Prop::Y2Bias, 782},
                    {Prop::Y2Amplitude, 1},
                    {Prop::AxisY2PScale, scaled(200)},
                    {Prop::AxisY2NScale, 0.0f},
                    // -50 to 150: the zero line a quarter of 381 up, 95 after truncation.
                    {Prop::Y1Bias, 391 - 95},
                    {Prop::Y1Amplitude, 1},
                    {Prop::AxisY1PScale, scaled(150)},
                    {Prop::AxisY1NScale, scaled(-50)}}},
        AdjustCase{"graph2ShowsChannel1",
                   [](HostRig& rig) {
                       rig.set(Prop::ShowCh1, 2);
                       rig.set(Prop::ShowCh2, 1);
                   },
                   {{Prop::Y3Bias, 912},
                    {Prop::Y3Amplitude, 1},
                    {Prop::Y2Bias, 782 - 95},
                    {Prop::Y2Amplitude, 1},
                    {Prop::AxisY2PScale, scaled(150)},
                    {Prop::AxisY2NScale, scaled(-50)},
                    {Prop::Y1Bias, 391},
                    {Prop::Y1Amplitude, 1},
                    {Prop::AxisY1PScale, scaled(200)},
                    {Prop::AxisY1NScale, 0.0f}}},
        AdjustCase{
            "digitalGraphsOnly",
            [](HostRig& rig) {
                rig.set(Prop::AxisY1Enable, 0);
                rig.set(Prop::AxisY2Enable, 0);
                rig.set(Prop::AxisY4Enable, 1); // bit 2
            },
            {{Prop::Y4Bias, 912}, {Prop::Y4Amplitude, 1}, {Prop::Y3Bias, 842}, {Prop::Y3Amplitude, 1}}},
        AdjustCase{"edgesThatTruncateTo0AndADivisorOf0",
                   [](HostRig& rig) {
                       rig.set(Prop::ScaleY, 1);
                       rig.setFloat(Prop::AxisY1PScale, 0.5f);
                       rig.setFloat(Prop::AxisY1NScale, -0.5f);
                       rig.setText(Prop::CH2Conv, "3/0:0");
                       rig.setFloat(Prop::AxisY2PScale, 100);
                       rig.setFloat(Prop::AxisY2NScale, 0);
                   },
                   {{Prop::Y3Bias, 912},
                    {Prop::Y3Amplitude, 1},
                    {Prop::Y2Bias, 782},
                    {Prop::Y2Amplitude, 1},
                    {Prop::AxisY2PScale, scaled(600)},
                    {Prop::AxisY2NScale, 0.0f},
                    {Prop::Y1Bias, 391},
                    {Prop::Y1Amplitude, 1},
                    {Prop::AxisY1PScale, scaled(150)},
                    {Prop::AxisY1NScale, scaled(-50)}}},
        // Bands of 10 and of 9 units: no room for a range.
        AdjustCase{"bandOf10", [](HostRig& rig) { rig.set(Prop::Takasa, 6); }, {}},
        AdjustCase{"bandOf9", [](HostRig& rig) { rig.set(Prop::Takasa, 4); }, {}}),
    [](const auto& p) { return std::string(p.param.what); });

} // namespace
