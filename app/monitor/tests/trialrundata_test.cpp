// The trial run's drive data: the run-state text of a status word, the read cycle over a scripted
// drive, and the command writes over a drive on a pseudo-terminal.
#include "fakedriveaccess.h"
#include "linktest/drive_line.h"
#include "monitor/alarmmnemonic.h"
#include "monitor/trial/trialrundata.h"
#include "testsupport/languagescope.h"
#include "testsupport/tempfolder.h"

#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

using drovane::CTrialRunData;

constexpr int kStation = 5;
// Group numbers as the drive knows them. The settings number the groups differently: 15.16 there
// is group 8, code 16 (M16), and 14.05 is group 7, code 5 (S05).
constexpr std::uint8_t kGroupM = 8;
constexpr std::uint8_t kGroupS = 7;
constexpr std::uint8_t kGroupN = 251;

// Read as binary, so that the line ends stay as shipped. A file that cannot be opened gives an
// empty text.
std::string shippedText(const std::string& file) {
    std::ifstream in(testsupport::sourceFolder() / "data" / "files" / file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The model settings of kind 3 in a program folder, English edition.
class TrialRunData : public ::testing::Test {
protected:
    // CTrialRunData loads its settings when it is constructed, so a test writes model.ini first
    // and builds the data object after it.
    TrialRunData() { folder_.write("TevraINV.ini", "[INIFILE]\r\nIniFile0_ENG=model.ini\r\n"); }
    void settings(const std::string& trialRun, const std::string& ioItems = "") {
        // Both sections are written each time. The keys passed in must end with a line end, or the
        // next section header would be joined to the last key.
        folder_.write("model.ini", "[TrialRun]\r\n" + trialRun + "[MIOMonitorItem]\r\n" + ioItems);
    }
    void shippedSettings() { folder_.write("model.ini", shippedText("MDL_STD_ENG.INI")); }

    testsupport::ProgramFolder folder_;
    testsupport::LanguageScope english_{"ENG"};
    monitortest::FakeDriveAccess drive_{kStation};
};

// One status word and alarm number with the text expected for them; shipped tells which settings
// the case needs, and withLimits asks for the limit marks after the state.
struct StatusCase {
    const char* name;
    bool shipped;
    std::uint16_t status;
    std::uint8_t alarm;
    bool withLimits;
    const char* text;
};

// With the shipped masks 0x0001 is forward, 0x0200 a trip and 0x0040 the current limit, so 0x0041
// with limits reads FWD IL. A trip wins over the running state: without limits it shows the
// mnemonic of the alarm number (4 is OC), with limits the plain ALM. Without masks in the settings
// each test looks at bit 0, so 0x0001 counts as a trip, and alarm 0 shows as ---.
TEST_F(TrialRunData, RunStatusTextFollowsTheStatusTests) {
    const std::vector<StatusCase> cases{
        {"default masks, bit 0 set: every test matches", false, 0x0001, 0, false, "---"},
        {"default masks with limits", false, 0x0001, 0, true, "ALM IL VL LU TL"},
        {"default masks, bit 0 clear: none matches", false, 0x0000, 0, true, ""},
        {"alarm 4", false, 0xFFFF, 4, false, "OC"},
        {"alarm beyond the table", false, 0x0001, 200, false, "Err"},
        {"shipped: forward", true, 0x0009, 0, false, "FWD"},
        {"shipped: reverse", true, 0x000A, 0, false, "REV"},
        {"shipped: stopped", true, 0x0000, 0, false, "STOP"},
        {"shipped: tripped shows the alarm", true, 0x0200, 4, false, "OC"},
        {"shipped: tripped with limits", true, 0x0200, 4, true, "ALM"},
        {"shipped: current limit while running", true, 0x0041, 0, true, "FWD IL"},
        {"shipped: every limit while stopped", true, 0x0870, 0, true, "STOP IL VL LU TL"},
    };
    // The cases are grouped by settings, because one data object keeps the masks it loaded at
    // construction.
    for (const bool shipped : {false, true}) {
        if (shipped) {
            shippedSettings();
        } else {
            settings("");
        }
        const CTrialRunData data(drive_);
        for (const StatusCase& c : cases) {
            if (c.shipped == shipped) {
                EXPECT_EQ(data.FormatRunStatus(c.status, c.alarm, c.withLimits), c.text) << c.name;
            }
        }
    }
    // 59 is the last alarm with a mnemonic; numbers beyond the table give Err.
    EXPECT_EQ(drovane::alarmMnemonic(59), "dbA");
    EXPECT_EQ(drovane::alarmMnemonic(60), "Err");
}

TEST_F(TrialRunData, TheChineseEditionNamesTheRunStateFromItsLanguageLibrary) {
    shippedSettings();
    const CTrialRunData data(drive_);
    // The language changes after the settings were loaded in English, so the names must be looked
    // up when the text is made and not kept from loading. The alarm mnemonic stays the same in
    // both languages.
    const testsupport::LanguageScope chinese{"CHS"};
    const std::vector<StatusCase> cases{
        {"forward", true, 0x0009, 0, false, "正转"},
        {"reverse", true, 0x000A, 0, false, "反转"},
        {"stopped with every limit", true, 0x0870, 0, true, "停止 限流 限压 欠压 限矩"},
        {"tripped with limits", true, 0x0200, 4, true, "报警"},
        {"tripped: the alarm's mnemonic", true, 0x0200, 4, false, "OC"},
    };
    for (const StatusCase& c : cases) {
        EXPECT_EQ(data.FormatRunStatus(c.status, c.alarm, c.withLimits), c.text) << c.name;
    }
}

// The frequency code decides the unit: S01 is per unit, S05 is in Hz. The operation code and the
// operation function code are both S06.
TEST_F(TrialRunData, ShippedSettingsNameTheCommandCodesOfTheirModel) {
    struct Shipped {
        const char* file;
        const char* frequency;
        const char* runState;
    };
    for (const Shipped f :
         {Shipped{"MDL_STD_ENG.INI", "S05", "Run state"}, Shipped{"MDL_STD.INI", "S05", "运行状态"},
          Shipped{"MDL_FP_ENG.INI", "S01", "Run state"}, Shipped{"MDL_FP.INI", "S01", "运行状态"}}) {
        SCOPED_TRACE(f.file);
        // Each file is stored under the name that the English entry points to, so the Chinese
        // files load the same way and their item names come from the file itself.
        folder_.write("model.ini", shippedText(f.file));
        const CTrialRunData data(drive_);
        const auto& s = data.settings();
        EXPECT_EQ(s.freqCode, f.frequency);
        EXPECT_EQ(s.perUnit(), std::string(f.frequency) == "S01");
        const std::vector<std::string> codes{s.maxFreqCode, s.sourceCode, s.operationCode, s.opeFuncCode,
                                             s.resetCode,   s.alarmCode,  s.statusCode};
        EXPECT_EQ(codes, (std::vector<std::string>{"F03", "H30", "S06", "S06", "S14", "M16", "M14"}));
        for (const auto& item : s.items) {
            // An item whose name gives no wire code could not be requested from the drive.
            EXPECT_TRUE(drovane::wireCodeOfName(item.code)) << item.name;
            EXPECT_FALSE(item.name.empty());
        }
        EXPECT_EQ(s.items[0].code, "M09");
        EXPECT_EQ(s.items[0].unit, "Hz");
        EXPECT_EQ(s.items[15].name, f.runState);
        // The fourth monitor field starts on item 15, the run state.
        EXPECT_EQ(data.monitorSelection(3), 15);
    }
}

// Ope_Para3 is left out on purpose. The keys count from 1 and the items from 0, so Ope_Para4 is
// item 3 and item 2 has no code. The Monitor_Index values are item numbers, so the four fields
// show items 1, 2, 3 and 15.
constexpr const char* kCycleSettings = "Alarm=15.16\r\nMonitor=15.14\r\nFreq_Ins_MaxFunc=00.03\r\n"
                                       "Freq_Ins=14.05\r\nIns_Operation=14.06\r\n"
                                       "Ope_Para1=15.09\r\nOpe_Para2=15.11\r\nOpe_Para4=15.12\r\n"
                                       "Monitor_Index1=1\r\nMonitor_Index2=2\r\nMonitor_Index3=3\r\n"
                                       "Monitor_Index4=15\r\n";

// The words mostly differ from each other, so that a value in the readout tells which code it came
// from; M09 and S05 share 3000.
void fillDrive(monitortest::FakeDriveAccess& drive) {
    drive.setWord(kGroupM, 16, 4);
    drive.setWord(kGroupM, 14, 0x0201);
    drive.setWord(0, 3, 5000);
    drive.setWord(kGroupN, 3, 7);
    drive.setWord(kGroupM, 9, 3000);
    drive.setWord(kGroupM, 11, 123);
    drive.setWord(kGroupM, 12, 400);
    drive.setWord(kGroupS, 5, 3000);
    drive.setWord(kGroupS, 6, 1);
}

// The positions are indexes into values, and -1 stands for no position. Field 2 shows item 2,
// which has no code, and field 4 shows item 15, which is taken from the status word already read;
// both give -1 and add no code. The nine codes left fit into one block.
TEST_F(TrialRunData, CycleKeepsAPositionForEachCodeAndNoneForAnUnconfiguredItem) {
    settings(kCycleSettings);
    fillDrive(drive_);
    CTrialRunData data(drive_);
    data.SetStation(kStation);
    ASSERT_EQ(data.ReadStatus(), 0);
    const drovane::TrialReadout r = data.readout();
    EXPECT_EQ(r.ready, 1);
    // alarm, status, F03, n03, item 0, items 1 and 3 (item 2 has no code, 15 is the status), S05, S06
    EXPECT_EQ(r.values, (std::vector<std::uint16_t>{4, 0x0201, 5000, 7, 3000, 123, 400, 3000, 1}));
    EXPECT_EQ((std::array{r.alarmPos, r.statusPos, r.maxFreqPos, r.group251Pos, r.freqPos, r.operationPos}),
              (std::array{0, 1, 2, 3, 7, 8}));
    EXPECT_EQ(r.monitorPos, (std::array{5, -1, 6, -1}));
    EXPECT_EQ(r.group251, 1);
    EXPECT_EQ(drive_.monitorBlocks(), (std::vector<int>{9}));
}

// The first cycle stops at the missing status code, so only the alarm is read, and the flag is
// raised. The second cycle passes over the gap and reads the rest: the alarm, F03, n03, item 0 and
// the four fields. With no Monitor_Index key these fields all show item 0, which makes five times
// 3000.
TEST_F(TrialRunData, MissingStatusCodeIsReportedOnceAndCutsOnlyTheFirstList) {
    settings("Alarm=15.16\r\nFreq_Ins_MaxFunc=00.03\r\nOpe_Para1=15.09\r\n");
    fillDrive(drive_);
    CTrialRunData data(drive_);
    data.SetStation(kStation);
    bool missing = false;
    ASSERT_EQ(data.ReadStatus(&missing), 0);
    EXPECT_TRUE(missing);
    EXPECT_EQ(data.readout().values, (std::vector<std::uint16_t>{4}));
    ASSERT_EQ(data.ReadStatus(&missing), 0);
    EXPECT_FALSE(missing);
    const auto r = data.readout();
    EXPECT_EQ(r.statusPos, -1);
    EXPECT_EQ(r.values, (std::vector<std::uint16_t>{4, 5000, 7, 3000, 3000, 3000, 3000, 3000}));
}

// Alarm, status, F03, n03, item 0, four times item 1, S05 and S06 make 11 codes, one more than a
// block holds, so the cycle needs a second block with a single code.
TEST_F(TrialRunData, ReadsInBlocksOfTenAndStopsOnAShortBlockOrACloseRequest) {
    // eleven codes: the four monitor fields all show item 1
    settings(std::string(kCycleSettings) + "Monitor_Index2=1\r\nMonitor_Index3=1\r\nMonitor_Index4=1\r\n");
    fillDrive(drive_);
    CTrialRunData data(drive_);
    data.SetStation(kStation);
    // Set by call, so that the count of eleven does not depend on which of the repeated
    // Monitor_Index keys is taken.
    for (int i = 0; i < 4; ++i) {
        data.SetMonitorSelection(i, 1);
    }
    ASSERT_EQ(data.ReadStatus(), 0);
    EXPECT_EQ(drive_.monitorBlocks(), (std::vector<int>{10, 1}));

    // An incomplete cycle returns -1 and withdraws the readout: ready goes back to 0, although the
    // cycle before had set it.
    drive_.shortNextMonitor();
    EXPECT_EQ(data.ReadStatus(), -1);
    EXPECT_EQ(data.readout().ready, 0);

    // The link's own error number is not passed on; the cycle reports -1 for it too.
    drive_.failNext(-14);
    EXPECT_EQ(data.ReadStatus(), -1);

    // A close request during the first block ends the cycle after it, with 0 and nothing more read.
    const std::size_t before = drive_.monitorBlocks().size();
    // The count so far, so that the wait below is for the next exchange and not for one already
    // done.
    const int entered = drive_.exchanges();
    // Held before the cycle starts, so that its first block stays inside the drive until release.
    drive_.hold();
    auto cycle = std::async(std::launch::async, [&data] { return data.ReadStatus(); });
    // The close request has to come while the first block is under way; sent earlier, it could end
    // the cycle before anything was read.
    ASSERT_TRUE(drive_.waitEntered(entered + 1));
    data.RequestClose();
    drive_.release();
    EXPECT_EQ(cycle.get(), 0);
    // Only the block of ten was read; the second block, with the eleventh code, was given up.
    EXPECT_EQ(drive_.monitorBlocks().size(), before + 1);
    EXPECT_EQ(data.readout().ready, 0);
}

// The write runs in a second thread while the cycle is held inside its block. It must queue and
// not reach the drive until that block is done.
TEST_F(TrialRunData, AWriteWaitsForTheBlockInProgress) {
    settings("Alarm=15.16\r\nMonitor=15.14\r\nFreq_Ins_MaxFunc=00.03\r\n", "OpeFunc_MI=14.06\r\n");
    fillDrive(drive_);
    CTrialRunData data(drive_);
    data.SetStation(kStation);
    drive_.hold();
    auto cycle = std::async(std::launch::async, [&data] { return data.ReadStatus(); });
    ASSERT_TRUE(drive_.waitEntered(1));
    auto write = std::async(std::launch::async, [&data] { return data.WriteOperationWord(1); });
    // Goes on only when the write is queued. Without this the check below could pass merely
    // because the second thread had not started.
    while (data.waitingCount() == 0) {
        std::this_thread::yield();
    }
    // -1 means that nothing has been written to the code so far.
    EXPECT_EQ(drive_.written(kGroupS, 6), -1);
    drive_.release();
    EXPECT_EQ(cycle.get(), 0);
    EXPECT_EQ(write.get(), 0);
    EXPECT_EQ(drive_.written(kGroupS, 6), 1);
    // Never two exchanges at the same time on the link, whichever thread asked.
    EXPECT_EQ(drive_.maxOverlap(), 1);
}

// Writes over the real link to a drive on a pseudo-terminal.
class TrialRunWrites : public ::testing::Test {
protected:
    TrialRunWrites() {
        line_.bank().withDrive(line_.station(), [](drivesim::SimulatedDrive& drive) {
            // loadTable replaces the whole table, so the existing codes are copied first and the
            // command codes are added to them.
            std::vector<drivesim::CodeDef> codes(drive.table().codes().begin(), drive.table().codes().end());
            for (const auto& [name, group, number, attribute] : {std::tuple{"S01", kGroupS, 1, 2},
                                                                 {"S05", kGroupS, 5, 5},
                                                                 {"S06", kGroupS, 6, 14},
                                                                 {"S14", kGroupS, 14, 1},
                                                                 {"H30", std::uint8_t{4}, 30, 1}}) {
                // Writable while running as well, so that a command is not refused because the
                // drive runs.
                codes.push_back({name, group, static_cast<std::uint8_t>(number),
                                 drivesim::entryflag::kVisible | drivesim::entryflag::kWritable |
                                     drivesim::entryflag::kWritableWhileRunning,
                                 0, static_cast<std::uint8_t>(attribute), 0, 0xFFFF, 0});
            }
            drive.loadTable(drivesim::CodeTable(std::move(codes)));
        });
        folder_.write("TevraINV.ini", "[INIFILE]\r\nIniFile0_ENG=model.ini\r\n");
    }
    void settings(const std::string& trialRun, const std::string& ioItems = "OpeFunc_MI=14.06\r\n") {
        folder_.write("model.ini", "[TrialRun]\r\n" + trialRun + "[MIOMonitorItem]\r\n" + ioItems);
    }
    // A code the drive lacks reads as 0xDEAD, a word that no test here expects, so the comparison
    // fails visibly.
    std::uint16_t word(int number) { return line_.word(kGroupS, number).value_or(0xDEAD); }

    testsupport::ProgramFolder folder_;
    testsupport::LanguageScope english_{"ENG"};
    // Declared after folder_, which its constructor uses.
    linktest::DriveLine line_{linktest::Line::PseudoTerminal, folder_};
};

// The format key sets the scale of the frequency: format 5 sends two decimals, so 30.0 becomes
// 3000, while format 2 sends the number as it is, so 12000 stays 12000.
TEST_F(TrialRunWrites, EachCommandReachesItsCodeAsTheIntendedWord) {
    settings("Freq_Ins=14.05\r\nFreq_Ins_Format=5\r\nIns_Switch=04.30\r\nReset_Operation=14.14\r\n");
    CTrialRunData data;
    data.SetStation(line_.station());
    EXPECT_EQ(data.WriteOperationWord(2), 0);
    EXPECT_EQ(word(6), 2);
    EXPECT_EQ(data.lastOperationWord(), 2);
    EXPECT_EQ(data.WriteFrequency(30.0), 0);
    EXPECT_EQ(word(5), 3000);
    EXPECT_EQ(data.WriteCommandSource(1), 0);
    EXPECT_EQ(line_.word(4, 30), 1);
    EXPECT_EQ(data.WriteReset(), 0);
    EXPECT_EQ(word(14), 1);

    settings("Freq_Ins=14.01\r\nFreq_Ins_Format=2\r\n");
    // The object keeps the settings from its construction; the rewritten model.ini counts only
    // after ResetData and LoadSettings.
    data.ResetData();
    data.LoadSettings();
    EXPECT_TRUE(data.settings().perUnit());
    EXPECT_EQ(data.WriteFrequency(12000), 0);
    EXPECT_EQ(word(1), 12000);
}

// The request count proves that nothing went out, since the return values alone do not: a command
// without a usable code, or with station 0, returns -1, but the group S writes on connect target 2
// are passed over and return 0.
TEST_F(TrialRunWrites, NothingIsSentForAnUnusableCodeStationZeroOrGroupSOnTheSingleRowLink) {
    settings("Freq_Ins=14.05\r\nFreq_Ins_Format=5\r\nReset_Operation=14.14\r\n", "OpeFunc_MI=7\r\n");
    CTrialRunData data;
    data.SetStation(line_.station());
    const std::size_t before = line_.requests();
    EXPECT_EQ(data.settings().opeFuncCode.size(), 1u);
    // OpeFunc_MI=7 has no group and number, so no wire code can be made from it.
    EXPECT_EQ(data.WriteOperationWord(1), -1);
    EXPECT_EQ(data.WriteCommandSource(1), -1); // not configured
    data.SetConnectTarget(2);
    EXPECT_EQ(data.WriteFrequency(10.0), 0);
    EXPECT_EQ(data.WriteReset(), 0);
    data.SetConnectTarget(0);
    data.SetStation(0);
    EXPECT_EQ(data.WriteFrequency(10.0), -1);
    EXPECT_EQ(line_.requests(), before);
}

} // namespace
