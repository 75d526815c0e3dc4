// What only a serial line has: one device shared by links and threads, a device that goes away, a
// device held by another program, and the real drive-sim program on the other end.
#include "drivesimtest/drivesimprocess.h"
#include "linkcalls.h"
#include "linkfixture.h"

#include <atomic>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace lumeqatest;

constexpr int kF = 0, kM = 8;

TEST(SerialLine, SecondLinkToOneStationWorksWhileTheFirstIsOpen) {
    PtyTarget line;
    mapPort(line.folder(), line.sim().path(), "COM8"); // a second name for the same device
    // The extra text repeats the COM8 section, so that both names are in the settings at the same
    // time.
    mapPort(line.folder(), line.sim().path(), kPort, "[COM8]\r\nDevice=" + line.sim().path() + "\r\n");
    // Held by pointer so that it can be closed in the middle of the test, while the other two
    // links stay open.
    auto first = std::make_unique<ScopedLink>(line.block());
    ScopedLink second(line.block());
    ScopedLink third(openBlock(kLineStation, "COM8"));
    ASSERT_EQ(first->result(), LUMEQA_OK);
    ASSERT_EQ(second.result(), LUMEQA_OK);
    ASSERT_EQ(third.result(), LUMEQA_OK) << "two names of one device share it";
    EXPECT_EQ(readRun(first->handle(), kLineStation, 23, kM, 1).words, std::vector<std::uint16_t>{0x2004});
    EXPECT_EQ(readRun(second.handle(), kLineStation, 1, kF, 2).words, (std::vector<std::uint16_t>{10, 20}));
    // Closing one link must not close the device under the others, whichever name they opened it
    // by.
    first.reset();
    EXPECT_EQ(readRun(second.handle(), kLineStation, 1, kF, 2).result, LUMEQA_OK);
    EXPECT_EQ(readRun(third.handle(), kLineStation, 23, kM, 1).result, LUMEQA_OK);
}

TEST(SerialLine, ThreadsWithALinkEachNeverMixTheirFrames) {
    PtyTarget line;
    // The threads only count here; the main thread judges the total after both have been joined.
    std::atomic<int> wrong{0};
    // Each thread opens its own link to the same device and asks for a different run, 17 words
    // from 0 or 3 words from 20. A reply that reached the wrong thread would therefore differ in
    // length and values.
    const auto worker = [&](int first, int count) {
        ScopedLink link(line.block());
        if (link.result() != LUMEQA_OK) {
            ++wrong;
            return;
        }
        for (int round = 0; round < 40; ++round) {
            const WordsResult run = readRun(link.handle(), kLineStation, first, kF, count);
            for (int i = 0; i < count; ++i) {
                const int n = first + i;
                // Number n holds 10 * n, except for 3 and 7. The second thread, for example,
                // expects 200, 210 and 220.
                const std::uint16_t expected = n == 3   ? 500
                                               : n == 7 ? 60
                                                        : static_cast<std::uint16_t>(10 * n);
                // The result is tested first because a failed read need not have filled words, and
                // the index would then be out of range.
                if (run.result != LUMEQA_OK || run.words[static_cast<std::size_t>(i)] != expected) {
                    ++wrong;
                }
            }
        }
    };
    std::thread a(worker, 0, 17);
    std::thread b(worker, 20, 3);
    a.join();
    b.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST(SerialLine, LostDeviceIsReportedAndTheNextLinkOpensItAgain) {
    PtyTarget line;
    // The settings name this link instead of the terminal itself, so the same device name can
    // vanish and later lead to a new terminal.
    const auto alias = line.folder() / "tty-link";
    std::filesystem::create_symlink(line.sim().path(), alias);
    mapPort(line.folder(), alias.string());
    ScopedLink link(line.block());
    ASSERT_EQ(link.result(), LUMEQA_OK);
    // The adapter's node goes with it. The pseudo-terminal's own path would not do: its number is free
    // again at once, and another program's new pseudo-terminal may take it.
    line.sim().unplug();
    std::filesystem::remove(alias);
    EXPECT_EQ(readRun(link.handle(), kLineStation, 1, kF, 2).result, LUMEQA_ERR_DEVICE_LOST);
    EXPECT_EQ(readRun(link.handle(), kLineStation, 1, kF, 2).result, LUMEQA_ERR_DEVICE_LOST)
        << "at once, no retry";
    // The old link is still open but its device is gone, so a new open must try the path again and
    // fail, not join the lost device.
    ScopedLink whileGone(line.block());
    EXPECT_EQ(whileGone.result(), LUMEQA_ERR_DEVICE_OPEN);

    // The adapter comes back (under the same name).
    drivesimtest::PtyDriveSim replugged(line.bank());
    // The new terminal serves the same bank, which is why the values below are the ones from
    // before the loss.
    std::filesystem::create_symlink(replugged.path(), alias);
    ScopedLink again(line.block());
    ASSERT_EQ(again.result(), LUMEQA_OK);
    EXPECT_EQ(readRun(again.handle(), kLineStation, 1, kF, 2).words, (std::vector<std::uint16_t>{10, 20}));
}

TEST(SerialLine, DeviceHeldByAnotherProgramIsRefused) {
    PtyTarget line;
    // flock locks belong to the open file description, so a lock taken through this separate open
    // conflicts with the link's own even inside one process.
    const int fd = ::open(line.sim().path().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    ScopedLink link(line.block());
    EXPECT_EQ(link.result(), LUMEQA_ERR_PORT_IN_USE);
    ::close(fd);
    // Closing the descriptor released the lock, so the refusal must not outlast it.
    ScopedLink later(line.block());
    EXPECT_EQ(later.result(), LUMEQA_OK);
}

TEST(SerialLine, OpenDeviceKeepsItsLineSettings) {
    PtyTarget line;
    ScopedLink first(line.block());
    ASSERT_EQ(first.result(), LUMEQA_OK);
    // Links on one device share its line settings. Another baud rate is refused, because taking it
    // would cut off the first link.
    ScopedLink slower(openBlock(kLineStation, kPort, "9600"));
    EXPECT_EQ(slower.result(), LUMEQA_ERR_LINK_SETTINGS);
}

TEST(SerialLine, StationWithoutDriveTimesOut) {
    PtyTarget line;
    ScopedLink link(openBlock(9, kPort, "38400", kShortTimeOut));
    // Opening does not ask the station for an answer, so a missing drive shows only at the first
    // read.
    ASSERT_EQ(link.result(), LUMEQA_OK);
    EXPECT_EQ(readRun(link.handle(), 9, 1, kF, 2).result, LUMEQA_ERR_TIMEOUT);
}

TEST(SerialLine, DriveSimProgramAnswersThroughTheLink) {
    constexpr std::uint16_t kK4200 = 0x4034, kK4500 = 0x2034;
    testsupport::ProgramFolder folder;
    // One process serves stations 3 and 4 on one terminal. It must be running before the port is
    // mapped, since the path comes from it.
    drivesimtest::DriveSimProcess process({"--pty", "--pace", "3:2", "4"});
    mapPort(folder, process.path());
    {
        // The inner block closes both links before the program is told to stop.
        ScopedLink link(openBlock(3));
        ASSERT_EQ(link.result(), LUMEQA_OK);
        // The drives have their models' shipped tables: the type codes of the K4200 and the K4500.
        EXPECT_EQ(readRun(link.handle(), 3, 23, kM, 1).words, std::vector<std::uint16_t>{kK4200});
        EXPECT_EQ(readRun(link.handle(), 3, 0, kF, 17).words.size(), 17u);
        // Values come back in the order of the request, so the type code read above is expected
        // first.
        const MonitorResult monitor = monitorRead(link.handle(), 3, {{23, kM}, {98, 250}});
        EXPECT_EQ(monitor.values, (std::vector<std::uint16_t>{kK4200, 9}));
        ScopedLink other(openBlock(4));
        EXPECT_EQ(readRun(other.handle(), 4, 23, kM, 1).words, std::vector<std::uint16_t>{kK4500});
    }
    EXPECT_EQ(process.stop(), 0);
}

} // namespace
