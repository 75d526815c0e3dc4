/*
 * These tests drive CIOMonitorData through a settings file and a simulated drive. Each writes the
 * [MIOMonitorItem] keys, and drive words where it needs them, before it constructs the object,
 * because the object has its counts, captions and names without a separate load call. ReadAll then
 * collects the codes of the rows, asks for them in blocks and fills the rows, and the assertions
 * compare the code list, the row states and the names found for the assignment words.
 */
#include "fakedriveaccess.h"
#include "monitor/sheet/iomonitordata.h"
#include "testsupport/languagescope.h"
#include "testsupport/tempfolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using drovane::CIOMonitorData;
using drovane::IOReadOutcome;
using drovane::WireCode;

// Group numbers as they stand in a WireCode: a code written 15.53 becomes {53, 8} and one written
// 01.98 becomes {98, 1}.
constexpr std::uint8_t kGroupM = 8;
constexpr std::uint8_t kGroupE = 1;

// The model settings of kind 3 in a program folder, English edition.
class IOMonitorData : public ::testing::Test {
protected:
    // TevraINV.ini only points to the model file. The ENG suffix of the key has to match the
    // language scope held below, or model.ini would not be the file named.
    IOMonitorData() { folder_.write("TevraINV.ini", "[INIFILE]\r\nIniFile0_ENG=model.ini\r\n"); }
    void settings(const std::string& keys) { folder_.write("model.ini", "[MIOMonitorItem]\r\n" + keys); }

    // The constructor body writes to the folder after all three members exist. They are destroyed
    // in reverse order, so the language scope ends before the folder goes.
    testsupport::ProgramFolder folder_;
    testsupport::LanguageScope english_{"ENG"};
    monitortest::FakeDriveAccess drive_;
};

TEST_F(IOMonitorData, SharedStateWordIsReadOnceAndEachLampFollowsItsBit) {
    // All three inputs look at 15.53 and differ only in the bit. FuncEnableTypeMI3=0 switches off
    // the function of the third, so its 01.01 must not be read although it is a valid code.
    settings("MIControls=3\r\nMOControls=1\r\n"
             "ViewMI1=15.53\r\nViewBitMI1=0\r\nFuncMI1=01.98\r\nCaptionMI1=FWD\r\n"
             "ViewMI2=15.53\r\nViewBitMI2=1\r\nFuncMI2=01.99\r\nCaptionMI2=REV\r\n"
             "ViewMI3=15.53\r\nViewBitMI3=2\r\nFuncEnableTypeMI3=0\r\nFuncMI3=01.01\r\n"
             "ViewMO1=15.15\r\nViewBitMO1=0\r\nFuncMO1=01.27\r\nCaptionMO1=30\r\n"
             "MIValName3=Multi-step 3\r\nMIValName98=Run forward\r\nMIValName99=Run reverse\r\n"
             "MOValName0=Running\r\nMOValName31=Alarm\r\n");
    drive_.setWord(kGroupM, 23, 0x4500);
    // Bits 0 and 2 are set and bit 1 is clear, so the first and third lamps are on and the second
    // is off.
    drive_.setWord(kGroupM, 53, 0b101);
    drive_.setWord(kGroupE, 98, 98);
    // A word of 1000 or more carries the close logic as well as the key: 1003 gives closeLogic 1
    // and key 3, while the 98 above gives closeLogic 0 and key 98.
    drive_.setWord(kGroupE, 99, 1003);
    drive_.setWord(kGroupM, 15, 0);
    drive_.setWord(kGroupE, 27, 1007); // (1007 + 24) & 0x7F = 7: a key the table lacks

    CIOMonitorData data(drive_);
    ASSERT_EQ(data.ReadAll(5, {}), IOReadOutcome::Read);
    // The codes follow the rows, view before function, and a code already listed is not added
    // again. 53 therefore appears once for three inputs, and M23 is not part of the list.
    EXPECT_EQ(
        data.codeList(),
        (std::vector<WireCode>{{53, kGroupM}, {98, kGroupE}, {99, kGroupE}, {15, kGroupM}, {27, kGroupE}}));
    struct Expected {
        int row;
        int bit;
        int functionPresent;
        int close;
        const char* name;
    };
    // Row 11 is the first output even though only three inputs are configured: the outputs have a
    // fixed place after the eleven input rows.
    for (const Expected& e : {Expected{0, 1, 1, 0, "Run forward"}, Expected{1, 0, 1, 1, "Multi-step 3"},
                              Expected{2, 1, 0, 0, ""}, Expected{11, 0, 1, 1, ""}}) {
        const auto& row = data.rows()[static_cast<std::size_t>(e.row)];
        const bool outputs = e.row >= CIOMonitorData::kInputRows;
        EXPECT_EQ(row.viewPresent, 1) << e.row;
        EXPECT_EQ(row.bitState, e.bit) << e.row;
        EXPECT_EQ(row.functionPresent, e.functionPresent) << e.row;
        EXPECT_EQ(row.closeLogic, e.close) << e.row;
        // Row 2 has no function, so there is no assignment word to look up and the expected name
        // is empty. Row 11 does have one, but its key 7 finds no name, which gives an empty text
        // too.
        const std::string name =
            row.functionPresent != 0
                ? data.GetValueName(outputs, CIOMonitorData::valueKey(data.functionWord(e.row)))
                : std::string();
        EXPECT_EQ(name, e.name) << e.row;
    }
    EXPECT_EQ(data.rows()[0].caption, "FWD");
    EXPECT_EQ(data.rows()[3].viewPresent, 0) << "rows beyond MIControls stay empty";
}

TEST_F(IOMonitorData, AssignmentWordsGiveTheirKeyAndLogic) {
    struct Case {
        std::uint16_t word;
        int key;
    };
    // From 1003 up the key is (word + 24) & 0x7F, where 24 lifts 1000 to 1024, a multiple of 128.
    // So 1003 gives 1027 & 127 = 3, 1127 gives 127, and 1128 wraps to 0. 999 comes back unchanged;
    // the same mask would have made it 127.
    for (const Case& c : {Case{3, 3}, Case{1003, 3}, Case{1127, 127}, Case{1128, 0}, Case{999, 999}}) {
        EXPECT_EQ(CIOMonitorData::valueKey(c.word), c.key) << c.word;
    }
}

TEST_F(IOMonitorData, CodesNotOfTheDisplayFormOrWithoutAWireGroupAreNotRead) {
    struct Case {
        const char* text;
        bool read;
    };
    // The accepted texts have two digits on each side of the point. 4.12 is short of one, 87, 92
    // and 99 have the right form but no wire group, and the remaining texts fail on the part after
    // the point or are empty.
    for (const Case& c : {Case{"15.53", true}, Case{"01.20", true}, Case{"4.12", false}, Case{"87.05", false},
                          Case{"92.12", false}, Case{"99.05", false}, Case{"15.", false},
                          Case{"15.5x", false}, Case{"15.300", false}, Case{"", false}}) {
        EXPECT_EQ(drovane::wireCodeOfNumber(c.text).has_value(), c.read) << c.text;
    }
    // Both codes of the first row are refused. That leaves the row without view and function but
    // does not fail the read, which goes on with the one code of the second row.
    settings("MIControls=2\r\nMOControls=0\r\nViewMI1=87.05\r\nFuncMI1=4.12\r\nViewMI2=15.53\r\n"
             "FuncEnableTypeMI2=0\r\n");
    drive_.setWord(kGroupM, 23, 1);
    drive_.setWord(kGroupM, 53, 1);
    CIOMonitorData data(drive_);
    ASSERT_EQ(data.ReadAll(5, {}), IOReadOutcome::Read);
    EXPECT_EQ(data.codeList(), (std::vector<WireCode>{{53, kGroupM}}));
    EXPECT_EQ(data.rows()[0].viewPresent, 0);
    EXPECT_EQ(data.rows()[0].functionPresent, 0);
}

TEST_F(IOMonitorData, CountsAreClampedAndTextsCutToTheirRoom) {
    struct Case {
        const char* keys;
        int inputs;
        int outputs;
    };
    // Missing counts take the full eleven inputs and six outputs, smaller ones are kept, and
    // larger ones are cut: 20 becomes 11 and 9 becomes 6.
    for (const Case& c : {Case{"", 11, 6}, Case{"MIControls=5\r\nMOControls=2\r\n", 5, 2},
                          Case{"MIControls=20\r\nMOControls=9\r\n", 11, 6}}) {
        settings(c.keys);
        const CIOMonitorData data(drive_);
        EXPECT_EQ(data.inputCount(), c.inputs) << c.keys;
        EXPECT_EQ(data.GetControlCount(false), c.inputs) << c.keys;
        EXPECT_EQ(data.GetControlCount(true), c.outputs) << c.keys;
    }
    const std::string longName(100, 'n');
    settings("MIControls=1\r\nCaptionMI1=Terminal caption that is long\r\nMIValName0=" + longName +
             "\r\nMOValName0=" + longName + "\r\n");
    const CIOMonitorData data(drive_);
    // Captions keep 19 characters, input names 79 and output names 59, each one less than a round
    // 20, 80 and 60. The two name tables differ in room, so the same 100-character name comes back
    // at two lengths.
    EXPECT_EQ(data.rows()[0].caption, "Terminal caption th");
    EXPECT_EQ(data.GetValueName(false, 0).size(), 79U);
    EXPECT_EQ(data.GetValueName(true, 0).size(), 59U);
}

TEST_F(IOMonitorData, ValueNamesSkipEmptyKeysAndStopAtTheirCapacity) {
    // The empty name of key 0 takes no place in the table, and the gap at keys 2 and 3 does not
    // end the search. Keys 1 and 4 fill the two places that MINumVal allows, so key 5 is dropped.
    settings("MINumVal=2\r\nMIValName0=\r\nMIValName1=One\r\nMIValName4=Four\r\nMIValName5=Five\r\n");
    const CIOMonitorData data(drive_);
    EXPECT_EQ(data.GetValueName(false, 1), "One");
    EXPECT_EQ(data.GetValueName(false, 4), "Four");
    EXPECT_EQ(data.GetValueName(false, 5), "") << "the table holds two names";
    EXPECT_EQ(data.GetValueName(false, 0), "");
    EXPECT_EQ(data.GetValueName(true, 1), "");
}

TEST_F(IOMonitorData, ReadsInBlocksOfTenAndReportsFailures) {
    std::string keys = "MIControls=11\r\nMOControls=6\r\n";
    for (int i = 1; i <= 11; ++i) {
        // Adding 10 here and 40 for the outputs keeps every number at two digits and all codes
        // distinct: 11 to 21 and 41 to 46. A repeated code would be listed once and change the
        // block sizes.
        keys += "ViewMI" + std::to_string(i) + "=15." + std::to_string(i + 10) + "\r\nFuncMI" +
                std::to_string(i) + "=01." + std::to_string(i + 10) + "\r\n";
    }
    for (int i = 1; i <= 6; ++i) {
        keys += "ViewMO" + std::to_string(i) + "=15." + std::to_string(i + 40) + "\r\nFuncMO" +
                std::to_string(i) + "=01." + std::to_string(i + 40) + "\r\n";
    }
    settings(keys);
    drive_.setWord(kGroupM, 23, 1);
    {
        CIOMonitorData data(drive_);
        ASSERT_EQ(data.ReadAll(5, {}), IOReadOutcome::Read);
        // Seventeen rows with two codes each make 34 codes, hence three full blocks of ten and one
        // of four. The word M23 is not counted in them.
        EXPECT_EQ(drive_.monitorBlocks(), (std::vector<int>{10, 10, 10, 4}));
    }
    struct Case {
        const char* name;
        std::function<void()> arrange;
        IOReadOutcome outcome;
    };
    // failNext strikes the first request of the read, before any block. The second case expects
    // ShortBlock, so it relies on the first fault being used up by then.
    for (const Case& c :
         {Case{"type word", [this] { drive_.failNext(-14); }, IOReadOutcome::Failed},
          Case{"short block", [this] { drive_.shortNextMonitor(); }, IOReadOutcome::ShortBlock}}) {
        c.arrange();
        CIOMonitorData data(drive_);
        EXPECT_EQ(data.ReadAll(5, {}), c.outcome) << c.name;
    }
    // With no rows there is no code to ask for, and ReadAll reports that as a failure rather than
    // as a successful read of nothing.
    settings("MIControls=0\r\nMOControls=0\r\n");
    CIOMonitorData empty(drive_);
    EXPECT_EQ(empty.ReadAll(5, {}), IOReadOutcome::Failed) << "an empty list";
}

} // namespace
