#include "drivesim/builtintables.h"
#include "drivesim/drivetrace.h"
#include "drivesim/simulateddrive.h"
#include "drivesimtest/ptydrivesim.h"
#include "linktest/drive_line.h"
#include "sorvin/faults.h"
#include "sorvin/sorvin.h"
#include "testsupport/eventually.h"
#include "testsupport/tempfolder.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <latch>
#include <memory>

namespace {

using namespace std::chrono_literals;
using drivesim::Signal;
using drivesim::SignalShape;

constexpr std::uint8_t kKind = 15;

using testsupport::eventually;

std::uint32_t countOf(const TraceArea& a) {
    return std::atomic_ref<const std::uint32_t>(a.count).load(std::memory_order_acquire);
}

// Areas of `rows` samples with their status words, and a real-time trace at a 1 ms period started into
// them.
::testing::AssertionResult startRealTime(TraceRequest& request, TraceArea& area, TraceRealTimeRecord& record,
                                         std::uint32_t rows) {
    if (GetTraceDataArea(1, &area, static_cast<int>(4 * rows)) != 1 ||
        GetBnkStsArea(static_cast<int>(4 * rows)) != 1) {
        return ::testing::AssertionFailure() << "no areas of " << rows << " samples";
    }
    const short started =
        TrgRealTimeTrace1(&request, -1, 0, &area, nullptr, nullptr, &record, 1, 0, 0, nullptr, 0, 0, 1000);
    if (started != 1) {
        return ::testing::AssertionFailure() << "the start returned " << started;
    }
    return ::testing::AssertionSuccess();
}

// The threads of this process: the real-time run's fill thread is one of them while it lives.
std::size_t threadCount() {
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return static_cast<std::size_t>(std::distance(begin(tasks), end(tasks)));
}

// The trace library over one drive of a line, on a manual clock; sources 15/1 a ramp -500..500 over
// 100 ms (signed), 15/2 a step 7 -> 900 at 50 ms; digital file 1 pattern 0x0005 toggling every 3 ms.
class TraceLibrary : public ::testing::TestWithParam<linktest::Line> {
protected:
    linktest::DriveLine line{GetParam()};
    std::shared_ptr<drivesim::ManualTraceClock> clock = std::make_shared<drivesim::ManualTraceClock>();
    TraceRequest request{};
    std::array<std::uint8_t, 64> block{};
    TraceArea area{};
    int handle = -1;

    void SetUp() override {
        drivesim::SignalTable table;
        table.setAnalog(kKind, 1, Signal{SignalShape::Ramp, -500, 500, 100, {}, 0, true});
        table.setAnalog(kKind, 2, Signal{SignalShape::Step, 7, 900, 50, {}, 0, false});
        table.setDigitalFile(1, Signal{SignalShape::BitPattern, 0, 0, 3, {}, 0x0005, false});
        line.bank().withDrive(line.station(), [&](drivesim::SimulatedDrive& d) {
            d.trace().setSignals(table);
            d.trace().setClock(clock);
        });
        TrgInit();
        ASSERT_EQ(TrgNetOpen(line.station(), &handle), 0);
        request.handles.fill(handle);
        request.stations.fill(line.station());
        request.triggerBlock = block.data();
        block[10] = 1;
        block[11] = kKind;
        block[12] = 2;
        block[13] = kKind;
        block[19] = 16 + 0; // digital channel 0: file 1 bit 0
        block[18] = 16 + 1; // digital channel 1: file 1 bit 1
    }
    void TearDown() override {
        setTraceStopFlg(1);
        (void)TrgNetClose(handle);
        DeleteIDTraceArea(1, 2);
    }
    // Waits until the fill thread has drained the drive's ring and stored its last read: it asks again
    // only after it has stored an answer, so a read that finds the ring empty follows the storing of every
    // sample.
    [[nodiscard]] bool ringDrained() {
        const auto emptyReads = [&] {
            return line.bank().withDrive(
                line.station(), [](drivesim::SimulatedDrive& d) { return d.trace().emptyRingReads(); });
        };
        const std::uint32_t before = emptyReads();
        return eventually([&] { return emptyReads() > before; });
    }
};

TEST_P(TraceLibrary, LocksAreTakenOnceAndReleasedExactly) {
    int port = -1;
    int port2 = -1;
    int lock = 0;
    ASSERT_EQ(TrgComPortLock(&port), 0);
    EXPECT_EQ(TrgComPortLock(&port2), SORVIN_ERR_IN_USE);
    ASSERT_EQ(TrgTraceLock(&lock), 0);
    EXPECT_EQ(TrgTraceLock(&lock), SORVIN_ERR_IN_USE);
    EXPECT_EQ(TrgTraceUnlock(), 0);
    EXPECT_EQ(TrgTraceUnlock(), SORVIN_ERR_START);
    EXPECT_EQ(TrgComPortUnLock(port), 0);
    EXPECT_EQ(TrgComPortUnLock(port), SORVIN_ERR_START);
    int other = -1;
    EXPECT_EQ(TrgNetOpen(0, &other), SORVIN_ERR_OPEN);
    EXPECT_EQ(other, -1);
}

TEST_P(TraceLibrary, RealTimeSamplesFollowTheDriveAndStopEndsWriting) {
    request.analogCount = 2;
    request.digitalCount = 2;
    ASSERT_EQ(GetTraceDataArea(1, &area, 4 * 400), 1);
    ASSERT_EQ(GetBnkStsArea(4 * 400), 1);
    TraceRealTimeRecord record{};
    int flags = -1;
    clock->set(1000);
    const std::size_t threads = threadCount();
    ASSERT_EQ(
        TrgRealTimeTrace1(&request, -1, 0, &area, nullptr, nullptr, &record, 5, 0, 0, &flags, 0, 0, 1000), 1);
    clock->advance(200); // samples 200..240 at 5 ms
    ASSERT_TRUE(eventually([&] { return countOf(area) >= 41; }));
    EXPECT_EQ(getTrgStatus(nullptr, nullptr) & SORVIN_TRG_WAITING, 0);
    for (std::uint32_t i = 0; i < 41; ++i) {
        const std::int64_t t = 1000 + 5 * static_cast<std::int64_t>(i);
        EXPECT_EQ(area.channels[0][i], -500 + 10 * (t % 100)) << i;
        EXPECT_EQ(area.channels[1][i], 900) << i;
        const int slot = static_cast<int>((t / 3) % 2);
        const int levels = slot == 0 ? 0b01 : 0b10;
        EXPECT_EQ(area.channels[3][i] & 0xFF, levels) << i;
        EXPECT_EQ(getBankBuff()[i], 0) << i;
    }
    // The fill thread held at its very end: a stop that did not wait for it would return meanwhile.
    std::latch release(1);
    std::atomic<bool> held = false;
    sorvin::holdFillThreadEnd([&] {
        held = true;
        release.wait();
    });
    auto stopped = std::async(std::launch::async, [] { return setTraceStopFlg(1); });
    ASSERT_TRUE(eventually([&] { return held.load(); }));
    EXPECT_EQ(stopped.wait_for(100ms), std::future_status::timeout) << "the stop did not wait for the thread";
    release.count_down();
    ASSERT_EQ(stopped.get(), 0);
    sorvin::holdFillThreadEnd({});
    // The stop has ended the fill thread, the only writer of the area: nothing the drive takes later
    // reaches it.
    EXPECT_EQ(threadCount(), threads);
    const std::uint32_t after = countOf(area);
    const std::int32_t last = area.channels[0][after];
    clock->advance(200);
    EXPECT_EQ(countOf(area), after);
    EXPECT_EQ(area.channels[0][after], last);
    EXPECT_EQ(record.samples, after);
}

TEST_P(TraceLibrary, LostSamplesAreFlaggedAndAFullAreaIsRebuiltNewestHalfFirst) {
    request.analogCount = 1;
    ASSERT_EQ(GetTraceDataArea(1, &area, 4 * 64), 1);
    ASSERT_EQ(GetBnkStsArea(4 * 2000), 1);
    TraceRealTimeRecord record{};
    ASSERT_EQ(
        TrgRealTimeTrace1(&request, -1, 0, &area, nullptr, nullptr, &record, 1, 0, 0, nullptr, 0, 0, 100), 1);
    ASSERT_TRUE(eventually([&] { return countOf(area) >= 1; }));
    // More than the drive's ring holds at once: the oldest are lost, and the area fills.
    clock->advance(static_cast<std::int64_t>(drivesim::kTraceRingSamples) + 10);
    ASSERT_TRUE(eventually([&] { return countOf(area) == 64; }));
    // The fill thread goes on reading the drive's ring into the rows beyond the area in several reads,
    // as fast as the line and the machine allow; the rebuild keeps the newest rows it has, so it waits
    // until the ring is drained and the last read stored.
    ASSERT_TRUE(ringDrained());
    ASSERT_GE(record.lost, 10U);
    EXPECT_EQ(getBankBuff()[1] & kTraceSampleUndelivered, kTraceSampleUndelivered);
    const std::int16_t status = getTrgStatus(nullptr, nullptr);
    EXPECT_NE(status & SORVIN_TRG_REBUILT, 0);
    EXPECT_EQ(countOf(area), 32U);
    // The area now holds the newest samples: the last ones the drive took, in order.
    const std::int64_t lastT = clock->nowMs();
    EXPECT_EQ(area.channels[0][31], -500 + 10 * (lastT % 100));
    ResetOffRingBuffSts();
    EXPECT_EQ(getTrgStatus(nullptr, nullptr) & SORVIN_TRG_REBUILT, 0);
}

TEST_P(TraceLibrary, TriggeredCaptureReadsTheWholeRecordingAfterTheTrigger) {
    const auto folder = line.folder().path().string();
    ASSERT_EQ(CreTrsMem(0, folder.c_str(), block.data()), 0);
    std::memset(block.data(), 0, 30);
    block[0] = 0x11; // analog trigger on channel 1, rising
    block[10] = 1;
    block[11] = kKind;
    block[19] = 16; // digital channel 1: file 1 bit 0
    block[26] = 10; // 10 samples before the trigger
    block[30] = 40; // 40 samples
    ASSERT_EQ(GetTraceDataArea(1, &area, 4 * 100), 1);
    area.count = 99;
    ASSERT_EQ(WriteTraceParameter(handle, line.station(), 0, folder.c_str(), block.data()), 1);
    std::int16_t status = 0;
    ASSERT_EQ(TrgTraceCtrl(handle, line.station(), 1, 0, &status), 0);
    EXPECT_EQ(status, 0x0004);
    auto capture = std::async(std::launch::async,
                              [&] { return TrgHistoricalTrace(&request, 0, &area, nullptr, nullptr, 100); });
    ASSERT_TRUE(eventually([&] { return countOf(area) == 0; }));
    clock->advance(49); // the ramp reaches 0 (the level) at 50 ms
    // Two status polls after the move: the capture has acted on the drive's answer to the first.
    const std::size_t polled = line.requests();
    EXPECT_TRUE(eventually([&] { return line.requests() >= polled + 2; }));
    EXPECT_EQ(getTrgStatus(nullptr, nullptr) & SORVIN_TRG_FOUND, 0);
    EXPECT_EQ(countOf(area), 0U);
    clock->advance(100);
    ASSERT_EQ(capture.get(), 1);
    EXPECT_EQ(countOf(area), 40U);
    std::uint16_t channel = 9;
    std::uint16_t point = 0;
    EXPECT_EQ(getTrgStatus(&channel, &point), SORVIN_TRG_FOUND);
    EXPECT_EQ(point, 10);
    EXPECT_EQ(channel, 1); // analog channel 1 of the set-up
    EXPECT_EQ(area.channels[0][10], 0);
    EXPECT_EQ(area.channels[0][0], -100);
    // The digital word is channel 4's: file 1 bit 0 is 0 at 40 ms (40 / 3 odd), 1 at 42 ms.
    EXPECT_EQ(area.channels[3][0] & 1, 0);
    EXPECT_EQ(area.channels[3][2] & 1, 1);
    EXPECT_EQ(getStatus(), SORVIN_STS_DONE);
    // The block was kept for the next start.
    std::array<std::uint8_t, 64> again{};
    ASSERT_EQ(CreTrsMem(0, folder.c_str(), again.data()), 0);
    EXPECT_EQ(again[30], 40);
    EXPECT_EQ(again[1] & 0x80, 0x80);
}

TEST_P(TraceLibrary, AStopFromAnotherThreadEndsABlockedCapture) {
    const auto folder = line.folder().path().string();
    block[0] = 0x11;
    ASSERT_EQ(GetTraceDataArea(1, &area, 4 * 200), 1);
    ASSERT_EQ(WriteTraceParameter(handle, line.station(), 0, folder.c_str(), block.data()), 1);
    ASSERT_EQ(TrgTraceCtrl(handle, line.station(), 1, 0, nullptr), 0);
    const std::size_t before = line.requests();
    auto capture = std::async(std::launch::async,
                              [&] { return TrgHistoricalTrace(&request, 0, &area, nullptr, nullptr, 100); });
    // The capture is in its wait once its first status poll reached the drive.
    EXPECT_TRUE(eventually([&] { return line.requests() > before; }));
    ASSERT_EQ(TrgTraceCtrl(handle, line.station(), 0, 0, nullptr), 0);
    const std::size_t stopped = line.requests();
    ASSERT_EQ(capture.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(capture.get(), 0);
    // The stop woke the capture: it ended without waiting for its next status poll to find the drive
    // stopped.
    EXPECT_EQ(line.requests(), stopped);
    EXPECT_EQ(getErrStatus(), SORVIN_ERR_STOPPED);
    EXPECT_EQ(getStatus(), static_cast<std::int16_t>(SORVIN_STS_LINK_ERROR | SORVIN_STS_READ_ERROR));
}

TEST_P(TraceLibrary, DriveFaultsGiveTruthfulCodes) {
    const auto folder = line.folder().path().string();
    block[0] = 0x11;
    line.bank().withDrive(line.station(), [](drivesim::SimulatedDrive& d) { d.trace().refuseSetups(1); });
    EXPECT_EQ(WriteTraceParameter(handle, line.station(), 0, folder.c_str(), block.data()), 0);
    EXPECT_EQ(getErrStatus(), SORVIN_ERR_REFUSED);
    // A recording that fails.
    ASSERT_EQ(GetTraceDataArea(1, &area, 4 * 200), 1);
    line.bank().withDrive(line.station(), [](drivesim::SimulatedDrive& d) { d.trace().failRecordings(1); });
    ASSERT_EQ(WriteTraceParameter(handle, line.station(), 0, folder.c_str(), block.data()), 1);
    ASSERT_EQ(TrgTraceCtrl(handle, line.station(), 1, 0, nullptr), 0);
    clock->advance(1000);
    EXPECT_EQ(TrgHistoricalTrace(&request, 0, &area, nullptr, nullptr, 100), 0);
    EXPECT_EQ(getErrStatus(), SORVIN_ERR_READ);
    EXPECT_EQ(getStatus(), SORVIN_STS_READ_ERROR);
    // A real-time start refused by the drive, and one whose areas cannot be had.
    request.analogCount = 1;
    line.bank().withDrive(line.station(), [](drivesim::SimulatedDrive& d) { d.trace().refuseSetups(1); });
    EXPECT_EQ(TrgRealTimeTrace1(&request, -1, 0, &area, nullptr, nullptr, nullptr, 1, 0, 0, nullptr, 0, 0, 1),
              0);
    EXPECT_EQ(getErrStatus(), SORVIN_START_REFUSED);
    TraceArea empty{};
    EXPECT_EQ(
        TrgRealTimeTrace1(&request, -1, 0, &empty, nullptr, nullptr, nullptr, 1, 0, 0, nullptr, 0, 0, 1), 0);
    EXPECT_EQ(getErrStatus(), SORVIN_START_MEMORY);
    // The drive's fault rules reach the trace functions: a drive without a trace, one that does not answer.
    line.addFault(drivesim::FaultKind::ExceptionAnswer, rtu::wire::Exception::IllegalFunction);
    EXPECT_EQ(TrgTraceCtrl(handle, line.station(), 1, 0, nullptr), SORVIN_ERR_NOT_SUPPORTED);
    line.bank().clearFaults();
    // A silent drive, on a link opened with the floor as its time-out.
    line.setTimeOut(linktest::kShortTimeOut);
    int quick = -1;
    ASSERT_EQ(TrgNetOpen(line.station(), &quick), 0);
    line.addFault(drivesim::FaultKind::NoAnswer);
    EXPECT_EQ(TrgTraceCtrl(quick, line.station(), 1, 0, nullptr), SORVIN_ERR_NO_ANSWER);
    line.bank().clearFaults();
    (void)TrgNetClose(quick);
}

// The trigger's channel as the library reports it, counted from 1 for analog channels and 0 for a digital
// trigger, and the armed bit while the drive waits for it.
TEST_P(TraceLibrary, TheTriggerChannelCountsFromOneAndArmedShowsBeforeTheTrigger) {
    const auto folder = line.folder().path().string();
    struct Case {
        const char* what;
        std::uint8_t kind;       // byte 0: analog or digital, channel, edge
        std::uint16_t level;     // analog level word
        std::uint8_t conditions; // digital slot 0: rising edge
        std::uint16_t channel;   // reported
    };
    const Case cases[] = {
        {"analog 1 rising", 0x01 | 0x10, 0, 0, 1},
        {"analog 3 falling", 0x01 | (2 << 2), 450, 0, 3},
        {"digital 1 rising", 0x02, 0, 0x01, SORVIN_TRG_DIGITAL_CHANNEL},
    };
    drivesim::SignalTable table;
    table.setAnalog(kKind, 1, Signal{SignalShape::Ramp, -500, 500, 100, {}, 0, true});
    table.setAnalog(kKind, 2, Signal{SignalShape::Step, 7, 900, 50, {}, 0, false});
    table.setAnalog(kKind, 3, Signal{SignalShape::Step, 900, 7, 50, {}, 0, false}); // falls at 50 ms
    table.setDigitalFile(1, Signal{SignalShape::BitPattern, 0, 0, 3, {}, 0x0005, false});
    line.bank().withDrive(line.station(), [&](drivesim::SimulatedDrive& d) { d.trace().setSignals(table); });
    ASSERT_EQ(GetTraceDataArea(1, &area, 4 * 100), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clock->set(0);
        std::memset(block.data(), 0, 32);
        block[0] = c.kind;
        for (std::uint8_t n = 1; n <= 3; ++n) {
            block[10 + 2 * (n - 1)] = n;
            block[11 + 2 * (n - 1)] = kKind;
        }
        if ((c.kind & 0x02) != 0) {
            block[14] = 0; // two analog channels beside the digital ones
            block[15] = 0;
            block[19] = 16; // digital slot 0: file 1 bit 0
            block[4] = c.conditions;
            block[5] = c.conditions;
        }
        block[26] = 10;
        block[28] = static_cast<std::uint8_t>(c.level & 0xFF);
        block[29] = static_cast<std::uint8_t>(c.level >> 8);
        block[30] = 40;
        ASSERT_EQ(WriteTraceParameter(handle, line.station(), 0, folder.c_str(), block.data()), 1);
        ASSERT_EQ(TrgTraceCtrl(handle, line.station(), 1, 0, nullptr), SORVIN_OK);
        EXPECT_EQ(getTrgStatus(nullptr, nullptr), 0) << "the capture before has left no trigger behind";
        auto capture = std::async(std::launch::async, [&] {
            return TrgHistoricalTrace(&request, 0, &area, nullptr, nullptr, 100);
        });
        // Armed, and the trigger has not fired: the clock stands before it.
        EXPECT_TRUE(eventually([] { return getTrgStatus(nullptr, nullptr) == SORVIN_TRG_ARMED; }));
        clock->advance(1000);
        ASSERT_EQ(capture.get(), 1);
        std::uint16_t channel = 99;
        std::uint16_t point = 0;
        EXPECT_EQ(getTrgStatus(&channel, &point), SORVIN_TRG_FOUND);
        EXPECT_EQ(channel, c.channel);
        if ((c.kind & 0x01) != 0) {
            EXPECT_EQ(point, 10); // the bit pattern fires before 10 samples were taken
        }
    }
}

// One late or bad answer to a ring read costs nothing: the station is asked again from the first sample it
// owes, which its ring still holds.
TEST_P(TraceLibrary, ALostRingAnswerIsReadAgainAndTheTraceGoesOn) {
    request.analogCount = 1;
    // A link that gives up on an answer after the floor, so that the late answer below is lost to it; the
    // run itself, started with the long time-out, keeps asking for longer than that.
    line.setTimeOut(linktest::kShortTimeOut);
    int quick = -1;
    ASSERT_EQ(TrgNetOpen(line.station(), &quick), 0);
    line.setTimeOut(linktest::kLongTimeOut);
    request.handles.fill(quick);
    TraceRealTimeRecord record{};
    clock->set(1000);
    ASSERT_TRUE(startRealTime(request, area, record, 2000));
    std::uint32_t expected = 0;
    for (const drivesim::FaultKind fault :
         {drivesim::FaultKind::LateAnswer, drivesim::FaultKind::CorruptFrame}) {
        clock->advance(100);
        expected += 100;
        ASSERT_TRUE(eventually([&] { return countOf(area) >= expected; }));
        drivesim::FaultRule rule;
        rule.station = line.station();
        rule.kind = fault;
        rule.delay = std::chrono::milliseconds(300); // past the link's time-out
        rule.times = 1;
        line.bank().addFault(rule);
        clock->advance(200);
        expected += 200;
        ASSERT_TRUE(eventually([&] { return countOf(area) >= expected; })) << countOf(area);
    }
    EXPECT_EQ(getStatus(), 0);
    EXPECT_EQ(record.lost, 0U);
    const std::uint32_t n = countOf(area);
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::int64_t t = 1000 + static_cast<std::int64_t>(i);
        ASSERT_EQ(area.channels[0][i], -500 + 10 * (t % 100)) << i;
        ASSERT_EQ(getBankBuff()[i], 0) << i;
    }
    setTraceStopFlg(1);
    (void)TrgNetClose(quick);
}

// A station that stays silent ends the trace with the code for no answer.
TEST_P(TraceLibrary, ASilentStationEndsTheTraceAsNotAnswering) {
    request.analogCount = 1;
    ASSERT_EQ(GetTraceDataArea(1, &area, 4 * 400), 1);
    clock->set(1000);
    ASSERT_EQ(
        TrgRealTimeTrace1(&request, -1, 0, &area, nullptr, nullptr, nullptr, 1, 0, 0, nullptr, 0, 0, 1000),
        1);
    clock->advance(50);
    ASSERT_TRUE(eventually([&] { return countOf(area) >= 50; }));
    line.addFault(drivesim::FaultKind::NoAnswer);
    clock->advance(50);
    ASSERT_TRUE(eventually([] { return (getStatus() & SORVIN_STS_ENDED) != 0; }));
    EXPECT_EQ(getErrStatus(), SORVIN_ERR_NO_ANSWER);
    EXPECT_EQ(static_cast<std::uint16_t>(getStatus()), SORVIN_STS_ERRORS);
    line.bank().clearFaults();
}

// On the running trace's area the separation splits only what was published since its last call, and all
// of it again after a rebuild.
TEST_P(TraceLibrary, SeparationOfTheRunningAreaSplitsOnlyWhatCameSince) {
    request.analogCount = 1;
    request.digitalCount = 2;
    ASSERT_EQ(GetTraceDataArea(1, &area, 4 * 64), 1);
    TraceBitArea b{};
    TraceBitArea c{};
    clock->set(1000);
    ASSERT_EQ(TrgRealTimeTrace1(&request, -1, 0, &area, &b, &c, nullptr, 1, 0, 0, nullptr, 0, 0, 1000), 1);
    clock->advance(19);
    ASSERT_TRUE(eventually([&] { return countOf(area) >= 20; }));
    ASSERT_EQ(TrgDigitalMemSeparation(&area, SORVIN_DIGITAL_CHANNEL, &b, &c), 1);
    const std::uint32_t first = b.count;
    ASSERT_GE(first, 20U);
    const auto level = [](std::int64_t t) { return static_cast<std::uint8_t>((t / 3) % 2 == 0 ? 1 : 0); };
    EXPECT_EQ(b.bits[0][0], level(1000));
    // A byte already split is not split again: marked, it stays as marked.
    b.bits[0][0] = 7;
    clock->advance(20);
    ASSERT_TRUE(eventually([&] { return countOf(area) >= first + 20; }));
    ASSERT_EQ(TrgDigitalMemSeparation(&area, SORVIN_DIGITAL_CHANNEL, &b, &c), 1);
    EXPECT_EQ(b.bits[0][0], 7);
    for (std::uint32_t i = first; i < b.count; ++i) {
        ASSERT_EQ(b.bits[0][i], level(1000 + static_cast<std::int64_t>(i))) << i;
    }
    // Full: the rebuild moves every sample, and the next split takes them all.
    clock->advance(100);
    ASSERT_TRUE(eventually([&] { return countOf(area) == 64; }));
    ASSERT_TRUE(ringDrained());
    ASSERT_NE(getTrgStatus(nullptr, nullptr) & SORVIN_TRG_REBUILT, 0);
    ASSERT_EQ(TrgDigitalMemSeparation(&area, SORVIN_DIGITAL_CHANNEL, &b, &c), 1);
    for (std::uint32_t i = 0; i < b.count; ++i) {
        ASSERT_EQ(b.bits[0][i], (area.channels[3][i] & 1)) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, TraceLibrary,
                         ::testing::Values(linktest::Line::Simulator, linktest::Line::PseudoTerminal));

// A request for one analog channel on each of two stations: the first station's source number, then the
// second's, in the trigger block.
TraceRequest analogPair(const std::array<int, 2>& handles, const std::array<int, 2>& stations,
                        std::array<std::uint8_t, 64>& block, std::uint8_t firstSource,
                        std::uint8_t secondSource) {
    block[10] = firstSource;
    block[11] = kKind;
    block[12] = secondSource;
    block[13] = kKind;
    TraceRequest request{};
    request.triggerBlock = block.data();
    request.analogCount = 2;
    request.handles = {handles[0], handles[1]};
    request.stations = {stations[0], stations[1]};
    return request;
}

// Two stations on one line: rows aligned by sample number, the digital word of channel 4 made of both
// stations' bits, and a row either station could not deliver flagged and counted once.
TEST(TwoStations, RowsAlignAndLostRowsCountOnce) {
    linktest::DriveLine line(linktest::Line::PseudoTerminal);
    const int second = line.station() + 1;
    line.bank().addDrive(second, drivesim::SimulatedDrive(3, drivesim::builtinTable(3)));
    const auto clock = std::make_shared<drivesim::ManualTraceClock>();
    drivesim::SignalTable table;
    table.setAnalog(kKind, 1, Signal{SignalShape::Ramp, -500, 500, 100, {}, 0, true});
    table.setAnalog(kKind, 2, Signal{SignalShape::Ramp, 0, 1000, 250, {}, 0, false});
    table.setDigitalFile(1, Signal{SignalShape::BitPattern, 0, 0, 3, {}, 0x0005, false});
    for (const int station : {line.station(), second}) {
        line.bank().withDrive(station, [&](drivesim::SimulatedDrive& d) {
            d.trace().setSignals(table);
            d.trace().setClock(clock);
        });
    }
    TrgInit();
    std::array<int, 2> handles{-1, -1};
    ASSERT_EQ(TrgNetOpen(line.station(), &handles[0]), 0);
    ASSERT_EQ(TrgNetOpen(second, &handles[1]), 0);
    // Analog 1 and digital 1 on the first station, analog 2 and digital 2 on the second.
    std::array<std::uint8_t, 64> block{};
    block[10] = 1;
    block[11] = kKind;
    block[12] = 2;
    block[13] = kKind;
    block[19] = 16 + 0;
    block[18] = 16 + 1;
    TraceRequest request{};
    request.triggerBlock = block.data();
    request.analogCount = 2;
    request.digitalCount = 2;
    const std::array<int, 4> stationOf = {0, 1, 0, 1};
    for (std::size_t c = 0; c < stationOf.size(); ++c) {
        request.handles[c] = handles[static_cast<std::size_t>(stationOf[c])];
        request.stations[c] = stationOf[c] == 0 ? line.station() : second;
    }
    TraceArea area{};
    TraceRealTimeRecord record{};
    clock->set(1000);
    ASSERT_TRUE(startRealTime(request, area, record, 8000));
    clock->advance(200);
    ASSERT_TRUE(eventually([&] { return countOf(area) >= 200; }));
    // More than either ring holds: both drop their oldest samples.
    clock->advance(static_cast<std::int64_t>(drivesim::kTraceRingSamples) + 300);
    const std::uint32_t until = 200 + static_cast<std::uint32_t>(drivesim::kTraceRingSamples) + 300;
    ASSERT_TRUE(eventually([&] { return record.samples >= until; }));
    ASSERT_EQ(setTraceStopFlg(1), 0);
    const std::uint32_t n = countOf(area);
    std::uint32_t flagged = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        if ((getBankBuff()[i] & kTraceSampleUndelivered) != 0) {
            ++flagged;
            continue;
        }
        const std::int64_t t = 1000 + static_cast<std::int64_t>(i);
        ASSERT_EQ(area.channels[0][i], -500 + 10 * (t % 100)) << i;
        ASSERT_EQ(area.channels[1][i], 4 * (t % 250)) << i;
        const int bit0 = (t / 3) % 2 == 0 ? 1 : 0;
        ASSERT_EQ(area.channels[3][i] & 0x3, bit0 | (1 - bit0) << 1) << i;
    }
    EXPECT_GT(flagged, 0U);
    EXPECT_EQ(record.lost, flagged);
    (void)TrgNetClose(handles[0]);
    (void)TrgNetClose(handles[1]);
    DeleteIDTraceArea(1, 2);
}

// On a paced line too slow for every sample the drives' rings overflow, and the lead must move ahead of
// its oldest samples before the second station's ring drops them: a row the lead handed over is one the
// second station hands over too, so a row either misses holds neither's value. The lead starts last, so
// this holds from the first row.
TEST(TwoStations, OnALineTooSlowTheSecondDeliversEveryRowTheLeadRead) {
    const testsupport::ProgramFolder folder;
    drivesim::DriveBank bank;
    drivesim::SignalTable table;
    table.setAnalog(kKind, 2, Signal{SignalShape::Step, 7, 900, 50, {}, 0, false}); // never 0
    for (const int station : {1, 2}) {
        drivesim::SimulatedDrive drive(3, drivesim::builtinTable(3));
        drive.trace().setSignals(table);
        bank.addDrive(station, std::move(drive));
    }
    const drivesimtest::PtyDriveSim sim(bank, true, 38400);
    folder.write("KORV.SET", linktest::linkSettings());
    folder.write("LUMEQA.INI", "[COM7]\r\nDevice=" + sim.path() + "\r\n");
    TrgInit();
    std::array<int, 2> handles{-1, -1};
    ASSERT_EQ(TrgNetOpen(1, &handles[0]), 0);
    ASSERT_EQ(TrgNetOpen(2, &handles[1]), 0);
    std::array<std::uint8_t, 64> block{};
    TraceRequest request = analogPair(handles, {1, 2}, block, 2, 2);
    TraceArea area{};
    TraceRealTimeRecord record{};
    ASSERT_TRUE(startRealTime(request, area, record, 16384));
    // Both rings hold 1,024 samples; well past them the lead has moved ahead several times.
    const auto rows = static_cast<std::uint32_t>(3 * drivesim::kTraceRingSamples);
    ASSERT_TRUE(eventually([&] { return record.samples >= rows; }, 30s));
    ASSERT_EQ(setTraceStopFlg(1), 0);
    const std::uint32_t n = std::min(countOf(area), area.capacity);
    std::uint32_t skipped = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        if ((getBankBuff()[i] & kTraceSampleUndelivered) != 0) {
            ++skipped;
            ASSERT_EQ(area.channels[0][i], 0) << i;
            ASSERT_EQ(area.channels[1][i], 0) << i;
        } else {
            ASSERT_NE(area.channels[0][i], 0) << i;
            ASSERT_NE(area.channels[1][i], 0) << i;
        }
    }
    EXPECT_GT(skipped, 0U);
    (void)TrgNetClose(handles[0]);
    (void)TrgNetClose(handles[1]);
    DeleteIDTraceArea(1, 2);
}

// A station that refuses the start leaves none of the others sampling, whichever of them started first.
TEST(TwoStations, ARefusedStartStopsTheStationsAlreadyStarted) {
    linktest::DriveLine line(linktest::Line::PseudoTerminal);
    const int second = line.station() + 1;
    line.bank().addDrive(second, drivesim::SimulatedDrive(3, drivesim::builtinTable(3)));
    TrgInit();
    std::array<int, 2> handles{-1, -1};
    ASSERT_EQ(TrgNetOpen(line.station(), &handles[0]), 0);
    ASSERT_EQ(TrgNetOpen(second, &handles[1]), 0);
    std::array<std::uint8_t, 64> block{};
    TraceRequest request = analogPair(handles, {line.station(), second}, block, 1, 2);
    TraceArea area{};
    ASSERT_EQ(GetTraceDataArea(1, &area, 4 * 100), 1);
    const auto sampling = [&](int station) {
        return line.bank().withDrive(station, [](drivesim::SimulatedDrive& d) {
            const auto noWords = [](std::uint16_t) { return std::optional<std::uint16_t>(); };
            return (d.trace().status(noWords).status & drivesim::kTraceRunning) != 0;
        });
    };
    for (const int refusing : {line.station(), second}) {
        SCOPED_TRACE(refusing);
        line.bank().withDrive(refusing, [](drivesim::SimulatedDrive& d) { d.trace().refuseSetups(1); });
        TraceRealTimeRecord record{};
        EXPECT_EQ(
            TrgRealTimeTrace1(&request, -1, 0, &area, nullptr, nullptr, &record, 1, 0, 0, nullptr, 0, 0, 100),
            0);
        EXPECT_EQ(getErrStatus(), SORVIN_START_REFUSED);
        EXPECT_FALSE(sampling(line.station()));
        EXPECT_FALSE(sampling(second));
    }
    (void)TrgNetClose(handles[0]);
    (void)TrgNetClose(handles[1]);
    DeleteIDTraceArea(1, 2);
}

TEST(TraceAreas, SeparationSplitsEachBitIntoItsOwnBytes) {
    TraceArea a{};
    ASSERT_EQ(GetTraceDataArea(1, &a, 4 * 4), 1);
    const std::int32_t words[] = {0x0001, 0x0180, 0x8000, 0x00FF};
    std::copy(std::begin(words), std::end(words), a.channels[3]);
    a.count = 4;
    TraceBitArea b{};
    TraceBitArea c{};
    ASSERT_EQ(TrgDigitalMemSeparation(&a, 4, &b, &c), 1);
    EXPECT_EQ(b.count, 4U);
    const std::uint8_t b0[] = {1, 0, 0, 1};
    const std::uint8_t b7[] = {0, 1, 0, 1};
    const std::uint8_t c0[] = {0, 1, 0, 0};
    const std::uint8_t c7[] = {0, 0, 1, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(b.bits[0][i], b0[i]) << i;
        EXPECT_EQ(b.bits[7][i], b7[i]) << i;
        EXPECT_EQ(c.bits[0][i], c0[i]) << i;
        EXPECT_EQ(c.bits[7][i], c7[i]) << i;
    }
    EXPECT_EQ(TrgDigitalMemSeparation(&a, 5, &b, &c), 0);
    EXPECT_EQ(TrgDigitalMemSeparation(&a, 4, nullptr, &c), 0);
    DeleteIDTraceArea(1, 2);
}

// Separates channel 4 of an area of room samples whose first count hold scrambled words; gives the
// number of levels that differ from their word, every level beyond count reading as 0.
int wrongLevelsOfASeparation(std::uint32_t count, std::uint32_t room) {
    TraceArea a{};
    EXPECT_EQ(GetTraceDataArea(1, &a, static_cast<int>(4 * room)), 1);
    if (a.channels[3] == nullptr) {
        return -1;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        a.channels[3][i] = static_cast<std::int32_t>((i * 2654435761U) >> 7);
    }
    a.count = count;
    TraceBitArea b{};
    TraceBitArea c{};
    EXPECT_EQ(TrgDigitalMemSeparation(&a, 4, &b, &c), 1);
    EXPECT_EQ(b.count, count);
    EXPECT_EQ(c.count, count);
    int wrong = 0;
    for (std::uint32_t i = 0; i < room; ++i) {
        const std::int32_t word = i < count ? a.channels[3][i] : 0;
        for (std::size_t k = 0; k < 8; ++k) {
            wrong += b.bits[k][i] != ((word >> k) & 1) ? 1 : 0;
            wrong += c.bits[k][i] != ((word >> (8 + k)) & 1) ? 1 : 0;
        }
    }
    DeleteIDTraceArea(1, 2);
    return wrong;
}

// Past the first few samples: whole blocks of the separation and a part block, with room beyond the
// samples that must read as level 0.
TEST(TraceAreas, SeparationCoversEverySampleAndLeavesTheRoomBeyondZero) {
    constexpr std::uint32_t kCount = 2 * 4096 + 3;
    EXPECT_EQ(wrongLevelsOfASeparation(kCount, kCount + 5), 0);
}

// A trace long enough that its levels are written past the cache: every level as its word says, to the
// last sample of a part line.
TEST(TraceAreas, ALongSeparationMatchesItsWordsToTheLastSample) {
    constexpr std::uint32_t kCount = 17 * 4096 + 7;
    EXPECT_EQ(wrongLevelsOfASeparation(kCount, kCount), 0);
}

// A count the area cannot hold is separated only as far as the area's room.
TEST(TraceAreas, SeparationStopsAtTheAreasRoom) {
    constexpr std::uint32_t kRoom = 8;
    TraceArea a{};
    ASSERT_EQ(GetTraceDataArea(1, &a, static_cast<int>(4 * kRoom)), 1);
    std::fill_n(a.channels[3], kRoom, 0x0101);
    a.count = kRoom + 4096;
    TraceBitArea b{};
    TraceBitArea c{};
    ASSERT_EQ(TrgDigitalMemSeparation(&a, 4, &b, &c), 1);
    EXPECT_EQ(b.count, kRoom);
    EXPECT_EQ(c.count, kRoom);
    EXPECT_EQ(b.bits[0][kRoom - 1], 1);
    EXPECT_EQ(c.bits[0][kRoom - 1], 1);
    DeleteIDTraceArea(1, 2);
}

// Areas handed out again after a release: the library keeps the memory it had, and a caller must still
// find zeros wherever it did not say it writes.
TEST(TraceAreas, AreasHandedOutAgainReadAsZerosPastWhatTheirCallerWrites) {
    constexpr std::uint32_t kRoom = 64;
    constexpr int kBytes = static_cast<int>(4 * kRoom);
    constexpr std::uint32_t kNone[kTraceAreaChannels] = {0, 0, 0, 0};
    constexpr std::uint32_t kLoaded[kTraceAreaChannels] = {5, 5, 5, 0};
    constexpr std::uint32_t kFull[kTraceAreaChannels] = {kRoom, kRoom, kRoom, kRoom};
    struct Case {
        const char* what;
        const std::uint32_t* written; // null: GetTraceDataArea
        std::uint32_t statusWritten;  // with GetBnkStsAreaToFill
        bool plainStatus;             // GetBnkStsArea
    };
    const Case cases[] = {
        {"a capture's areas", nullptr, 0, true},
        {"nothing written", kNone, 0, false},
        {"a load of three columns", kLoaded, 5, false},
        {"every sample written", kFull, kRoom, false},
    };
    for (const Case& c : cases) {
        // Every buffer of the sizes below used and left dirty.
        TraceArea used{};
        ASSERT_EQ(GetTraceDataArea(1, &used, kBytes), 1);
        ASSERT_EQ(GetBnkStsArea(kBytes), 1);
        for (auto* channel : used.channels) {
            std::fill_n(channel, kRoom, -1);
        }
        std::fill_n(getBankBuff(), kRoom, std::uint16_t{0xFFFF});
        used.count = kRoom;
        TraceBitArea usedB{};
        ASSERT_EQ(TrgDigitalMemSeparation(&used, 4, &usedB, nullptr), 1);
        const auto before = used.channels;
        DeleteIDTraceArea(1, 1);

        TraceArea a{};
        ASSERT_EQ(c.written == nullptr ? GetTraceDataArea(1, &a, kBytes)
                                       : GetTraceDataAreaToFill(1, &a, kBytes, c.written),
                  1)
            << c.what;
        ASSERT_EQ(c.plainStatus ? GetBnkStsArea(kBytes) : GetBnkStsAreaToFill(kBytes, c.statusWritten), 1)
            << c.what;
        EXPECT_TRUE(std::is_permutation(a.channels.begin(), a.channels.end(), before.begin())) << c.what;
        int dirty = 0;
        for (std::size_t ch = 0; ch < a.channels.size(); ++ch) {
            const std::uint32_t from = c.written != nullptr ? c.written[ch] : 0;
            dirty += static_cast<int>(std::count_if(a.channels[ch] + from, a.channels[ch] + kRoom,
                                                    [](std::int32_t v) { return v != 0; }));
        }
        dirty += static_cast<int>(std::count_if(getBankBuff() + c.statusWritten, getBankBuff() + kRoom,
                                                [](std::uint16_t v) { return v != 0; }));
        EXPECT_EQ(dirty, 0) << c.what;

        // Bit arrays of a separation of three samples: the room beyond them reads as level 0.
        std::fill_n(a.channels[3], 3, 0xFFFF);
        a.count = 3;
        TraceBitArea b{};
        ASSERT_EQ(TrgDigitalMemSeparation(&a, 4, &b, nullptr), 1) << c.what;
        for (const std::uint8_t* levels : b.bits) {
            EXPECT_EQ(std::count(levels, levels + kRoom, std::uint8_t{1}), 3) << c.what;
        }
        DeleteIDTraceArea(1, 1);
    }
}

TEST(TraceAreas, AllocationFailuresAreReported) {
    TraceArea a{};
    EXPECT_EQ(GetTraceDataArea(1, &a, 6), 0); // not a multiple of 4
    EXPECT_EQ(GetTraceDataArea(1, nullptr, 16), 0);
    EXPECT_EQ(GetBnkStsArea(0), 0);
    sorvin::failAllocations(1);
    EXPECT_EQ(GetTraceDataArea(1, &a, 16), 0);
    EXPECT_EQ(a.channels[0], nullptr) << "a failed allocation leaves the record as it was";
    sorvin::failAllocations(1);
    EXPECT_EQ(GetBnkStsArea(16), 0);
    ASSERT_EQ(GetTraceDataArea(1, &a, 16), 1);
    TraceBitArea b{};
    sorvin::failAllocations(1);
    EXPECT_EQ(TrgDigitalMemSeparation(&a, 4, &b, nullptr), 0);
    EXPECT_EQ(TrgDigitalMemSeparation(&a, 4, &b, nullptr), 1);
    DeleteIDTraceArea(1, 2);
}

TEST(PrintInformation, FieldsLandAtTheirOffsets) {
    TrgInit();
    ASSERT_EQ(setWaveInfForPrintFileName(1, "trace.WVF"), 0);
    ASSERT_EQ(setWaveInfForPrintTimeStamp(1, "2026/12/12 21:30"), 0);
    ASSERT_EQ(setWaveInfForPrintMcnType(1, "K4500"), 0);
    ASSERT_EQ(setWaveInfForPrintGraph(1, "100[ms]", "1[ms]", nullptr, nullptr), 0);
    ASSERT_EQ(setWaveInfForPrintGraph(1, nullptr, nullptr, nullptr, nullptr), 0); // null leaves the fields
    ASSERT_EQ(setWaveInfForPrintTrgInf(1, 1, 0, 1, 1, 0, 0, 0, 25, "12.5", "Hz"), 0);
    ASSERT_EQ(setWaveInfForPrintTrgInf(1, 6, 1, 0, 0, 0, 0, 0, 0, "", ""), 0);
    EXPECT_EQ(setWaveInfForPrintFileName(2, "x"), 1);
    WaveInfo info{};
    ASSERT_EQ(getWaveInfForPrint(1, &info), 0);
    const auto* bytes = reinterpret_cast<const char*>(&info);
    EXPECT_STREQ(bytes + 0, "trace.WVF");
    EXPECT_STREQ(bytes + 256, "2026/12/12 21:30");
    EXPECT_STREQ(bytes + 320, "100[ms]");
    EXPECT_STREQ(bytes + 350, "1[ms]");
    std::int16_t flag = 0;
    std::memcpy(&flag, bytes + 374 + 2, 2);
    EXPECT_EQ(flag, 1);
    EXPECT_STREQ(bytes + 390 + 80, "12.5 Hz");
    std::memcpy(&flag, bytes + 1030 + 2, 2);
    EXPECT_EQ(flag, 1);
    EXPECT_STREQ(bytes + 1046 + 80, "25%");
    EXPECT_STREQ(bytes + 1366, "K4500");
    std::int32_t any = 0;
    std::memcpy(&any, bytes + 1686, 4);
    EXPECT_EQ(any, 1);
    // The triggered kind is apart.
    ASSERT_EQ(getWaveInfForPrint(0, &info), 0);
    EXPECT_STREQ(info.fileName, "");
    EXPECT_EQ(setMonitorKind(3), 0);
}

} // namespace
