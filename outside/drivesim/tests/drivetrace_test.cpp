#include "drivesim/builtintables.h"
#include "drivesim/requesthandler.h"
#include "drivesim/simulateddrive.h"
#include "rtu/wireprotocol.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace drivesim;

constexpr std::uint8_t kKind = 15;

// A drive on a manual clock whose sources 15/1..15/4 are a ramp, a stored word, a step and a sine, and
// whose digital files 1 and 2 toggle bit pattern 0x0005 every 3 and every 7 ms.
class DriveTraceTest : public ::testing::Test {
protected:
    SimulatedDrive drive{3, builtinTable(3)};
    std::shared_ptr<ManualTraceClock> clock = std::make_shared<ManualTraceClock>();

    void SetUp() override {
        SignalTable table;
        table.setAnalog(kKind, 1, Signal{SignalShape::Ramp, -500, 500, 100, {}, 0, true});
        table.setAnalog(kKind, 3, Signal{SignalShape::Step, 10, 900, 40, {}, 0, false});
        table.setAnalog(kKind, 4, Signal{SignalShape::Sine, 0, 2000, 80, {}, 0, false});
        table.setDigitalFile(1, Signal{SignalShape::BitPattern, 0, 0, 3, {}, 0x0005, false});
        table.setDigitalFile(2, Signal{SignalShape::BitPattern, 0, 0, 7, {}, 0x0005, false});
        drive.trace().setSignals(table);
        drive.trace().setClock(clock);
    }

    Bytes ask(const Bytes& request) { return answerRequest(drive, request); }

    // Analog channel c on source 15/(c+1); digital channel k on file 1, bit k.
    static std::array<std::uint8_t, kTraceBlockBytes> block(int periodCode, int analog, int digital) {
        std::array<std::uint8_t, kTraceBlockBytes> b{};
        b[1] = static_cast<std::uint8_t>(periodCode);
        for (int c = 0; c < analog; ++c) {
            b[10 + 2 * c] = static_cast<std::uint8_t>(c + 1);
            b[11 + 2 * c] = kKind;
        }
        for (int k = 0; k < digital; ++k) {
            b[18 + (k ^ 1)] = static_cast<std::uint8_t>(16 + k);
        }
        return b;
    }
    static Bytes setupRequest(int mode, int analog, int digital, int length,
                              const std::array<std::uint8_t, kTraceBlockBytes>& b) {
        Bytes r{rtu::wire::kTraceSetup,
                35,
                static_cast<std::uint8_t>(mode),
                static_cast<std::uint8_t>(analog),
                static_cast<std::uint8_t>(digital),
                static_cast<std::uint8_t>(length >> 8),
                static_cast<std::uint8_t>(length)};
        r.insert(r.end(), b.begin(), b.end());
        return r;
    }
    Bytes start() { return ask({rtu::wire::kTraceControl, 1, 1}); }
    TraceStatus status() {
        const Bytes a = ask({rtu::wire::kTraceStatus, 0});
        EXPECT_EQ(a.size(), 11U);
        return TraceStatus{static_cast<std::uint16_t>(a[2] << 8 | a[3]),
                           static_cast<std::uint16_t>(a[4] << 8 | a[5]), a[6],
                           static_cast<std::uint16_t>(a[7] << 8 | a[8])};
    }
    static std::uint16_t wordOf(const Bytes& a, std::size_t at) {
        return static_cast<std::uint16_t>(a[at] << 8 | a[at + 1]);
    }
};

TEST_F(DriveTraceTest, RealTimeSamplesFollowTheShapesOnTheClock) {
    // Period code 3: 10 ms. Channel 2 reads 15/2, which the table leaves to the stored word.
    const Bytes setup = ask(setupRequest(1, 3, 0, 0, block(3, 3, 0)));
    ASSERT_EQ(setup, (Bytes{0x44, 2, 1, 0x01})); // only the ramp is signed
    clock->set(95);
    ASSERT_EQ(start()[0], 0x45);
    clock->set(131);
    const Bytes a = ask({rtu::wire::kTraceRingRead, 1, 100});
    // Samples 10..13 (at 100, 110, 120, 130 ms), none lost.
    ASSERT_EQ(a[0], 0x47);
    EXPECT_EQ((wordOf(a, 2) << 16) | wordOf(a, 4), 10);
    EXPECT_EQ(wordOf(a, 6), 0);
    ASSERT_EQ(a[8], 4);
    const auto stored = drive.word(registerOf(kKind, 2)).value_or(0);
    for (int i = 0; i < 4; ++i) {
        const std::int64_t t = 100 + 10 * i;
        const std::size_t at = 9 + 6 * static_cast<std::size_t>(i);
        EXPECT_EQ(static_cast<std::int16_t>(wordOf(a, at)), -500 + 1000 * (t % 100) / 100) << t;
        EXPECT_EQ(wordOf(a, at + 2), stored) << t;
        EXPECT_EQ(wordOf(a, at + 4), t < 40 ? 10 : 900) << t;
    }
}

TEST_F(DriveTraceTest, AFullRingDropsTheOldestAndReportsThemLost) {
    ASSERT_EQ(ask(setupRequest(1, 1, 0, 0, block(0, 1, 0)))[0], 0x44);
    ASSERT_EQ(start()[0], 0x45);
    clock->set(static_cast<std::int64_t>(kTraceRingSamples) + 99); // 100 samples too many
    const Bytes a = ask({rtu::wire::kTraceRingRead, 1, 10});
    EXPECT_EQ((wordOf(a, 2) << 16) | wordOf(a, 4), 100);
    EXPECT_EQ(wordOf(a, 6), 100);
    EXPECT_EQ(a[8], 10);
    // The lost count is reported once.
    const Bytes b = ask({rtu::wire::kTraceRingRead, 1, 10});
    EXPECT_EQ((wordOf(b, 2) << 16) | wordOf(b, 4), 110);
    EXPECT_EQ(wordOf(b, 6), 0);
}

TEST_F(DriveTraceTest, DigitalWordHoldsLevelsAndBothLevelBands) {
    // Period code 2: 5 ms; channels 0..2 on bits 0..2 of file 2, which is 101 for t/7 even, else 010.
    auto b = block(2, 0, 3);
    for (int k = 0; k < 3; ++k) {
        b[18 + (k ^ 1)] = static_cast<std::uint8_t>(32 + k);
    }
    ASSERT_EQ(ask(setupRequest(1, 0, 3, 0, b))[0], 0x44);
    clock->set(20);
    ASSERT_EQ(start()[0], 0x45);
    clock->set(30);
    const Bytes a = ask({rtu::wire::kTraceRingRead, 1, 10});
    ASSERT_EQ(a[8], 3);               // samples at 20, 25, 30 ms, one word each
    EXPECT_EQ(wordOf(a, 9), 0x0005);  // 16..20 all in slot 2
    EXPECT_EQ(wordOf(a, 11), 0x0002); // 21..25 all in slot 3
    EXPECT_EQ(wordOf(a, 13), 0x0705); // 26..30 crosses into slot 4: every bit took both levels
}

struct TriggerCase {
    const char* name;
    int digital;          // 0: analog trigger on channel 0 (the ramp)
    bool rising;          // analog edge
    std::int16_t level;   // analog level
    int condition;        // digital condition 1..4 on digital channel 1
    int startMs;          // clock at the start
    std::uint16_t point;  // expected trigger sample within the recording
    std::uint8_t channel; // expected channel
};

class TriggerConditions : public DriveTraceTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerConditions, RecordingHoldsThePreTriggerPartAndThePoint) {
    const TriggerCase& c = GetParam();
    auto b = block(0, 1, c.digital); // 1 ms period
    b[26] = 20;                      // 20 samples before the trigger
    if (c.digital == 0) {
        b[0] = static_cast<std::uint8_t>(0x01 | (c.rising ? 0x10 : 0));
        b[28] = static_cast<std::uint8_t>(c.level & 0xFF);
        b[29] = static_cast<std::uint8_t>((c.level >> 8) & 0xFF);
    } else {
        b[0] = 0x06; // digital trigger, channel 1
        const auto m = std::uint8_t{0x02};
        (c.condition <= 2 ? b[5] : b[3]) |= m;
        if (c.condition == 1) {
            b[4] |= m;
        }
        if (c.condition == 4) {
            b[2] |= m;
        }
    }
    ASSERT_EQ(ask(setupRequest(2, 1, c.digital, 50, b))[0], 0x44);
    clock->set(c.startMs);
    ASSERT_EQ(start()[0], 0x45);
    // A level condition that holds at once fires on the first sample.
    EXPECT_EQ(status().status, c.point == 0 && c.digital ? kTraceFound : kTraceArmed) << c.name;
    clock->advance(200);
    const TraceStatus s = status();
    ASSERT_EQ(s.status, kTraceFound | kTraceComplete) << c.name;
    EXPECT_EQ(s.point, c.point) << c.name;
    EXPECT_EQ(s.channel, c.channel) << c.name;
    // The recording, read in two parts, holds the samples from (trigger time - point) on.
    const Bytes first = ask({rtu::wire::kTraceRecordingRead, 3, 0, 0, 25});
    const Bytes second = ask({rtu::wire::kTraceRecordingRead, 3, 0, 25, 25});
    EXPECT_EQ(first[1] + second[1], 50 * (2 + (c.digital ? 2 : 0))) << c.name;
    EXPECT_EQ(ask({rtu::wire::kTraceRecordingRead, 3, 0, 40, 11})[0], 0xC8) << "past the end";
}

// The ramp rises from -500 by 10 per ms over 100 ms; level 0 is crossed upward at t = 50 (mod 100) and
// the fall back to -500 at t = 100 crosses any level downward. File 1 bit 1 is 0 for t/3 even.
INSTANTIATE_TEST_SUITE_P(Drive, TriggerConditions,
                         ::testing::Values(TriggerCase{"rising level", 0, true, 0, 0, 0, 20, 0},
                                           TriggerCase{"before the pre-trigger part is full", 0, true, 0, 0,
                                                       40, 10, 0},
                                           TriggerCase{"falling level", 0, false, 100, 0, 60, 20, 0},
                                           TriggerCase{"digital rising", 1 + 1, false, 0, 1, 0, 3, 5},
                                           TriggerCase{"digital falling", 2, false, 0, 2, 4, 2, 5},
                                           TriggerCase{"digital low", 2, false, 0, 3, 0, 0, 5},
                                           TriggerCase{"digital high", 2, false, 0, 4, 3, 0, 5}),
                         [](const auto& param) {
                             std::string name = param.param.name;
                             for (char& ch : name) {
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });

TEST_F(DriveTraceTest, RefusalsAndFailures) {
    // Counts beyond the channels, a trigger position past the recording, a refusal on demand.
    EXPECT_EQ(ask(setupRequest(1, 5, 0, 0, block(0, 4, 0))), (Bytes{0xC4, 3}));
    auto b = block(0, 1, 0);
    b[26] = 60;
    EXPECT_EQ(ask(setupRequest(2, 1, 0, 50, b)), (Bytes{0xC4, 3}));
    drive.trace().refuseSetups(1);
    EXPECT_EQ(ask(setupRequest(1, 1, 0, 0, block(0, 1, 0))), (Bytes{0xC4, 3}));
    // Start without a set-up, a ring read without one.
    EXPECT_EQ(start(), (Bytes{0xC5, 3}));
    EXPECT_EQ(ask({rtu::wire::kTraceRingRead, 1, 5}), (Bytes{0xC7, 3}));
    // A recording that fails once armed and triggered.
    b = block(0, 1, 0);
    b[0] = 0x11;
    ASSERT_EQ(ask(setupRequest(2, 1, 0, 10, b))[0], 0x44);
    drive.trace().failRecordings(1);
    ASSERT_EQ(start()[0], 0x45);
    clock->advance(300);
    EXPECT_EQ(status().status, kTraceFailed);
    EXPECT_EQ(ask({rtu::wire::kTraceRecordingRead, 3, 0, 0, 5}), (Bytes{0xC8, 3}));
    // A busy drive refuses the set-up.
    drive.setBusy(true);
    EXPECT_EQ(ask(setupRequest(1, 1, 0, 0, block(0, 1, 0))), (Bytes{0xC4, 6}));
}

TEST(TraceFrames, LengthsComeFromTheCountByte) {
    const Bytes request{1, 0x46, 0};
    const auto r = rtu::wire::requestFrameLength(request);
    EXPECT_EQ(r.kind, rtu::wire::FrameLength::Kind::Known);
    EXPECT_EQ(r.bytes, 5U);
    const Bytes answer{1, 0x47, 9};
    EXPECT_EQ(rtu::wire::answerFrameLength(answer, 0x47).bytes, 14U);
}

TEST(RunCycle, QuantitiesMoveTogether) {
    const SignalTable table = SignalTable::standard();
    const auto at = [&](std::uint8_t no, std::int64_t t) {
        return static_cast<std::int16_t>(table.analog(15, no, t, {}));
    };
    EXPECT_EQ(at(4, 500), 5000); // half-way up
    EXPECT_EQ(at(4, 1500), 10000);
    EXPECT_EQ(at(7, 2500), -1200); // braking torque while decelerating
    EXPECT_EQ(at(5, 3500), 0);     // no current while stopped
    EXPECT_EQ(table.digitalFile(1, 500), 0x0089);
    EXPECT_EQ(table.digitalFile(1, 3500), 0);
    EXPECT_TRUE(table.isSigned(15, 7));
    EXPECT_FALSE(table.isSigned(15, 5));
}

} // namespace
