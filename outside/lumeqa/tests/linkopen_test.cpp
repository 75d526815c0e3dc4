// Opening links, checking arguments, and the link's process-wide values.
#include "drivesim/builtintables.h"
#include "linkcalls.h"
#include "linkfixture.h"
#include "lumeqa/simulator.h"

#include <gtest/gtest.h>

namespace {

using namespace lumeqatest;

// Every bad station is refused by the open itself, before a frame goes out, and the block's handle
// then reads -1, which no successful open returns.
TEST(LinkOpen, RefusesStationsModbusCannotAddress) {
    PtyTarget line; // kPort leads to a served line: a refused open must not reach it
    // Modbus gives single devices the addresses 1 to 247, so 0 and 248 lie just outside either
    // end. 65536 + 5 would turn into the usable station 5 if it were cut to 16 bits before the
    // range check.
    for (const int station : {0, 248, 255, 257, -1, 65536 + 5}) {
        OncOpenBlock block = openBlock(station);
        EXPECT_EQ(Onc_Net_Open_General(&block), LUMEQA_ERR_STATION) << station;
        EXPECT_EQ(block.nHandle, -1) << station;
    }
    // Counted after the whole loop, so one request from any of the six opens would show here.
    EXPECT_EQ(line.bank().requestCount(), 0u);
    EXPECT_EQ(Onc_Net_Open_General(nullptr), LUMEQA_ERR_ARGUMENT);
}

struct SettingsCase {
    const char* port;
    const char* baud;
    const char* timeout;
};

TEST(LinkOpen, RefusesTextsItCannotRead) {
    testsupport::ProgramFolder folder;
    // Each row spoils one text and keeps the other two readable, so the refusal can be laid to
    // that text. "COM+1" catches a number parser that takes a sign, and 57600 is a well-formed
    // number that is still refused as a baud rate.
    const SettingsCase cases[] = {
        {"LPT1", "38400", "100"}, {"COM0", "38400", "100"},  {"COM256", "38400", "100"},
        {"COM", "38400", "100"},  {"COM+1", "38400", "100"}, {"COM1", "57600", "100"},
        {"COM1", "", "100"},      {"COM1", "38400", "abc"},  {"COM1", "38400", "-5"}};
    for (const auto& c : cases) {
        OncOpenBlock block = openBlock(1, c.port, c.baud, c.timeout);
        EXPECT_EQ(Onc_Net_Open_General(&block), LUMEQA_ERR_LINK_SETTINGS)
            << c.port << " " << c.baud << " " << c.timeout;
    }
}

// Two failures that a caller must be able to tell apart: a device that cannot be opened, and a
// settings file whose values cannot be used.
TEST(LinkOpen, SettingsFileNamesTheDevice) {
    testsupport::ProgramFolder folder;
    mapPort(folder, (folder / "no-such-tty").string());
    OncOpenBlock missing = openBlock(1);
    EXPECT_EQ(Onc_Net_Open_General(&missing), LUMEQA_ERR_DEVICE_OPEN);
    // /dev/null exists and can be opened, unlike the path before, so the parity text is what has
    // to cause the error.
    mapPort(folder, "/dev/null", kPort, "Parity=X\r\n");
    OncOpenBlock badParity = openBlock(1);
    EXPECT_EQ(Onc_Net_Open_General(&badParity), LUMEQA_ERR_LINK_SETTINGS);
}

TEST(LinkOpen, SimulatorNeedsNoPortAndTakesAnyTimeOut) {
    // Empty port and baud texts would be refused for a station on a line, as the "COM1" row with
    // an empty baud shows. The simulator's station opens with both empty.
    OncOpenBlock block = openBlock(LUMEQA_SIMULATOR_STATION, "", "", "2");
    ASSERT_EQ(Onc_Net_Open_General(&block), LUMEQA_OK);
    EXPECT_GT(block.nHandle, 0);
    EXPECT_EQ(Onc_Net_Close(block.nHandle), LUMEQA_OK);
}

TEST(LinkOpen, TextsMayFillTheirFields) {
    OncOpenBlock block = openBlock(LUMEQA_SIMULATOR_STATION);
    // With every byte used there is no NUL to stop at, so the reader must stop at the size of the
    // field. The digits still read as the number 0.
    std::fill(std::begin(block.szTimeOut), std::end(block.szTimeOut), '0'); // "000...0", no terminator
    std::fill(std::begin(block.szStationField), std::end(block.szStationField), 'x');
    ASSERT_EQ(Onc_Net_Open_General(&block), LUMEQA_OK);
    EXPECT_EQ(Onc_Net_Close(block.nHandle), LUMEQA_OK);
}

TEST(LinkOpen, LinksRunOutAtTheirLimit) {
    std::vector<int> handles;
    OncOpenBlock block = openBlock(LUMEQA_SIMULATOR_STATION);
    // The same block is used for every open and its handle is overwritten each time, so each
    // handle is saved before the next round. The loop ends at the first refusal; the assertion
    // inside stops it if the limit is not kept.
    while (Onc_Net_Open_General(&block) == LUMEQA_OK) {
        handles.push_back(block.nHandle);
        ASSERT_LE(handles.size(), static_cast<std::size_t>(LUMEQA_MAX_LINKS));
    }
    // Holds only when no other link is open in the process: a test that leaks a link makes this
    // count come out too low.
    EXPECT_EQ(handles.size(), static_cast<std::size_t>(LUMEQA_MAX_LINKS));
    EXPECT_EQ(Onc_Net_Open_General(&block), LUMEQA_ERR_TOO_MANY_LINKS);
    for (const int h : handles) {
        EXPECT_EQ(Onc_Net_Close(h), LUMEQA_OK);
    }
    // Closing has to give the places back, or this open would fail like the one before the loop of
    // closes.
    EXPECT_EQ(Onc_Net_Open_General(&block), LUMEQA_OK);
    EXPECT_EQ(Onc_Net_Close(block.nHandle), LUMEQA_OK);
}

struct ArgumentCase {
    const char* what;
    // The sizes go together: a response takes 2 bytes plus 2 for each word read, so 1 word needs 4
    // and 2 words need 6. A write needs 2 bytes of data for each word and gets a response of 2.
    int station, access, op, unit, count, number, group, writeBytes;
    bool writeData;
    int responseBytes;
    bool response;
};

TEST(LinkArguments, WordAccessRefusesBadArgumentsBeforeSending) {
    ScopedLink link(openBlock(LUMEQA_SIMULATOR_STATION));
    const int s = LUMEQA_SIMULATOR_STATION;
    // Each row breaks one rule and keeps the other arguments in agreement with it. 126 and 124 are
    // one above the Modbus limits of 125 registers for a read and 123 for a write. Two words need
    // a 6-byte response and 4 bytes of write data, so 5 and 3 are one short. Two words from number
    // 255 of group 255 would run past the end.
    const ArgumentCase cases[] = {
        {"other station", 5, 99, 0, 3, 1, 1, 0, 0, false, 4, true},
        {"access kind", s, 98, 0, 3, 1, 1, 0, 0, false, 4, true},
        {"operation", s, 99, 1, 3, 1, 1, 0, 0, false, 4, true},
        {"unit", s, 99, 0, 2, 1, 1, 0, 0, false, 4, true},
        {"no words", s, 99, 0, 3, 0, 1, 0, 0, false, 2, true},
        {"126 words read", s, 99, 0, 3, 126, 0, 0, 0, false, 254, true},
        {"124 words written", s, 99, 17, 3, 124, 0, 0, 248, true, 2, true},
        {"number 256", s, 99, 0, 3, 1, 256, 0, 0, false, 4, true},
        {"group -1", s, 99, 0, 3, 1, 1, -1, 0, false, 4, true},
        {"past the last register", s, 99, 0, 3, 2, 255, 255, 0, false, 6, true},
        {"short response", s, 99, 0, 3, 2, 1, 0, 0, false, 5, true},
        {"no response", s, 99, 0, 3, 1, 1, 0, 0, false, 4, false},
        {"short write data", s, 99, 17, 3, 2, 1, 0, 3, true, 2, true},
        {"no write data", s, 99, 17, 3, 1, 1, 0, 2, false, 2, true},
    };
    std::uint8_t data[256] = {};
    for (const auto& c : cases) {
        std::uint8_t response[256];
        // A filler other than zero, so that a response cleared to zeros before the refusal would
        // be noticed as well.
        std::fill(std::begin(response), std::end(response), 0xEE);
        EXPECT_EQ(Onc_Primitive_Acs(link.handle(), c.station, c.access, c.op, c.unit, c.count, c.number,
                                    c.group, 0, 0, c.writeBytes, c.writeData ? data : nullptr,
                                    c.responseBytes, c.response ? response : nullptr),
                  LUMEQA_ERR_ARGUMENT)
            << c.what;
        EXPECT_EQ(response[0], 0xEE) << c.what << ": the response is not touched";
    }
    // The arguments are all good here, with 4 response bytes for 1 word, so the unknown handle is
    // the one thing left to refuse.
    EXPECT_EQ(Onc_Primitive_Acs(987654, s, 99, 0, 3, 1, 1, 0, 0, 0, 0, nullptr, 4, data), LUMEQA_ERR_HANDLE);
}

TEST(LinkArguments, BlockExchangesRefuseBadRequests) {
    ScopedLink link(openBlock(LUMEQA_SIMULATOR_STATION));
    const int s = LUMEQA_SIMULATOR_STATION;
    std::uint8_t response[256] = {};
    short status = 0;
    // Announces 22 entries but holds none, so the count must be refused before any entry is read;
    // otherwise the read would run past this array.
    const std::uint8_t tooMany[] = {22, 0};
    const std::uint8_t wrongKind[] = {1, 0, 0x03, 0x02, 23, 8};
    EXPECT_EQ(Onc_Mon_Rd(link.handle(), s, tooMany, &status, response), LUMEQA_ERR_ARGUMENT);
    EXPECT_EQ(Onc_Mon_Rd(link.handle(), s, wrongKind, &status, response), LUMEQA_ERR_ARGUMENT);
    EXPECT_EQ(Onc_Mon_Rd(link.handle(), s, nullptr, &status, response), LUMEQA_ERR_ARGUMENT);
    // Byte 1 is the number of entries, bytes 2 and 3 the first number and its group, and bytes 4
    // and 5 the response length, low byte first. The length is 2 + 14 for each entry: 16 for one,
    // 30 for two, 86 for six. Each row is right in all but one point; the last starts at 255, so
    // its second entry would be number 256.
    const std::uint8_t tables[][6] = {
        {2, 1, 0, 0, 16, 0},   // not a table request
        {3, 0, 0, 0, 2, 0},    // no entries
        {3, 6, 0, 0, 86, 0},   // six entries
        {3, 2, 0, 0, 29, 0},   // response too short for two entries
        {3, 2, 255, 0, 30, 0}, // past number 255
    };
    for (const auto& request : tables) {
        EXPECT_EQ(Onc_FuncTable_Rd(link.handle(), s, request, &status, response), LUMEQA_ERR_ARGUMENT);
    }
    // One byte over the limit is refused, and so is a length of 0 with a good pointer, while
    // exactly the limit goes through.
    const std::vector<std::uint8_t> longest(LUMEQA_MAX_RAW_COMMAND + 1, 1);
    EXPECT_EQ(CommExecProc(link.handle(), s, longest.data(), static_cast<unsigned short>(longest.size()),
                           response, 0),
              LUMEQA_ERR_ARGUMENT);
    EXPECT_EQ(CommExecProc(link.handle(), s, longest.data(), 0, response, 0), LUMEQA_ERR_ARGUMENT);
    EXPECT_EQ(rawExchange(link.handle(), s, std::vector<std::uint8_t>(LUMEQA_MAX_RAW_COMMAND, 7)).result,
              LUMEQA_OK);
}

TEST(LinkServices, ConnectTypeAndSelectionTypeFollowTheSetting) {
    EXPECT_EQ(SetConnectType(2), LUMEQA_OK);
    // Only the low byte is compared while a type is set. After the reset to 0 the whole value must
    // be 0. The setting belongs to the process, so the reset also keeps it from reaching later
    // tests.
    EXPECT_EQ(GetConnectType() & 0xFF, 2);
    EXPECT_EQ(GetConnectSelType() & 0xFF, 2);
    EXPECT_EQ(SetConnectType(0), LUMEQA_OK);
    EXPECT_EQ(GetConnectType(), 0);
    EXPECT_EQ(GetConnectSelType(), 0);
}

TEST(LinkServices, GeneralAccessIsNotOffered) {
    ScopedLink link(openBlock(LUMEQA_SIMULATOR_STATION));
    EXPECT_EQ(Onc_General_Acs(link.handle(), LUMEQA_SIMULATOR_STATION, 0, nullptr, 0, nullptr, 0),
              LUMEQA_ERR_NOT_SUPPORTED);
    // The handle is checked first: a bad one is reported as such even though the service would be
    // refused anyway.
    EXPECT_EQ(Onc_General_Acs(-3, 0, 0, nullptr, 0, nullptr, 0), LUMEQA_ERR_HANDLE);
}

struct FakeSet {
    int marker;
};

// Follows the set through its three outcomes: no reader installed gives "not supported", a reader
// that returns a table gives success, and a reader that returns nothing gives an argument error.
TEST(LinkServices, SimulatorTakesTheTableOfAParameterSet) {
    auto target = makeTarget(TargetKind::InProcess);
    FakeSet fake{42};
    // The library only hands this pointer on to the reader below, which casts it back and looks at
    // the marker.
    auto* set = reinterpret_cast<SPrdPara_Data*>(&fake);
    EXPECT_EQ(Onc_SIM_FuncTable_init(nullptr), LUMEQA_ERR_ARGUMENT);
    EXPECT_EQ(Onc_SIM_FuncTable_init(set), LUMEQA_ERR_NOT_SUPPORTED);
    lumeqa::setParameterSetReader([](const SPrdPara_Data& data) -> std::optional<drivesim::CodeTable> {
        if (reinterpret_cast<const FakeSet&>(data).marker != 42) {
            return std::nullopt;
        }
        // The table holds the single code number 1 with the value 4321, so the read of number 1
        // returns 4321 and the read of number 2 ends with a status.
        return drivesim::CodeTable({drivesim::CodeDef{"F01", 0, 1, 5, 0, 1, 4321, 9999, 0}});
    });
    EXPECT_EQ(Onc_SIM_FuncTable_init(set), LUMEQA_OK);
    ScopedLink link(target->block());
    EXPECT_EQ(readRun(link.handle(), target->station(), 1, 0, 1).words, std::vector<std::uint16_t>{4321});
    EXPECT_EQ(readRun(link.handle(), target->station(), 2, 0, 1).status, 0x4000);
    fake.marker = 0;
    EXPECT_EQ(Onc_SIM_FuncTable_init(set), LUMEQA_ERR_ARGUMENT);
    // The reader is kept for the whole process, so it is taken out again before other tests run.
    lumeqa::setParameterSetReader({});
}

} // namespace
