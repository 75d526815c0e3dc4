// The point builder's thinned selection against the reference builder's every point, over a table of
// signals: per run and x the same first and last point and the same extent of y; and the samples a build
// reads.
#include "hostrig.h"
#include "printing.h"
#include "referencepoints.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

using namespace wavomat;
using testkit::HostRig;

// 155 + 200 = 355, the Haba that prepare sets.
constexpr std::int32_t kGraphLeft = 155; // the grid's graphs at Haba 355: 200 wide
constexpr std::int32_t kGraphWidth = 200;

// What a run does at one x. Points with y 5, 9, 2, 4 give first 5, last 4, min 2 and max 9; a
// thinned run that keeps those four values compares equal to one with every point.
struct Column {
    std::int32_t x;
    std::int32_t first;
    std::int32_t last;
    std::int32_t min;
    std::int32_t max;
    friend bool operator==(const Column&, const Column&) = default;
};

void PrintTo(const Column& c, std::ostream* os) {
    *os << "x " << c.x << ": " << c.first << ".." << c.last << " in [" << c.min << ", " << c.max << "]";
}

// Groups neighbours only: a run that came back to an earlier x would open a second column for it,
// so the order of the points is compared as well.
std::vector<Column> columnsOf(std::span<const PointXY> points) {
    std::vector<Column> out;
    for (const auto& p : points) {
        if (out.empty() || out.back().x != p.x) {
            out.push_back({p.x, p.y, p.y, p.y, p.y});
            continue;
        }
        auto& c = out.back();
        c.last = p.y;
        c.min = std::min(c.min, p.y);
        c.max = std::max(c.max, p.y);
    }
    return out;
}

// The x spans that boxes cover, those that touch merged and the empty ones dropped.
std::vector<std::pair<std::int32_t, std::int32_t>> coverage(const std::vector<RectXY>& boxes) {
    // Boxes are taken as half open, from left up to but not including right. Spans 10..12, 12..15
    // and 20..21 become 10..15 and 20..21.
    std::vector<std::pair<std::int32_t, std::int32_t>> spans;
    for (const auto& b : boxes) {
        if (b.right > b.left) {
            spans.emplace_back(b.left, b.right);
        }
    }
    // Once sorted by left edge, a span can only touch or overlap the last merged one, so a single
    // pass is enough.
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<std::int32_t, std::int32_t>> merged;
    for (const auto& s : spans) {
        if (!merged.empty() && s.first <= merged.back().second) {
            // The max matters for a span that lies inside the previous one: 10..20 followed by
            // 12..15 has to stay 10..20.
            merged.back().second = std::max(merged.back().second, s.second);
        } else {
            merged.push_back(s);
        }
    }
    return merged;
}

// Per x the distinct y of a run.
std::map<std::int32_t, std::set<std::int32_t>> distinctOf(std::span<const PointXY> points) {
    // Order and repeats are dropped here; columnsOf checks the first and last point.
    std::map<std::int32_t, std::set<std::int32_t>> out;
    for (const auto& p : points) {
        out[p.x].insert(p.y);
    }
    return out;
}

// Compares run by run, then the boxes. The count of runs is asserted first because the loop
// indexes both lists with the same r; that assertion ends this helper only, and the calling loop
// goes on to its next signal.
void expectSameSelection(const TracePoints& got, const TracePoints& ref, const std::string& what) {
    ASSERT_EQ(got.Runs.size(), ref.Runs.size()) << what;
    for (std::size_t r = 0; r < got.Runs.size(); ++r) {
        const auto mine = got.runPoints(got.Runs[r]);
        const auto every = ref.runPoints(ref.Runs[r]);
        EXPECT_EQ(columnsOf(mine), columnsOf(every)) << what << ", run " << r;
        // Checked for digital records too, whose exact sample count is not compared: both sides
        // must agree on whether the run has at least two samples.
        EXPECT_EQ(got.Runs[r].sampleCount >= 2, every.size() >= 2) << what << ", run " << r;
        if (got.IsDigital == 0) {
            EXPECT_EQ(got.Runs[r].sampleCount, static_cast<std::int64_t>(every.size()))
                << what << ", run " << r;
        }
        // With markers or dot strokes the columns are not enough: a thinned run that lost a y
        // between min and max would still have equal columns, so every distinct y is required.
        if (got.Marker != 0 || got.DotConnect != 0) {
            EXPECT_EQ(distinctOf(mine), distinctOf(every)) << what << ", run " << r;
        }
    }
    // Bands are compared by the x they cover, so the two builders may cut the same stretch into
    // different boxes. The high and low boxes below have to match one by one.
    EXPECT_EQ(coverage(got.BandRects), coverage(ref.BandRects)) << what;
    EXPECT_EQ(got.HighRects, ref.HighRects) << what;
    EXPECT_EQ(got.LowRects, ref.LowRects) << what;
}

// A deterministic stream of numbers.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    std::uint32_t next() {
        // A linear congruential step; the unsigned overflow is the intended reduction modulo 2^32.
        // The low bits of such a generator repeat after short periods, so the shift drops eight of
        // them and leaves values of 24 bits.
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
    std::int32_t in(std::int32_t lo, std::int32_t hi) {
        // Both ends are included: in(-100, 100) takes next() % 201, which is 0 to 200, and adds
        // -100. hi must not be below lo.
        return lo + static_cast<std::int32_t>(next() % static_cast<std::uint32_t>(hi - lo + 1));
    }

private:
    std::uint32_t state_;
};

// One row of the table. setup runs after prepare and after the samples are handed over, but before
// the load, so it can replace any setting made by them.
struct Signal {
    const char* what;
    std::int64_t count;
    // Sample i; x is the x it maps to in a window over the whole record.
    std::function<std::int32_t(std::int64_t i, std::int32_t x, Noise& noise)> value;
    std::function<void(HostRig&)> setup;
};

std::vector<Signal> testSignals() {
    const auto none = [](HostRig&) {};
    return {
        {"noise at 1,000 samples per x", 200'001, [](auto, auto, Noise& n) { return n.in(-50000, 50000); },
         none},
        {"steps at x edges", 20'001, [](auto, std::int32_t x, Noise&) { return x % 2 != 0 ? 700 : -300; },
         none},
        {"spikes", 50'000,
         [](std::int64_t i, auto, Noise&) { return i % 997 == 0 ? 30000 : (i % 1499 == 0 ? -30000 : 5); },
         none},
        {"flat", 10'000, [](auto, auto, Noise&) { return 42; }, none},
        {"sparse", 50, [](auto, auto, Noise& n) { return n.in(-100, 100); }, none},
        {"fractional pixels per sample", 701, [](auto, auto, Noise& n) { return n.in(-1000, 3000); }, none},
        {"masked gaps", 30'000, [](auto, auto, Noise& n) { return n.in(-500, 500); },
         [](HostRig& rig) {
             std::vector<std::uint16_t> status(30'000, 0);
             Noise n(7);
             // Alternates 1 to 40 samples with status 1 and 1 to 900 samples with status 0. The
             // last gap is cut at the end of the vector, while i may step past the end and so end
             // the loop.
             for (std::size_t i = 0; i < status.size();) {
                 const auto gap = static_cast<std::size_t>(n.in(1, 40));
                 const auto run = static_cast<std::size_t>(n.in(1, 900));
                 std::fill_n(status.begin() + static_cast<std::ptrdiff_t>(i),
                             std::min(gap, status.size() - i), 1);
                 i += gap + run;
             }
             // Replaces the history count from prepare, since status words are read only in
             // real-time mode.
             rig.count(30'000, true);
             rig.statusWords(status);
             rig.set(Prop::BnCkSet, 0);
         }},
        {"negative gain", 20'000, [](auto, auto, Noise& n) { return n.in(-3000, 2000); },
         [](HostRig& rig) { rig.setText(Prop::CH1Conv, "-10/3-7:1"); }},
        {"a window past the record", 5'000, [](auto, auto, Noise& n) { return n.in(0, 9000); },
         [](HostRig& rig) { rig.set(Prop::AxisXOffset, 3'000); }},
        {"markers", 3'000, [](auto, auto, Noise& n) { return n.in(-100, 100); },
         [](HostRig& rig) { rig.set(Prop::Y1Maker, 3); }},
        {"dot strokes", 3'000, [](auto, auto, Noise& n) { return n.in(-100, 100); },
         [](HostRig& rig) { rig.set(Prop::Y1DotCnnec, 1); }},
        {"a dashed line", 3'000, [](auto, auto, Noise& n) { return n.in(-100, 100); },
         [](HostRig& rig) { rig.set(Prop::Y1Line, 1); }},
    };
}

// Graph 1 shows CH1 over the whole grid width; graph 3 the bits of CH4.
void prepare(HostRig& rig, std::int64_t count) {
    rig.set(Prop::DispForm, 1);
    rig.set(Prop::Haba, kGraphLeft + kGraphWidth);
    rig.set(Prop::Takasa, 400);
    rig.set(Prop::AxisY2Enable, 0);
    rig.set(Prop::Y1Bias, 200);
    rig.set(Prop::Y1Amplitude, 2);
    rig.set(Prop::ScaleX, 1);
    // windowFromAxis adds one sample to this span, so at a sample time of 1 the window holds
    // exactly count samples.
    rig.set(Prop::AxisXScale, static_cast<std::int32_t>(count - 1));
    rig.count(static_cast<std::int32_t>(count), false);
}

// Spreads count - 1 steps over 200 units. With 20,001 samples that is 0.01 per sample, or 100
// samples for each x, and the last sample lands at 355. count must be above 1, or the division is
// by zero.
XMapping wholeRecord(std::int64_t count) {
    return {kGraphLeft, 0, static_cast<float>(kGraphWidth) / static_cast<float>(count - 1)};
}

TEST(Selection, AnalogRunsMatchEveryPoint) {
    for (const auto& s : testSignals()) {
        // A new rig for each signal keeps the properties that one setup changes out of the next
        // case.
        HostRig rig;
        prepare(rig, s.count);
        Noise noise(1);
        const XMapping x = wholeRecord(s.count);
        std::vector<std::int32_t> samples(static_cast<std::size_t>(s.count));
        for (std::int64_t i = 0; i < s.count; ++i) {
            // The generator is handed x as well as i, so a signal can change its level exactly
            // where the drawn x changes.
            samples[static_cast<std::size_t>(i)] = s.value(i, x(i), noise);
        }
        rig.samples(1, samples);
        s.setup(rig);
        ASSERT_EQ(rig.load(), 0) << s.what;
        rig.layOutAndBuild();
        // Computed from the same control after its build, so both selections rest on the same
        // layout, window and loaded samples.
        const auto reference = testkit::referencePoints(rig.ctrl);
        const auto& mine = rig.ctrl.tracePoints()[0];
        ASSERT_EQ(mine.InUse, 1) << s.what;
        // Two empty lists of runs would compare equal, so an empty result has to fail here.
        ASSERT_FALSE(mine.Runs.empty()) << s.what;
        expectSameSelection(mine, reference[0], s.what);
    }
}

struct DigitalSignal {
    const char* what;
    std::int64_t count;
    std::function<void(HostRig&)> setup;
};

TEST(Selection, DigitalRunsAndBandsMatchEveryCell) {
    const DigitalSignal cases[] = {
        {"bursts at 500 samples per x", 100'001, [](HostRig&) {}},
        {"bursts, fractional pixels per sample", 601, [](HostRig&) {}},
        {"bursts, one sample every few x", 40, [](HostRig&) {}},
        {"masked", 20'000,
         [](HostRig& rig) {
             std::vector<std::uint16_t> status(20'000, 0);
             // Masks 30 samples out of every 700. The last stretch starts at 19,600 and ends at
             // 19,630, inside the 20,000 words, so no clipping is needed.
             for (std::size_t i = 0; i < status.size(); i += 700) {
                 std::fill_n(status.begin() + static_cast<std::ptrdiff_t>(i), 30, 1);
             }
             rig.count(20'000, true);
             rig.statusWords(status);
             rig.set(Prop::BnCkSet, 0);
         }},
        {"label boxes", 3'000, [](HostRig& rig) { rig.set(Prop::DchLabel, 1); }},
        {"a window wider than the graphs", 3'000, [](HostRig& rig) { rig.set(Prop::AxisXScale, 2'000); }},
    };
    for (const auto& c : cases) {
        HostRig rig;
        prepare(rig, c.count);
        // Graph 1 is switched off and graph 3 on, so that record 0 is the digital one; the
        // IsDigital assertion below confirms it.
        rig.set(Prop::AxisY1Enable, 0);
        rig.set(Prop::AxisY3Enable, 1);
        rig.set(Prop::Y3Bias, 300);
        rig.set(Prop::Y3Amplitude, 4);
        Noise noise(3);
        std::array<std::vector<std::uint8_t>, 8> dg;
        std::array<std::vector<std::uint8_t>, 8> grg;
        // Stretches of a level with bursts of toggling between them; bands in stretches of their own.
        const auto bursts = [&](std::vector<std::uint8_t>& bytes, int maxValue) {
            bytes.resize(static_cast<std::size_t>(c.count));
            std::uint8_t level = 0;
            for (std::size_t i = 0; i < bytes.size();) {
                const auto length = static_cast<std::size_t>(noise.in(1, 3000));
                // About one stretch in four toggles, drawing a new value for each sample; the
                // others hold one level throughout.
                const bool toggling = noise.in(0, 3) == 0;
                for (std::size_t k = 0; k < length && i < bytes.size(); ++k, ++i) {
                    bytes[i] = toggling ? static_cast<std::uint8_t>(noise.in(0, maxValue)) : level;
                }
                level = static_cast<std::uint8_t>(noise.in(0, maxValue));
            }
        };
        // The level array takes values 0 to 2, so a value other than 0 and 1 occurs as well; the
        // band array takes 0 and 1. The remaining bits stay empty, and digitalArrays fills them
        // with zeros.
        bursts(dg[0], 2);
        bursts(grg[0], 1);
        rig.digitalArrays(static_cast<std::size_t>(c.count), dg, grg);
        c.setup(rig);
        ASSERT_EQ(rig.load(), 0) << c.what;
        rig.layOutAndBuild();
        const auto reference = testkit::referencePoints(rig.ctrl);
        const auto& mine = rig.ctrl.tracePoints()[0];
        ASSERT_EQ(mine.IsDigital, 1) << c.what;
        expectSameSelection(mine, reference[0], c.what);
    }
}

// Follows the control's count of sample reads through three rebuilds: nothing changed, a new
// vertical scale, and a new window. Only the last may raise it.
TEST(Selection, ARepeatedBuildReadsNoSample) {
    HostRig rig;
    const std::int64_t count = 100'000;
    prepare(rig, count);
    rig.set(Prop::AxisY3Enable, 1);
    Noise noise(5);
    std::vector<std::int32_t> samples(static_cast<std::size_t>(count));
    std::generate(samples.begin(), samples.end(), [&] { return noise.in(-9000, 9000); });
    rig.samples(1, samples);
    rig.digitalBits(static_cast<std::size_t>(count));
    ASSERT_EQ(rig.load(), 0);
    rig.layOutAndBuild();
    const auto before = rig.ctrl.sampleReads();
    // A counter stuck at zero would satisfy the equalities below without showing anything.
    EXPECT_GT(before, 0u);
    // A copy, since the later rebuilds change the record's own points.
    const auto points = rig.ctrl.tracePoints()[0].points;
    rig.ctrl.GrpRebuildPoints();
    EXPECT_EQ(rig.ctrl.sampleReads(), before);
    // A new vertical scale converts the same summary again.
    rig.set(Prop::Y1Amplitude, 3);
    rig.ctrl.GrpLayout();
    rig.ctrl.GrpRebuildPoints();
    EXPECT_EQ(rig.ctrl.sampleReads(), before);
    EXPECT_NE(rig.ctrl.tracePoints()[0].points, points);
    // A new window reads again.
    rig.ctrl.window().WindowStart = 10;
    rig.ctrl.GrpRebuildPoints();
    EXPECT_GT(rig.ctrl.sampleReads(), before);
}

// Bounds the reads of one build over a million samples, about 5,000 for each x. Whole blocks
// inside an x must be answered from their summaries, or the count would exceed the bound.
TEST(Selection, APlainWindowReadsOnlyThePartialBlocksAtTheEdgesOfEachX) {
    HostRig rig;
    const std::int64_t count = 1'000'000;
    prepare(rig, count);
    Noise noise(9);
    std::vector<std::int32_t> samples(static_cast<std::size_t>(count));
    std::generate(samples.begin(), samples.end(), [&] { return noise.in(-9000, 9000); });
    rig.samples(1, samples);
    ASSERT_EQ(rig.load(), 0);
    rig.layOutAndBuild();
    const std::uint64_t block = TraceAnalogBuffers::kBlockSamples;
    // 201, because the first and the last x, 155 and 355, both hold samples.
    const std::uint64_t columns = kGraphWidth + 1;
    // For each x at most block - 1 samples on either side of its whole blocks, and two more: 2 *
    // block in all, or 402 * block for the 201 columns.
    EXPECT_LE(rig.ctrl.sampleReads(), columns * (2 * (block - 1) + 2));
    const auto& record = rig.ctrl.tracePoints()[0];
    ASSERT_EQ(record.Runs.size(), 1u);
    // Thinning reduces the points, not this count, which still covers every sample of the run.
    EXPECT_EQ(record.Runs[0].sampleCount, count);
    // First, last, lowest and highest point: four for each x at most.
    EXPECT_LE(record.points.size(), 4 * columns);
}

} // namespace
