/*
 * Checks the link settings file KORV.SET in a program folder made for the test: how it is read,
 * written, linked and replaced by another. One set of cases feeds file texts to the reader and
 * compares the result field by field with an expected record; the other tests write settings and
 * compare the exact bytes, or read them back. The fixture puts no KORV.SET into the folder, so a
 * test that needs an old one writes it first. In the settings port and baud rate are indexes, in
 * the file they are a COM name and a rate.
 */
#include "files/link_settings.h"
#include "kestrom/linksettings.h"
#include "kestrom/result.h"
#include "testsupport/tempfolder.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace {

// The port counts from 0, so COM3 is 2, and the baud rate is an index, so 19200 is 3.
struct Settings {
    int port, baud, station, timeOut;
    std::array<int, 6> options;
};

struct ReadCase {
    const char* what;
    std::optional<std::string> content; // nullopt: no KORV.SET
    short result;
    Settings expected;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// ReadCase; without it a failing case is printed as raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.what;
}

// Expected for an empty file and for a missing one: the reader fills these in even when it returns
// SRVPRD_ERR_FILE.
constexpr Settings kDefaults{0, 3, 2, 2, {0, 0, 0, 0, 0, 0}};

class LinkSettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder.copyShipped("resENG.DLL");
        folder.write("TevraINV.ini", "[Language]\r\nLanguage=ENG\r\n");
    }

    [[nodiscard]] SPrdSup_Data read(short expectedResult = 0) const {
        SPrdSup_Data sup;
        // The fill makes a field that the reader leaves alone stand out as a large number, where a
        // zeroed struct would hide it.
        std::memset(&sup, 0x5A, sizeof sup);
        EXPECT_EQ(srvPrd_Set_Rd(&sup), expectedResult);
        return sup;
    }

    testsupport::ProgramFolder folder;
};

class LinkSettingsReading : public LinkSettingsFile, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(LinkSettingsReading, TakesTheFieldsByPosition) {
    const ReadCase& c = GetParam();
    if (c.content) {
        folder.write("KORV.SET", *c.content);
    }
    const SPrdSup_Data sup = read(c.result);
    // The file's own model kind is not taken over: the case "unknown baud" has 4 in that field and
    // still reads as 0.
    EXPECT_EQ(sup.nModelKind, 0);
    EXPECT_EQ(sup.nComPort, c.expected.port);
    EXPECT_EQ(sup.nBaudRate, c.expected.baud);
    EXPECT_EQ(sup.nStationField, c.expected.station);
    EXPECT_EQ(sup.nTimeOut, c.expected.timeOut);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(sup.nOption[i], c.expected.options[static_cast<std::size_t>(i)]) << "option " << i;
    }
}

// What a line cannot give falls back: COM0 to port 0, 115200 to index 3, absent options to 0. A
// time-out without a unit counts as seconds, so 2 becomes 2000, and a seventh option is dropped.
// The title line may be absent, as in "one line".
INSTANTIATE_TEST_SUITE_P(
    Cases, LinkSettingsReading,
    ::testing::Values(
        ReadCase{"missing", std::nullopt, SRVPRD_ERR_FILE, kDefaults},
        ReadCase{"999ms", "T\r\n0,COM1,19200,2,999ms,0,0,0,0,0,0\r\n", 0, {0, 3, 2, 999, {}}},
        ReadCase{"1.5s", "T\r\n0,COM1,19200,2,1.5s,0,0,0,0,0,0\r\n", 0, {0, 3, 2, 1500, {}}},
        ReadCase{"2.3s", "T\r\n0,COM1,19200,2,2.3s,0,0,0,0,0,0\r\n", 0, {0, 3, 2, 2300, {}}},
        ReadCase{"COM3", "T\r\n0,COM3,9600,5,500ms\r\n", 0, {2, 2, 5, 500, {}}},
        ReadCase{"COM0", "T\r\n0,COM0,4800,2,2\r\n", 0, {0, 1, 2, 2000, {}}},
        ReadCase{"unknown baud", "T\r\n4,COM2,115200,2,100ms\r\n", 0, {1, 3, 2, 100, {}}},
        ReadCase{"options",
                 "T\r\n0,COM1,38400,2,500ms,1,2,3,-4,5,6,7\r\n",
                 0,
                 {0, 4, 2, 500, {1, 2, 3, -4, 5, 6}}},
        ReadCase{"one line", "0,COM4,2400,1,20.0s\n", 0, {3, 0, 1, 20000, {}}},
        ReadCase{"LF and blanks", "T\n 0, COM2, 4800, 3, 250ms, 9\n", 0, {1, 1, 3, 250, {9, 0, 0, 0, 0, 0}}},
        ReadCase{"empty", "", 0, kDefaults}));

// From one second up, a time-out of whole tenths is written in seconds with one decimal, so 1500
// becomes 1.5s. Where that would lose digits, as with 1550, and below one second, milliseconds are
// written.
TEST_F(LinkSettingsFile, WritesTheTimeOutSoThatItReadsBackEqual) {
    struct Case {
        int timeOut;
        const char* text;
    } const cases[] = {{999, "999ms"},   {1500, "1.5s"}, {1550, "1550ms"}, {2000, "2.0s"},
                       {20000, "20.0s"}, {100, "100ms"}, {0, "0ms"},       {12345, "12345ms"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeOut);
        SPrdSup_Data sup{0, 0, 4, 2, c.timeOut, {}};
        ASSERT_EQ(srvPrd_SetOnc_Wt(&sup), 0);
        EXPECT_EQ(folder.read("KORV.SET"),
                  "Inverter link settings\r\n0,COM1,38400,2," + std::string(c.text) + ",0,0,0,0,0,0\r\n");
        EXPECT_EQ(read().nTimeOut, c.timeOut);
    }
}

TEST_F(LinkSettingsFile, WritingKeepsTheFirstFourOptionsOfTheFile) {
    folder.write("KORV.SET", "T\r\n0,COM1,19200,2,500ms,1,2,3,4,5,6\r\n");
    // Values out of range are replaced on writing: model kind 9 becomes 0, port 299 becomes COM1
    // and baud index 7 becomes 38400. Of the options only the last two, 14 and 15, reach the file.
    const SPrdSup_Data sup{9, 299, 7, 3, 800, {10, 11, 12, 13, 14, 15}};
    ASSERT_EQ(srvPrd_SetOnc_Wt(&sup), 0);
    EXPECT_EQ(folder.read("KORV.SET"), "Inverter link settings\r\n0,COM1,38400,3,800ms,1,2,3,4,14,15\r\n");

    const SPrdSup_Data negative{5, -1, 2, 2, 500, {}};
    ASSERT_EQ(srvPrd_SetOnc_Wt(&negative), 0);
    EXPECT_EQ(folder.read("KORV.SET"), "Inverter link settings\r\n5,COM1,9600,2,500ms,1,2,3,4,0,0\r\n");
    EXPECT_EQ(srvPrd_SetOnc_Wt(nullptr), SRVPRD_ERR_GENERAL);
}

TEST_F(LinkSettingsFile, AFailedWriteLeavesTheOldFileWhole) {
    // A folder in the settings file's place cannot be replaced.
    std::filesystem::create_directories(folder / "KORV.SET" / "inner");
    // The inner folder keeps KORV.SET from being empty, so finding it afterwards also shows that
    // nothing was cleared away to make room.
    const SPrdSup_Data sup{0, 0, 4, 2, 500, {}};
    EXPECT_EQ(srvPrd_SetOnc_Wt(&sup), SRVPRD_ERR_WRITE);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "KORV.SET" / "inner"));
}

TEST_F(LinkSettingsFile, ModelKindIsRecordedAndTheFileStillReadsAsSettings) {
    folder.write("KORV.SET", "T\r\n0,COM3,9600,4,1.5s,1,2,3,4,5,6\r\n");
    // Only the model kind changes in the settings line; the time-out keeps its text 1.5s, while
    // the title line is replaced by the writer's own.
    ASSERT_EQ(srvPrd_SetKisyu_Wt(3), 0);
    EXPECT_EQ(folder.read("KORV.SET"), "Inverter link settings\r\n3,COM3,9600,4,1.5s,1,2,3,4,5,6\r\n");
    const SPrdSup_Data sup = read();
    EXPECT_EQ(sup.nComPort, 2);
    EXPECT_EQ(sup.nTimeOut, 1500);
    EXPECT_EQ(sup.nOption[5], 6);
    ASSERT_EQ(srvPrd_SetKisyu_Wt(21), 0);
    // The title has 22 characters and its line end 2, so offset 24 is the model kind field; 21 is
    // recorded as 0.
    EXPECT_EQ(folder.read("KORV.SET").substr(24, 2), "0,");
}

TEST_F(LinkSettingsFile, LinkNamesAndInstallsTheSettingsFile) {
    char lnk[SRVPRD_PATH_SIZE] = {};
    ASSERT_EQ(srvPrd_SupLnk_Init(lnk), 0);
    const std::string own = (folder / "KORV.SET").string();
    EXPECT_EQ(std::string(lnk), own);

    // The very settings file is already installed.
    folder.write("KORV.SET", "T\r\n0,COM2,9600,2,500ms\r\n");
    char installed[SRVPRD_PATH_SIZE] = {};
    EXPECT_EQ(srvPrd_SupLnk_Open(own.c_str(), installed), 0);
    EXPECT_EQ(std::string(installed), own);
    EXPECT_EQ(read().nComPort, 1);

    // Another settings file is copied over it, with CR LF line ends.
    const auto other = folder.write("site/Other.set", "T\n0,COM5,2400,2,700ms\n");
    EXPECT_EQ(srvPrd_SupLnk_Open(other.c_str(), installed), 0);
    // The link names the chosen file, not the copy, although later reads take their values from
    // KORV.SET.
    EXPECT_EQ(std::string(installed), other.string());
    EXPECT_EQ(folder.read("KORV.SET"), "T\r\n0,COM5,2400,2,700ms\r\n");

    // A missing one fails, but is still taken as the link.
    const std::string missing = (folder / "none.SET").string();
    EXPECT_EQ(srvPrd_SupLnk_Open(missing.c_str(), installed), SRVPRD_ERR_FILE);
    EXPECT_EQ(std::string(installed), missing);

    // Another kind of file is refused and the link stays.
    const auto fpc = folder.write("p.FPC", "INVERTER,K4100, 1\r\n");
    EXPECT_EQ(srvPrd_SupLnk_Open(fpc.c_str(), installed), SRVPRD_ERR_KIND);
    // A missing file of another kind gives the file error too, but unlike none.SET it does not
    // become the link.
    EXPECT_EQ(srvPrd_SupLnk_Open((folder / "q.FPC").c_str(), installed), SRVPRD_ERR_FILE);
    EXPECT_EQ(std::string(installed), missing);
    EXPECT_EQ(srvPrd_SupLnk_Open(nullptr, installed), SRVPRD_ERR_GENERAL);
}

TEST_F(LinkSettingsFile, SetCopyInstallsSettingsAndTheDisplayTables) {
    folder.write("FNC_HN2.CSV", "fnc\n");
    folder.write("SYP_VEL.TBL", "vel\n");
    const auto src = folder.write("new.SET", "T\r\n0,COM2,9600,2,500ms\r\n");
    ASSERT_EQ(srvPrd_Set_Copy(src.c_str()), 0);
    EXPECT_EQ(read().nComPort, 1);
    EXPECT_EQ(folder.read("SDP_DSP.TBL"), "fnc\r\n");
    EXPECT_EQ(folder.read("SYP_DSP.TBL"), "vel\r\n");
    // Without a source the installed KORV.SET stays and the call still succeeds.
    EXPECT_EQ(srvPrd_Set_Copy(nullptr), 0);

    // A missing source of a display table fails the call even though the settings file is there.
    std::filesystem::remove(folder / "SYP_VEL.TBL");
    EXPECT_EQ(srvPrd_Set_Copy(nullptr), SRVPRD_ERR_FILE);
    std::filesystem::remove(folder / "KORV.SET");
    EXPECT_EQ(srvPrd_Set_Copy(""), SRVPRD_ERR_FILE);
}

TEST(ShippedLinkSettings, HaveATimeOutASerialLineCanMeet) {
    testsupport::ProgramFolder folder;
    folder.copyShipped("KORV.SET");
    SPrdSup_Data sup{};
    ASSERT_EQ(srvPrd_Set_Rd(&sup), 0);
    EXPECT_EQ(kestrom::baudRateText(sup.nBaudRate), "38400");
    EXPECT_GE(sup.nTimeOut, 500);
    EXPECT_EQ(sup.nComPort, 0);
}

// An index outside the list gives the same text as index 4. Reading differs: an unknown rate in a
// file becomes index 3.
TEST(BaudRateText, NamesEveryIndex) {
    EXPECT_EQ(kestrom::baudRateText(0), "2400");
    EXPECT_EQ(kestrom::baudRateText(3), "19200");
    EXPECT_EQ(kestrom::baudRateText(4), "38400");
    EXPECT_EQ(kestrom::baudRateText(7), "38400");
    EXPECT_EQ(kestrom::baudRateText(-1), "38400");
}

} // namespace
