// The plot methods through the dispatch interface, on a control whose window side records what it is asked:
// the full draw and its window, the real-time refresh, the move along the time axis, the resize, the cursor
// methods, erasing, an unusable time axis, and the samples that a cursor move reads.
#include "hostrig.h"
#include "pointbuilder.h"
#include "printing.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace wavomat;
using plat::com::Variant;
using testkit::HostRig;

// A real-time trace in the row layout, 2 ms a sample over a span of 400 ms (windows of 201 samples): graph 1
// shows CH1, a ramp 0, 1, 2 ... of 16-bit samples; graph 3 bit 1 of CH4. The host holds kCapacity samples
// of which the count names the first ones.
class Methods : public ::testing::Test {
protected:
    void SetUp() override {
        rig.set(Prop::SampleTime, 2);
        rig.set(Prop::ScaleX, 1);
        rig.set(Prop::BnCkFnc, 0);
        std::vector<std::int16_t> ramp(kCapacity);
        std::iota(ramp.begin(), ramp.end(), std::int16_t{0});
        rig.samples(1, ramp);
        rig.digitalBits(kCapacity);
        rig.set(Prop::AxisY3Enable, 1);
        rig.count(100);
    }

    std::int32_t call(std::string_view name, std::initializer_list<std::int32_t> args = {}) {
        const std::vector<Variant> values(args.begin(), args.end());
        Variant result;
        const auto id = rig.ctrl.idOfName(name);
        EXPECT_TRUE(id) << name;
        EXPECT_EQ(rig.ctrl.invoke(id.value_or(0), values, result), plat::com::S_OK) << name;
        return result.asInt32();
    }
    std::int32_t at(Prop p) const { return rig.longProp(p); }
    // A long or float property as a number.
    float number(Prop p) const {
        const Variant v = rig.ctrl.props().value(p);
        return v.type() == Variant::Type::Float ? v.asFloat() : static_cast<float>(v.asInt32());
    }
    const SampleWindow& window() const { return rig.ctrl.window(); }
    std::int32_t recordsOf(std::int32_t graph) const {
        const auto& records = rig.ctrl.tracePoints();
        return static_cast<std::int32_t>(
            std::count_if(records.begin(), records.end(),
                          [graph](const auto& r) { return r.InUse != 0 && r.Graph == graph; }));
    }

    static constexpr std::size_t kCapacity = 1000;
    HostRig rig;
};

TEST_F(Methods, DrawSetsTheWindowAndShowModeTheNewestPart) {
    struct Case {
        std::int32_t count;
        std::int32_t offset; // AxisXOffset after the draw
    };
    for (const auto c : {Case{100, 0}, Case{1000, 1598}}) {
        rig.count(c.count);
        rig.set(Prop::GrpShowMod, 1);
        rig.host.invalidations = 0;
        EXPECT_EQ(call("FuncGrpDraw", {0}), 0);
        EXPECT_EQ(at(Prop::AxisXOffset), c.offset) << c.count;
        EXPECT_EQ(window().WindowStart, c.offset / 2) << c.count;
        EXPECT_EQ(window().WindowLength, 201);
        EXPECT_EQ(window().FullRedraw, 1);
        EXPECT_EQ(rig.host.invalidations, 1);
        EXPECT_EQ(recordsOf(1), 1);
    }
}

TEST_F(Methods, AFailingLoadEndsDrawAndRefreshBeforeAnyPass) {
    ASSERT_EQ(call("FuncGrpDraw", {0}), 0);
    const auto points = rig.ctrl.tracePoints();
    const auto before = rig.ctrl.graphSlots();
    rig.set(Prop::GrpShowMod, 1);
    rig.host.invalidations = 0;

    rig.set(Prop::TraceMemCh1, HostRig::staleHandle());
    EXPECT_EQ(call("FuncGrpDraw", {0}), 1);
    EXPECT_EQ(call("FuncGrpRealRflash"), 1);
    rig.set(Prop::TraceRead, 1); // no sample file by that name
    EXPECT_EQ(call("FuncGrpDraw", {0}), 2);
    EXPECT_EQ(call("FuncGrpRealRflash"), 2);

    EXPECT_EQ(rig.ctrl.tracePoints(), points);
    EXPECT_EQ(rig.ctrl.graphSlots(), before);
    EXPECT_EQ(at(Prop::AxisXOffset), 0);
    EXPECT_EQ(rig.host.invalidations, 0);
    EXPECT_TRUE(rig.host.invalidatedParts.empty());
}

TEST_F(Methods, DrawTakesTheBackgroundFromBackColorAndASystemColourAsItIsNow) {
    auto& dispatch = static_cast<plat::com::Dispatch&>(rig.ctrl);
    ASSERT_EQ(
        dispatch.putProperty(plat::com::DISPID_BACKCOLOR, Variant(static_cast<std::int32_t>(0x80000001u))),
        plat::com::S_OK);
    EXPECT_EQ(rig.ctrl.backgroundRgb(), 0xFFFFFFu); // a write takes effect at the next full draw
    ASSERT_EQ(call("FuncGrpDraw", {1}), 0);
    EXPECT_EQ(rig.ctrl.backgroundRgb(), 0x808000u); // the desktop of the classic scheme
}

TEST_F(Methods, ScaleX0DrawsTheWholeRecordAtTheFirstDraw) {
    rig.count(1000);
    rig.set(Prop::ScaleX, 0);
    rig.set(Prop::AxisXScale, 400);
    ASSERT_EQ(call("FuncGrpDraw", {0}), 0);
    EXPECT_EQ(at(Prop::AxisXScale), 1998);
    EXPECT_EQ(window().WindowLength, 1000);
    EXPECT_EQ(at(Prop::TraceDatOut), 1000);
    const auto& record = rig.ctrl.tracePoints()[0];
    ASSERT_EQ(record.Runs.size(), 1u);
    EXPECT_EQ(record.Runs[0].sampleCount, 1000);
}

TEST_F(Methods, RealTimeRefreshPagesTheWindowAndRedrawsTheRefreshRectangleOnly) {
    rig.set(Prop::TraceSelect, 0);
    EXPECT_EQ(call("FuncGrpRealRflash"), 1); // the history count does not grow
    rig.set(Prop::TraceSelect, 1);

    rig.set(Prop::CursolEnable, 1);
    rig.set(Prop::CursolXdat, 100);
    ASSERT_EQ(call("FuncGrpDraw", {0}), 0);
    ASSERT_TRUE(rig.ctrl.cursorLines().timeA.shown);
    const std::int32_t left = rig.ctrl.layout().GraphLeft;
    rig.set(Prop::TraceDatRFlsh, 5);
    rig.count(450);
    EXPECT_EQ(call("FuncGrpRealRflash"), 0);
    EXPECT_EQ(window().WindowStart, 402);
    EXPECT_EQ(at(Prop::AxisXOffset), 804);
    EXPECT_EQ(window().FullRedraw, 0);
    EXPECT_EQ(at(Prop::TraceDatOut), 450);
    EXPECT_FALSE(rig.ctrl.cursorLines().timeA.shown);
    EXPECT_EQ(rig.host.invalidations, 1); // the draw's
    EXPECT_EQ(rig.host.invalidatedParts, (std::vector<RectXY>{{left, 0, left + 1000, 1000}}));

    rig.count(453); // 3 new samples
    EXPECT_EQ(call("FuncGrpRealRflash"), 2);
    EXPECT_EQ(window().WindowStart, 402);
    EXPECT_EQ(rig.host.invalidatedParts.size(), 1u);

    // Samples added within the same window redraw the control from the column of the last sample drawn
    // before, top to bottom.
    rig.set(Prop::DispForm, 1);
    ASSERT_EQ(call("FuncGrpDraw", {1}), 0);
    const RectXY grid = rig.ctrl.layout().refresh;
    const XMapping x = windowXMapping(rig.ctrl.layout(), window());
    rig.count(460);
    EXPECT_EQ(call("FuncGrpRealRflash"), 0);
    EXPECT_EQ(window().WindowStart, 402);
    const RectXY part = rig.host.invalidatedParts.back();
    EXPECT_EQ(part.top, 0);
    EXPECT_EQ(part.right, at(Prop::Haba));
    EXPECT_EQ(part.bottom, at(Prop::Takasa));
    EXPECT_LE(part.left, x(452));
    EXPECT_GT(part.left, grid.left);
}

TEST_F(Methods, XMoveShiftsTheTimeAxisAndKeepsTheWindowsLength) {
    rig.count(1000);
    ASSERT_EQ(call("FuncGrpDraw", {0}), 0);
    ASSERT_EQ(at(Prop::TraceDatOut), 201);
    rig.set(Prop::ScaleX, 0); // as a host may leave it between the calls
    EXPECT_EQ(call("FuncGrpXMove", {100, 1}), 0);
    EXPECT_EQ(at(Prop::AxisXOffset), 200);
    EXPECT_EQ(window().WindowStart, 100);
    EXPECT_EQ(window().WindowLength, 201);
    EXPECT_EQ(window().FullRedraw, 0);
    EXPECT_EQ(rig.ctrl.tracePoints()[0].Runs[0].sampleCount, 201);
    EXPECT_EQ(rig.ctrl.layout().xDivisions->XLabels[0], "200ms");
    EXPECT_EQ(at(Prop::ScaleX), 0);
    EXPECT_EQ(at(Prop::TraceDatOut), 201);
    EXPECT_EQ(at(Prop::AxisXScale), 400);
    EXPECT_EQ(rig.host.invalidations, 2);

    rig.set(Prop::AxisXOffset, 1998); // the last sample
    EXPECT_EQ(call("FuncGrpXMove", {10, 1}), 2);
    EXPECT_EQ(call("FuncGrpXMove", {-1000, 1}), 2);
    EXPECT_EQ(at(Prop::AxisXOffset), 1998);
    EXPECT_EQ(window().WindowStart, 100);
    EXPECT_EQ(rig.host.invalidations, 2);
    EXPECT_EQ(call("FuncGrpXMove", {5, 0}), 0);
    EXPECT_EQ(at(Prop::AxisXOffset), 0);
    EXPECT_EQ(window().WindowStart, 0);
}

TEST_F(Methods, ResizeAsksForThePlacementThenRedrawsWithTheSpanKept) {
    rig.set(Prop::Hidari, 3);
    rig.set(Prop::Ue, 4);
    rig.set(Prop::Haba, 500);
    rig.set(Prop::Takasa, 250);
    rig.set(Prop::Repaint, 0);
    EXPECT_EQ(call("FuncGrpRsize"), 0);
    ASSERT_EQ(rig.host.placements.size(), 1u);
    const auto& asked = rig.host.placements[0];
    EXPECT_EQ(std::vector<std::int32_t>({asked.left, asked.top, asked.width, asked.height}),
              std::vector<std::int32_t>({3, 4, 500, 250}));
    EXPECT_EQ(rig.ctrl.graphSlots()[0].Enabled, 0); // placed only
    EXPECT_EQ(rig.host.invalidations, 0);

    rig.set(Prop::Repaint, 1);
    rig.host.placementAnswer = false;
    EXPECT_EQ(call("FuncGrpRsize"), 1);
    EXPECT_EQ(rig.ctrl.graphSlots()[0].Enabled, 0);

    rig.host.placementAnswer = true;
    rig.set(Prop::ScaleX, 0);
    rig.set(Prop::AxisXScale, 400);
    ASSERT_EQ(rig.load(), 0);
    EXPECT_EQ(call("FuncGrpRsize"), 0);
    EXPECT_EQ(rig.ctrl.graphSlots()[0].Enabled, 1);
    EXPECT_EQ(at(Prop::AxisXScale), 400); // not the whole record: ScaleX was held at 1
    EXPECT_EQ(at(Prop::ScaleX), 0);
    EXPECT_EQ(rig.host.invalidations, 1);
}

// The four cursor methods in the row layout of the default 300 x 300 units after a full draw of 100 samples:
// cursor A at 100 ms, B at 200 ms, level cursor A at y 50, B at 60. Graph 1 spans y 5 to 134 with its zero
// line at the bottom and the raw range 0..99, so its value read-out of cursor A is 49 and a level at y reads
// 99 / 129 x (134 - y). The row layout's level cursors step down to the X text line at 288 as the grid's do.
struct CursorKind {
    const char* name;
    const char* method;
    Prop gate;
    Prop position; // the time or y the cursor stands at
    Prop value;    // a read-out of graph 1
};

const CursorKind kTimeA{"A", "FuncGrpCurMove", Prop::CursolEnable, Prop::Y1CsXDat, Prop::Y1CsYDat};
const CursorKind kTimeB{"B", "FuncGrpCurMoveB", Prop::CursolEnableB, Prop::Y1CsXDatB, Prop::Y1CsYDatB};
const CursorKind kLevelA{"LevelA", "FuncGrpYkCurMove", Prop::YkCursolEnable, Prop::YkCursolYDat,
                         Prop::YkY1CsYDat};
const CursorKind kLevelB{"LevelB", "FuncGrpYkCurMoveB", Prop::YkCursolEnableB, Prop::YkCursolYDatB,
                         Prop::YkY1CsYDatB};

enum class Watch : std::uint8_t { Position, Value };

struct CursorCase {
    const char* what;
    const CursorKind* kind;
    std::int32_t nCursor;
    std::int32_t nOffset;
    std::int32_t result;
    Watch watch;
    std::optional<float> moved; // the watched value afterwards; nullopt: unchanged
    bool redrawn;
};

void PrintTo(const CursorCase& c, std::ostream* os) {
    *os << c.kind->name << " " << c.what;
}

class CursorMethods : public Methods, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(CursorMethods, MoveUpdateOrRefuse) {
    const auto& c = GetParam();
    rig.set(Prop::CursolEnable, 1);
    rig.set(Prop::CursolXdat, 100);
    rig.set(Prop::CursolEnableB, 1);
    rig.set(Prop::CursolXdatB, 200);
    rig.set(Prop::YkCursolEnable, 1);
    rig.setFloat(Prop::YkCursolYDat, 50);
    rig.set(Prop::YkCursolEnableB, 1);
    rig.setFloat(Prop::YkCursolYDatB, 60);
    ASSERT_EQ(call("FuncGrpDraw", {0}), 0);
    ASSERT_EQ(at(Prop::Y1CsYDat), 49);
    // Read-outs that an update writes back, moved away so that an update shows.
    rig.set(Prop::Y1CsXDat, 7);
    rig.set(Prop::Y1CsXDatB, 7);
    rig.setFloat(Prop::YkY1CsYDat, 7);
    rig.setFloat(Prop::YkY1CsYDatB, 7);
    rig.set(c.kind->gate, c.what == std::string_view("gateOff") ? 0 : 1);
    const Prop watched = c.watch == Watch::Position ? c.kind->position : c.kind->value;
    const float before = number(watched);
    rig.host.invalidations = 0;

    EXPECT_EQ(call(c.kind->method, {c.nCursor, c.nOffset}), c.result);
    EXPECT_FLOAT_EQ(number(watched), c.moved.value_or(before));
    EXPECT_EQ(rig.host.invalidations, c.redrawn ? 1 : 0);
}

constexpr auto kPosition = Watch::Position;
constexpr auto kValue = Watch::Value;

// clang-format off
const CursorCase kCursorCases[] = {
    // what                   kind  nCursor nOffset result watch    moved             redrawn
    {"gateOff",               &kTimeA,    0,     3, 0, kPosition, {},               false},
    {"step",                  &kTimeA,    0,     3, 0, kPosition, 13,               true},
    {"stepBeforeTheStart",    &kTimeA,    0,   -10, 1, kPosition, {},               true},
    {"graphValue",            &kTimeA,    1,     1, 0, kValue,    50,               true},
    {"graphValueOutOfRange",  &kTimeA,    1,    51, 1, kValue,    {},               true},
    {"graph8NotShown",        &kTimeA,    8,     1, 0, kValue,    {},               true},
    {"update",                &kTimeA,   -1,     0, 0, kPosition, 100,              true},
    {"cursor9",               &kTimeA,    9,     1, 1, kPosition, {},               false},
    {"cursorMinus2",          &kTimeA,   -2,     1, 1, kPosition, {},               false},
    {"gateOff",               &kTimeB,    0,     3, 0, kPosition, {},               false},
    {"step",                  &kTimeB,    0,    -3, 0, kPosition, 1,                true},
    {"stepBeforeTheStart",    &kTimeB,    0,    -4, 1, kPosition, {},               true},
    {"noGraphValue",          &kTimeB,    2,     1, 1, kPosition, {},               false},
    {"update",                &kTimeB,   -1,     0, 0, kPosition, 200,              true},
    {"cursor9",               &kTimeB,    9,     1, 1, kPosition, {},               false},
    {"gateOff",               &kLevelA,   0,     5, 0, kPosition, {},               false},
    {"step",                  &kLevelA,   0,     5, 0, kPosition, 55,               true},
    {"stepAboveTheTop",       &kLevelA,   0,   -51, 1, kPosition, {},               true},
    {"noGraphValue",          &kLevelA,   1,     1, 1, kPosition, {},               false},
    {"update",                &kLevelA,  -1,     0, 0, kValue,    99.0f / 129 * 84, true},
    {"cursor9",               &kLevelA,   9,     1, 1, kPosition, {},               false},
    {"gateOff",               &kLevelB,   0,     5, 0, kPosition, {},               false},
    {"step",                  &kLevelB,   0,     5, 0, kPosition, 65,               true},
    {"stepBelowTheXTexts",    &kLevelB,   0,  1000, 1, kPosition, {},               true},
    {"update",                &kLevelB,  -1,     0, 0, kValue,    99.0f / 129 * 74, true},
    {"cursorMinus2",          &kLevelB,  -2,     1, 1, kPosition, {},               false},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, CursorMethods, ::testing::ValuesIn(kCursorCases),
                         [](const auto& p) { return std::string(p.param.kind->name) + "_" + p.param.what; });

TEST_F(Methods, EraseEmptiesGraphsUntilTheNextFullDraw) {
    ASSERT_EQ(call("FuncGrpDraw", {0}), 0);
    const auto points = rig.ctrl.tracePoints();
    rig.host.invalidations = 0;
    EXPECT_EQ(call("FuncGrpErase", {9}), 1);
    EXPECT_EQ(call("FuncGrpErase", {-1}), 1);
    EXPECT_EQ(rig.ctrl.tracePoints(), points);
    EXPECT_EQ(rig.host.invalidations, 0);

    EXPECT_EQ(call("FuncGrpErase", {3}), 0);
    EXPECT_EQ(recordsOf(3), 0);
    EXPECT_EQ(recordsOf(1), 1);
    EXPECT_EQ(call("FuncGrpErase", {0}), 0);
    EXPECT_EQ(recordsOf(1), 0);
    EXPECT_EQ(rig.host.invalidations, 2);

    // A move and a refresh rebuild the points of the graphs still shown: none.
    EXPECT_EQ(call("FuncGrpXMove", {0, 1}), 0);
    rig.count(300);
    EXPECT_EQ(call("FuncGrpRealRflash"), 0);
    EXPECT_EQ(recordsOf(1) + recordsOf(3), 0);
    EXPECT_EQ(call("FuncGrpDraw", {1}), 0);
    EXPECT_EQ(recordsOf(1), 1);
    EXPECT_EQ(recordsOf(3), 1);
}

// SampleTime below 1 or AxisXScale below 0: the methods that divide by them change nothing.
struct GuardCase {
    const char* method;
    std::vector<std::int32_t> args;
};

TEST_F(Methods, AnUnusableTimeAxisChangesNothing) {
    rig.set(Prop::CursolEnable, 1);
    rig.set(Prop::CursolEnableB, 1);
    ASSERT_EQ(call("FuncGrpDraw", {0}), 0);
    rig.count(300);
    const std::vector<GuardCase> methods = {
        {"FuncGrpDraw", {0}},        {"FuncGrpDraw", {1}},         {"FuncGrpRealRflash", {}},
        {"FuncGrpXMove", {1, 1}},    {"FuncGrpXMove", {0, 0}},     {"FuncGrpRsize", {}},
        {"FuncGrpCurMove", {-1, 0}}, {"FuncGrpCurMoveB", {-1, 0}},
    };
    for (const auto& [prop, value] : {std::pair{Prop::SampleTime, 0}, std::pair{Prop::AxisXScale, -1}}) {
        rig.set(prop, value);
        const PropertyStore props = rig.ctrl.props();
        const auto points = rig.ctrl.tracePoints();
        const auto generation = rig.store().loadGeneration;
        rig.host.invalidations = 0;
        for (const auto& m : methods) {
            const std::vector<Variant> args(m.args.begin(), m.args.end());
            Variant result;
            ASSERT_EQ(rig.ctrl.invoke(*rig.ctrl.idOfName(m.method), args, result), plat::com::S_OK);
            EXPECT_EQ(result, Variant(1)) << m.method << " with " << infoOf(prop).name << " " << value;
        }
        EXPECT_TRUE(rig.ctrl.props() == props) << infoOf(prop).name;
        EXPECT_EQ(rig.ctrl.tracePoints(), points);
        EXPECT_EQ(rig.store().loadGeneration, generation);
        EXPECT_EQ(rig.host.invalidations, 0);
        EXPECT_TRUE(rig.host.placements.empty());
        EXPECT_TRUE(rig.host.invalidatedParts.empty());
        rig.set(prop, prop == Prop::SampleTime ? 2 : 400);
    }
}

// The trace view moves a cursor by writing its time and drawing again, and follows every refresh with a
// move to where the refresh paged: neither reads a sample again.
TEST_F(Methods, ACursorMoveAndAMoveAfterARefreshReadNoSample) {
    rig.set(Prop::CursolEnable, 1);
    ASSERT_EQ(call("FuncGrpDraw", {0}), 0);
    auto reads = rig.ctrl.sampleReads();
    rig.set(Prop::CursolXdat, 150);
    EXPECT_EQ(call("FuncGrpDraw", {1}), 0);
    EXPECT_EQ(rig.ctrl.sampleReads(), reads);
    EXPECT_EQ(at(Prop::Y1CsXDat), 150);

    rig.count(1000);
    ASSERT_EQ(call("FuncGrpRealRflash"), 0);
    EXPECT_GT(rig.ctrl.sampleReads(), reads);
    reads = rig.ctrl.sampleReads();
    const auto points = rig.ctrl.tracePoints();
    const auto start = window().WindowStart;
    EXPECT_EQ(call("FuncGrpXMove", {0, 1}), 0);
    EXPECT_EQ(window().WindowStart, start);
    EXPECT_EQ(rig.ctrl.tracePoints(), points);
    EXPECT_EQ(rig.ctrl.sampleReads(), reads);
}

} // namespace
