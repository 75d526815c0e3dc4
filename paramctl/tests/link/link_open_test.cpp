// Opening a link: the open block from KORV.SET, and opens that succeed and fail on both lines.
#include "kestrom/link.h"
#include "link/link_open.h"
#include "link_ledger.h"
#include "linktest/drive_line.h"
#include "lumeqa/lumeqa.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using kestrom::LinkOpenSettings;
using linktest::DriveLine;
using linktest::Line;
using linktest::LinkLedger;

struct Expected {
    const char* port;
    const char* baud;
    const char* stationField;
    const char* timeOut;
    int option1;
    int option2;
};

// The station is compared apart from the rest because it comes from the call, while stationField
// comes from the settings; the two may differ.
void expectSettings(const LinkOpenSettings& s, const Expected& e, short station) {
    EXPECT_EQ(s.port, e.port);
    EXPECT_EQ(s.baud, e.baud);
    EXPECT_EQ(s.stationField, e.stationField);
    EXPECT_EQ(s.timeOut, e.timeOut);
    EXPECT_EQ(s.option1, e.option1);
    EXPECT_EQ(s.option2, e.option2);
    EXPECT_EQ(s.station, station);
}

TEST(LinkOpenSettings, FollowTheSettingsBlock) {
    struct Case {
        SPrdSup_Data sup;
        Expected expected;
    };
    // The second number is the port counted from 0, so 6 gives COM7 and 254 gives COM255; 255, 299
    // and -1 fall back to COM2. The third picks the baud rate, 0 to 4 for 2400 to 38400, and 7 or
    // -1 gives 38400. Of the six numbers at the end, the fourth and fifth become the two options,
    // as 4 and 5 in the last case show.
    const Case cases[] = {
        {{0, 0, 3, 2, 2, {0, 0, 0, 0, 0, 0}}, {"COM1", "19200", "2", "2", 0, 0}},
        {{0, 6, 4, 2, 500, {0, 0, 0, 0, 0, 0}}, {"COM7", "38400", "2", "500", 0, 0}},
        {{0, 254, 0, 1, 100, {0, 0, 0, 0, 0, 0}}, {"COM255", "2400", "1", "100", 0, 0}},
        {{0, 255, 1, 0, 100, {0, 0, 0, 0, 0, 0}}, {"COM2", "4800", "0", "100", 0, 0}},
        {{0, 299, 2, 2, 100, {0, 0, 0, 0, 0, 0}}, {"COM2", "9600", "2", "100", 0, 0}},
        {{0, -1, 7, 2, 100, {0, 0, 0, 0, 0, 0}}, {"COM2", "38400", "2", "100", 0, 0}},
        {{0, 0, -1, -3, 1500, {1, 2, 3, 4, 5, 6}}, {"COM1", "38400", "-3", "1500", 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.port + std::string(" ") + c.expected.baud);
        // Station 17 is in none of the settings blocks, so finding it in the result proves that it
        // came from the argument.
        expectSettings(kestrom::linkOpenSettings(c.sup, 17), c.expected, 17);
    }
}

TEST(LinkOpenSettings, AreReadFromKorvSetAtEveryOpening) {
    struct Case {
        const char* file; // nullptr: no KORV.SET
        Expected expected;
    };
    // The time-out is text with a unit and ends up in milliseconds: 1.5s becomes 1500. COM300 is
    // beyond the ports that can be named and gives COM2. Both line endings are accepted, and
    // options such as -1 and 65536 pass through unclipped.
    const Case cases[] = {
        {nullptr, {"COM1", "19200", "2", "2", 0, 0}},
        {"Title\r\n0,COM7,38400,2,100ms,0,0,0,0,0,0\r\n", {"COM7", "38400", "2", "100", 0, 0}},
        {"Title\r\n0,COM300,9600,1,1.5s,0,0,0,7,8,0\r\n", {"COM2", "9600", "1", "1500", 7, 8}},
        {"Title\n3,COM2,4800,5,250ms,9,9,9,-1,65536,9\n", {"COM2", "4800", "5", "250", -1, 65536}},
    };
    testsupport::ProgramFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file == nullptr ? "no KORV.SET" : c.file);
        // The file is replaced between calls within one process, so settings remembered from an
        // earlier round would fail the next one.
        std::filesystem::remove(folder / "KORV.SET");
        if (c.file != nullptr) {
            folder.write("KORV.SET", c.file);
        }
        // Station 256 does not fit in a byte, so a station cut to eight bits would show up as 0.
        expectSettings(kestrom::linkOpenSettings(256), c.expected, 256);
    }
}

class LinkOpen : public ::testing::TestWithParam<Line> {
protected:
    DriveLine line{GetParam()};
    LinkLedger ledger;
};

TEST_P(LinkOpen, OpensWithTheSettingsOfKorvSet) {
    int handle = 0;
    ASSERT_EQ(srvPrd_Onc_Net_Open(static_cast<short>(line.station()), &handle), LUMEQA_OK);
    EXPECT_GT(handle, 0);
    EXPECT_EQ(Onc_Net_Close(handle), LUMEQA_OK);
}

TEST_P(LinkOpen, FailsWithTheLinkResultAndStoresNoHandle) {
    // Station 0 would be a broadcast; KORV.SET naming a port without a device fails for a line station.
    int handle = 0;
    EXPECT_EQ(srvPrd_Onc_Net_Open_Fast(&handle), LUMEQA_ERR_STATION);
    // The handle was 0 before the call, so -1 shows that a failed open overwrites it; a caller's
    // old handle does not survive.
    EXPECT_EQ(handle, -1);
    line.folder().write("KORV.SET", "Title\r\n0,COM3,38400,2,100ms,0,0,0,0,0,0\r\n");
    // The port must be mapped as well as named: this entry leads COM3 to a device path that does
    // not exist.
    line.folder().write("LUMEQA.INI", "[COM3]\r\nDevice=/nonexistent/tty\r\n");
    handle = 0;
    EXPECT_EQ(srvPrd_Onc_Net_Open(linktest::kLineStation, &handle), LUMEQA_ERR_DEVICE_OPEN);
    EXPECT_EQ(handle, -1);
    // Neither failed open used up a handle. The ledger can still probe after the change of port,
    // because its probe opens the simulator's station.
    EXPECT_EQ(ledger.look().opened, 0);
}

TEST_P(LinkOpen, WithoutAHandlePointerLeavesNoLinkOpen) {
    EXPECT_EQ(srvPrd_Onc_Net_Open(static_cast<short>(line.station()), nullptr), LUMEQA_OK);
    const LinkLedger::Look look = ledger.look();
    EXPECT_EQ(look.opened, 1);
    // With nowhere to store the handle no caller could close the link, so the call closes it again
    // itself and still reports success.
    EXPECT_EQ(look.leftOpen, 0);
}

INSTANTIATE_TEST_SUITE_P(Lines, LinkOpen, ::testing::Values(Line::Simulator, Line::PseudoTerminal));

TEST(LinkOpenWithoutKorvSet, UsesThePortOfTheDefaults) {
    // Without KORV.SET the link goes to COM1 at 19,200 baud: map COM1 to the drive's line.
    DriveLine line(Line::PseudoTerminal);
    // The substr cuts off the 8 characters of the [COM7] section line; what remains is the device
    // entry, which is then put under [COM1].
    const std::string device = line.folder().read("LUMEQA.INI").substr(std::string("[COM7]\r\n").size());
    std::filesystem::remove(line.folder() / "KORV.SET");
    line.folder().write("LUMEQA.INI", "[COM1]\r\n" + device);
    short value = 0;
    EXPECT_EQ(srvPrd_Para_OneFuncComRd(linktest::kLineStation, 7, 0, &value, nullptr), 0);
    EXPECT_EQ(value, 60);
}

} // namespace
