// The alarm reader and what the alarm page shows of its words, over a scripted drive.
#include "fakedriveaccess.h"
#include "monitor/sheet/alarmdisplay.h"
#include "monitor/sheet/dmbreakdowndata.h"
#include "testsupport/languagescope.h"
#include "testsupport/tempfolder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using drovane::AlarmRange;
using drovane::BlockReadOutcome;
using drovane::CDMBreakDownData;

// The settings number the groups differently from the drive: 15.73 below is read as group 8 number
// 73, 17.20 as group 16 number 20, and 14.06 as group 7 number 6.
constexpr std::uint8_t kM = 8, kX = 16, kS = 7, kU = 250, kN = 251;

// Current alarms M73..M75, reset S06, two items (X20/X60 and X21 with no variant 1), history M16..M18.
const std::string kSettings = "NewAlarm1=15.73\r\nNewAlarm2=15.74\r\nNewAlarm3=15.75\r\n"
                              "AlarmCnt=15.73\r\nAlarmCnt_Mask=FF00\r\nAlarmReset=14.06\r\n"
                              "NumOfItem=2\r\n"
                              "AlDataNo1=Output frequency\r\nAlDataNo1_Format=5\r\nAlDataNo1_Unit=Hz\r\n"
                              "AlDataNo1_Func0=17.20\r\nAlDataNo1_Func1=17.60\r\n"
                              "AlDataNo2=Count\r\nAlDataNo2_Format=41\r\nAlDataNo2_Func0=17.21\r\n"
                              "AlarmHis1=15.16\r\nAlarmHis2=15.17\r\nAlarmHis3=15.18\r\n";

// Gives each test a settings folder and a scripted drive. The reader loads its table when it is
// constructed, so a test that needs other settings writes them first or calls LoadAlarmTable
// afterwards.
class AlarmReader : public ::testing::Test {
protected:
    AlarmReader() {
        // Model kind 2 has a file of its own; every other kind reads the first.
        folder_.write("TevraINV.ini", "[INIFILE]\r\nIniFile0_ENG=first.ini\r\nIniFile1_ENG=second.ini\r\n");
        settings(kSettings);
    }
    // Adds the section heading, so callers pass keys alone.
    void settings(const std::string& keys, const char* file = "first.ini") {
        folder_.write(file, "[AlarmMonitor]\r\n" + keys);
    }

    testsupport::ProgramFolder folder_;
    // Selects the _ENG settings files named above and the English alarm names that the tests
    // compare.
    testsupport::LanguageScope english_{"ENG"};
    monitortest::FakeDriveAccess drive_;
};

TEST_F(AlarmReader, ListsEveryPositionButSendsOnlyConfiguredCodesInBatchesOfTen) {
    struct Case {
        int variant;
        int listCount;
        std::vector<int> blocks;
    };
    // Positions 0 to 7 are two fixed words, five current alarms and the reset code; then come the
    // items, if the variant exists, and ten history places. For variant 0 the first ten positions
    // hold eight configured codes and the next ten hold three. Variants -1 and 4 list no items, so
    // the history starts at 8 and two of its codes move into the first batch.
    for (const Case& c :
         std::vector<Case>{{0, 20, {8, 3}}, {1, 20, {7, 3}}, {-1, 18, {8, 1}}, {4, 18, {8, 1}}}) {
        SCOPED_TRACE(c.variant);
        // A new drive for each case, so that monitorBlocks holds the batches of this read alone.
        monitortest::FakeDriveAccess drive;
        CDMBreakDownData data(drive);
        data.setStation(5);
        data.setVariant(c.variant);
        ASSERT_EQ(data.ReadAll(), BlockReadOutcome::Read);
        EXPECT_EQ(data.listCount(), c.listCount);
        EXPECT_EQ(drive.monitorBlocks(), c.blocks);
        EXPECT_EQ(data.currentIndex(), 2);
        // The count shares its position with current alarm 1, because both settings name 15.73.
        EXPECT_EQ(data.countIndex(), 2);
        EXPECT_EQ(data.itemIndex(), 8);
        EXPECT_EQ(data.historyIndex(), c.listCount - 10);
        EXPECT_FALSE(data.listed(5)) << "current alarm 4 has no code";
        EXPECT_TRUE(data.listed(7)) << "the reset code";
    }
}

TEST_F(AlarmReader, WordsLandAtTheirPositionsAndAFailedOrShortBatchEndsTheRead) {
    drive_.setWord(kU, 96, 0x2004);
    drive_.setWord(kN, 3, 500);
    drive_.setWord(kM, 73, 0x0211);
    drive_.setWord(kS, 6, 0);
    drive_.setWord(kX, 20, 3000);
    drive_.setWord(kM, 18, 9);
    CDMBreakDownData data(drive_);
    data.setVariant(0);
    ASSERT_EQ(data.ReadAll(), BlockReadOutcome::Read);
    EXPECT_EQ(data.word(0), 0x2004);
    EXPECT_EQ(data.word(1), 500);
    EXPECT_EQ(data.word(2), 0x0211);
    EXPECT_EQ(data.word(8), 3000);
    EXPECT_EQ(data.word(data.historyIndex() + 2), 9);
    // Three is the size of the second batch, not the eleven words of the whole read.
    EXPECT_EQ(data.returnedCount(), 3);

    // Affects one request, so the failure scripted next is met by a read that starts afresh.
    drive_.shortNextMonitor();
    EXPECT_EQ(data.ReadAll(), BlockReadOutcome::ShortBlock);
    drive_.failNext(-14);
    EXPECT_EQ(data.ReadAll(), BlockReadOutcome::Failed);
}

TEST_F(AlarmReader, LoadsDefaultsHexMaskAndClampsAndClearsWhatAnotherKindHad) {
    // The mask is in lower case to show that either case of hex is read, and 100 items exceed the
    // limit, so the count is cut to kMaxItems.
    settings("AlarmReset=14.06\r\nAlarmCnt_Mask=ff00\r\nNumOfItem=100\r\nAlarmCnt_Shift=4\r\n");
    settings("NumOfItem=0\r\n", "second.ini");
    CDMBreakDownData data(drive_);
    EXPECT_EQ(data.resetCode(), "S06");
    EXPECT_EQ(data.countMask(), 0xFF00);
    EXPECT_EQ(data.countShift(), 4);
    EXPECT_EQ(data.itemCount(), CDMBreakDownData::kMaxItems);

    // The new kind takes effect on the table with the reload, which must also replace each value
    // the first file set by its default.
    data.SetModelKind(2);
    data.LoadAlarmTable();
    EXPECT_EQ(data.resetCode(), "") << "a key the model lacks keeps no code of the model before";
    EXPECT_EQ(data.countMask(), 0);
    EXPECT_EQ(data.countShift(), 8);
    EXPECT_EQ(data.resetBit(), 15);
    EXPECT_EQ(data.initValue(), 1);
    EXPECT_EQ(data.itemCount(), 0);
    EXPECT_EQ(data.currentCodes()[0], "");
}

// What the page shows of the words of one read.
struct DisplayCase {
    const char* name;
    std::uint16_t u96;
    std::uint16_t current1;
    AlarmRange current;
    AlarmRange history;
    std::vector<bool> currentEnabled;
    std::string firstName;
    std::string count;
};

// The words are set by hand after BuildAddressList, which fixes their positions, so no read is
// needed. The first alarm word carries the count in its high byte and the code in its low byte:
// 0x0211 is count 2 and code 17, shown as OH1.
TEST_F(AlarmReader, DisplayFollowsTheSeriesAndTheConfiguredCodes) {
    CDMBreakDownData data(drive_);
    data.setVariant(0);
    data.BuildAddressList();
    const std::vector<DisplayCase> cases{
        {"unknown series keeps 0..0",
         0x3000,
         0x0104,
         {0, 0},
         {0, 0},
         {true, false, false, false, false},
         "OC",
         "1"},
        {"series 1 sub-type 3", 0x1300, 0x0211, {0, 4}, {0, 9}, {true, true, true, false, false}, "OH1", "2"},
        {"series 2", 0x2000, 0x003C, {0, 2}, {0, 2}, {true, true, true, false, false}, "Err", "0"},
        {"series 14", 0xE000, 0xFFFF, {0, 2}, {0, 2}, {true, true, true, false, false}, "Err", "255"},
    };
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.name);
        data.setWord(0, c.u96);
        data.setWord(data.currentIndex(), c.current1);
        const auto shown = drovane::alarmDisplayOf(data, {}, {});
        EXPECT_EQ(shown.current, c.current);
        EXPECT_EQ(shown.history, c.history);
        // A box needs both a place in the series' range and a configured code. Series 1 allows 0
        // to 4, but three codes are configured, so boxes 3 and 4 stay disabled.
        for (std::size_t i = 0; i < c.currentEnabled.size(); ++i) {
            EXPECT_EQ(shown.currentBoxes[i].enabled, c.currentEnabled[i]) << i;
            if (!c.currentEnabled[i]) {
                EXPECT_EQ(shown.currentBoxes[i].text, "") << i;
            }
        }
        EXPECT_EQ(shown.currentBoxes[0].text, c.firstName);
        EXPECT_EQ(shown.count, c.count);
        EXPECT_FALSE(shown.historyBoxes[3].enabled);
    }
    // Series 14 is still set here and gives 0 to 2; the word is then changed to a series without
    // ranges of its own.
    const auto kept = drovane::alarmDisplayOf(data, {0, 2}, {0, 2});
    data.setWord(0, 0x3000);
    EXPECT_EQ(drovane::alarmDisplayOf(data, kept.current, kept.history).current, (AlarmRange{0, 2}))
        << "an unknown series keeps the ranges of the read before";
}

TEST_F(AlarmReader, ItemCellsByFormatEnableAndVariant) {
    settings(kSettings + "AlDataNo2_Enable=31\r\n");
    CDMBreakDownData data(drive_);
    data.setVariant(0);
    data.BuildAddressList();
    data.setWord(data.itemIndex(), 3000);
    // With mask FF00 and shift 8, 0x0502 becomes 5; the low byte is dropped.
    data.setWord(data.itemIndex() + 1, 0x0502);
    auto shown = drovane::alarmDisplayOf(data, {}, {});
    ASSERT_EQ(shown.cells.size(), 2u);
    EXPECT_EQ(shown.cells[0].value, "30.00");
    EXPECT_EQ(shown.cells[0].unit, "Hz");
    EXPECT_EQ(shown.cells[1].value, "0x5") << "format 41 takes the count's mask and shift";

    settings(kSettings + "AlDataNo1_Enable=0\r\n");
    // The changed file has no effect on the existing object until the table is loaded again, and
    // the address list has to be rebuilt for the new variant.
    data.LoadAlarmTable();
    data.setVariant(1);
    data.BuildAddressList();
    shown = drovane::alarmDisplayOf(data, {}, {});
    EXPECT_EQ(shown.cells[0].value, "");
    EXPECT_EQ(shown.cells[0].unit, "") << "enable 0 empties both cells";
    EXPECT_EQ(shown.cells[1].value, "") << "an item without a code of the variant";
}

} // namespace
