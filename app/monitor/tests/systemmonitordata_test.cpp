/*
 * Runs CDSystemMonitorData over a scripted drive, from the settings keys to the codes it requests
 * and on to the texts it shows. TevraINV.ini sends the English edition to model.ini, which each
 * test fills before it calls LoadSettings. ReadAll then takes the type word M23 in an exchange of
 * its own and requests the item codes in blocks. Tests that only look at texts skip the read and
 * put the series and the item values in by hand.
 */
#include "fakedriveaccess.h"
#include "monitor/sheet/systemmonitordata.h"
#include "testsupport/languagescope.h"
#include "testsupport/tempfolder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using drovane::CDSystemMonitorData;
using drovane::SystemReadOutcome;

constexpr std::uint8_t kGroupM = 8;
// The drive's own group number. The settings write this group as 16, so Main_Ver=16.01 is served
// by group 15, code 1.
constexpr std::uint8_t kGroupW = 15;

// Every built-in item on its own code W01..W33, with extra keys after them.
std::string allCodes(const std::string& extra = {}) {
    // LoadSettings accepts 33; a smaller declared count makes it fail, as the last test shows.
    std::string text = "NumOfFunc=33\r\n";
    for (int i = 0; i < CDSystemMonitorData::kItems; ++i) {
        const std::string n = std::to_string(i + 1);
        // Codes below ten take a leading zero: i = 8 gives 16.09, i = 9 gives 16.10.
        text += std::string(CDSystemMonitorData::keyName(i)) + "=16." + (i < 9 ? "0" : "") + n + "\r\n";
    }
    return text + extra;
}

class SystemMonitorData : public ::testing::Test {
protected:
    SystemMonitorData() { folder_.write("TevraINV.ini", "[INIFILE]\r\nIniFile0_ENG=model.ini\r\n"); }
    void settings(const std::string& keys) { folder_.write("model.ini", "[SystemMonitor]\r\n" + keys); }
    // Word of item i on its code W(i+1).
    void itemWord(drovane::SystemItem item, std::uint16_t word) { drive_.setWord(kGroupW, item + 1, word); }

    testsupport::ProgramFolder folder_;
    testsupport::LanguageScope english_{"ENG"};
    monitortest::FakeDriveAccess drive_;
};

// The top digit of M23 is the series: 0x2001 is 2, 0x4003 is 4, 0x5004 is 5. Blocks hold at most
// eight codes, and the code (97, 250) leads the request for each drive. With every item enabled
// that is 33 + 1 = 34 codes, or 8+8+8+8+2; the default enable keys leave 22 + 1 = 23, or 8+8+7;
// series 5 gets the leading code alone.
TEST_F(SystemMonitorData, RequestsFollowTheEnableKeysOfDrivesOfSeries2And4) {
    struct Case {
        const char* name;
        std::string extra;
        std::uint16_t typeWord;
        std::vector<int> blocks;
    };
    std::string everyItem;
    for (int i = 0; i < CDSystemMonitorData::kItems; ++i) {
        everyItem += std::string(CDSystemMonitorData::keyName(i)) + "_Enable=1\r\n";
    }
    const std::vector<Case> cases{
        {"defaults", "", 0x2001, {8, 8, 7}},
        {"every item", everyItem, 0x4003, {8, 8, 8, 8, 2}},
        {"another series", everyItem, 0x5004, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new drive for each case, because monitorBlocks gathers the blocks of the drive's whole
        // life.
        monitortest::FakeDriveAccess drive;
        settings(allCodes(c.extra));
        drive.setWord(kGroupM, 23, c.typeWord);
        CDSystemMonitorData data(drive, 3);
        ASSERT_TRUE(data.LoadSettings());
        ASSERT_EQ(data.ReadAll(5), SystemReadOutcome::Read);
        EXPECT_EQ(drive.monitorBlocks(), c.blocks);
        EXPECT_EQ(data.codeList().front(), (drovane::WireCode{97, 250}));
    }
}

// Items left out of the request must not shift the others. The request holds the leading code,
// Main_Ver and Running_Cnt, hence the size 3, and the 77 of code 27 has to land on Running_Cnt
// although items between the two were passed over. Versions are padded to four digits (123 shows
// as 0123), counts are not.
TEST_F(SystemMonitorData, AnItemWithoutACodeIsNotRequestedAndTheValuesFollowTheRequest) {
    settings("NumOfFunc=33\r\nMain_Ver=16.01\r\nCtrlpad_Ver=\r\nDrive_Time=4.12\r\nRunning_Cnt=16.27\r\n");
    drive_.setWord(kGroupM, 23, 0x2004);
    drive_.setWord(kGroupW, 1, 123);
    drive_.setWord(kGroupW, 27, 77);
    CDSystemMonitorData data(drive_, 3);
    ASSERT_TRUE(data.LoadSettings());
    data.setItemValue(drovane::kDriveTime, 9); // kept: not read
    ASSERT_EQ(data.ReadAll(5), SystemReadOutcome::Read);
    EXPECT_EQ(data.codeList().size(), 3u);
    EXPECT_EQ(data.ValueText(drovane::kMainVer), "0123");
    EXPECT_EQ(data.ValueText(drovane::kRunningCnt), "77");
    EXPECT_EQ(data.itemValue(drovane::kDriveTime), 9);
}

// The model code is put together from the type word, the type code and the capacity. In format 28
// the capacity word is a code: with type code 0, 10 shows as 11, and 39 has no text, so the number
// drops out of K4500-4TG. In the format 1 case the word 150 shows as 150. 8193 and 16387 are
// 0x2001 and 0x4003.
TEST_F(SystemMonitorData, ModelCodes) {
    struct Case {
        std::uint16_t type;
        std::uint16_t typeCode;
        int format;
        std::uint16_t capacity;
        int u97;
        const char* code;
    };
    for (const Case& c :
         {Case{8193, 0x12, 28, 9, 0, "K4500C-4T11G"}, Case{16387, 0x11, 28, 8, 0, "K4200-2T5.5G"},
          Case{0x2002, 0x10, 28, 39, 0, "K4500-4TG"}, Case{0x2004, 0, 28, 10, 0, "K4500-4T11G"},
          Case{0x7005, 0, 28, 10, 0, "K11G"}, Case{0x2001, 0, 1, 150, 2, "K4500-4T150G"}}) {
        SCOPED_TRACE(c.code);
        settings("NumOfFunc=33\r\nCapacity_Type_Format=" + std::to_string(c.format) + "\r\n");
        CDSystemMonitorData data(drive_, 3);
        ASSERT_TRUE(data.LoadSettings());
        // No read runs here, so the series that would follow from M23 is given directly.
        data.setSeries(2);
        data.setU97(c.u97);
        data.setItemValue(drovane::kInvTypeType, c.type);
        data.setItemValue(drovane::kTypeCode, c.typeCode);
        data.setItemValue(drovane::kCapacityType, c.capacity);
        EXPECT_EQ(data.ValueText(drovane::kCapacityType), c.code);
    }
}

// An item with a list shows the name at its value: 2 gives OptCard1_ItemList_Name2. Without a list
// the number itself shows, as for kOptCard2, and a list that lacks the name shows nothing.
TEST_F(SystemMonitorData, ValueTexts) {
    settings("NumOfFunc=33\r\nOptCard1_ItemList=1\r\nOptCard1_ItemList_Name2=Fieldbus\r\nMode_Enable=1\r\n"
             "Mode_ItemList=1\r\n");
    CDSystemMonitorData data(drive_, 3);
    ASSERT_TRUE(data.LoadSettings());
    data.setSeries(4);
    data.setItemValue(drovane::kTypeCode, 42);
    data.setItemValue(drovane::kOptCard1, 2);
    data.setItemValue(drovane::kOptCard2, 2);
    data.setItemValue(drovane::kMode, 3);
    data.setItemValue(drovane::kMaxCurrent, 1234);
    EXPECT_EQ(data.ValueText(drovane::kTypeCode), "0x2A");
    EXPECT_EQ(data.ValueText(drovane::kOptCard1), "Fieldbus");
    EXPECT_EQ(data.ValueText(drovane::kOptCard2), "2");
    EXPECT_EQ(data.ValueText(drovane::kMode), "") << "a name the section lacks";
    EXPECT_EQ(data.ValueText(drovane::kMaxCurrent), "123.4") << "attribute 3";
    data.setSeries(3);
    EXPECT_EQ(data.ValueText(drovane::kTypeCode), "") << "another series shows nothing";
}

TEST_F(SystemMonitorData, FailuresAndTheDeclaredCount) {
    settings(allCodes());
    CDSystemMonitorData data(drive_, 3);
    ASSERT_TRUE(data.LoadSettings());
    EXPECT_EQ(data.ReadAll(5), SystemReadOutcome::Failed) << "the drive lacks M23";
    drive_.setWord(kGroupM, 23, 0x2001);
    drive_.shortNextMonitor();
    EXPECT_EQ(data.ReadAll(5), SystemReadOutcome::ShortBlock);
    // The queued results are used in order: the 0 lets the M23 exchange pass, so the -5 meets the
    // first block.
    drive_.failNext(0); // M23
    drive_.failNext(-5);
    EXPECT_EQ(data.ReadAll(5), SystemReadOutcome::Failed) << "a block";

    settings("NumOfFunc=5\r\n");
    EXPECT_FALSE(data.LoadSettings());
    settings("");
    EXPECT_FALSE(data.LoadSettings()) << "the default count is 32";
}

} // namespace
