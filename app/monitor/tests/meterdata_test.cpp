/*
 * These tests take CMeterData from its [DataMonitor] settings to the texts of twelve slots.
 * LoadSettings fills the item table and the four stored choices, ReadValues asks the simulated
 * drive for N03 and the items the slots name, and slotText formats what came back. SaveChoices
 * writes the choices to the model file, where a newly loaded object finds them again.
 */
#include "fakedriveaccess.h"
#include "monitor/sheet/meterdata.h"
#include "testsupport/languagescope.h"
#include "testsupport/tempfolder.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using drovane::CMeterData;
using drovane::MeterReadOutcome;
using drovane::WireCode;

// The items written 16.01, 16.02 and so on are asked for in this group as numbers 1, 2 and so on.
// N03 is asked for in the group below without being an item.
constexpr std::uint8_t kGroupW = 15;
constexpr std::uint8_t kGroupN = 251;
// Slot i shows item i. The tests that need another choice change a copy.
constexpr std::array<int, 12> kSlots{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

// count items on W01..Wn, of attribute 5, with the keys of changed in place of theirs.
std::string items(int count, const std::map<std::string, std::string>& changed = {}) {
    // A map lets an entry of changed replace the key it names instead of adding a second line for
    // it. It also sorts by text, so No10 is written before No2; the loader has to find its keys by
    // name, not by position.
    std::map<std::string, std::string> keys{{"NumOfItem", std::to_string(count)}};
    for (int i = 1; i <= count; ++i) {
        const std::string n = std::to_string(i);
        // The leading zero gives the two digits a code needs after the point: item 3 is 16.03.
        keys["No" + n] = std::string("16.") + (i < 10 ? "0" : "") + n;
        keys["No" + n + "_Name"] = "Item " + n;
    }
    for (const auto& [key, value] : changed) {
        keys[key] = value;
    }
    std::string text;
    for (const auto& [key, value] : keys) {
        text += key + "=" + value + "\r\n";
    }
    return text;
}

class MeterData : public ::testing::Test {
protected:
    MeterData() { folder_.write("TevraINV.ini", "[INIFILE]\r\nIniFile0_ENG=model.ini\r\n"); }
    void settings(const std::string& keys) { folder_.write("model.ini", "[DataMonitor]\r\n" + keys); }
    // Each call reads the model file again into a new object, so a test must write its settings
    // first, and can use a second call to see what was saved.
    std::unique_ptr<CMeterData> loaded() {
        auto data = std::make_unique<CMeterData>(drive_, 3);
        data->LoadSettings();
        return data;
    }

    testsupport::ProgramFolder folder_;
    testsupport::LanguageScope english_{"ENG"};
    monitortest::FakeDriveAccess drive_;
};

TEST_F(MeterData, SettingsWithTheirDefaultsAndCuts) {
    settings("Elapse=0\r\nNumOfItem=2\r\nNo1=15.09\r\nNo1_Name=" + std::string(100, 'T') +
             "\r\nNo1_Unit=r/min/long\r\nNo2=\r\nCurSelectCmbItemMon3=4\r\n");
    CMeterData data(drive_, 3);
    data.LoadSettings();
    const auto& s = data.settings();
    EXPECT_EQ(s.period, 1000) << "a period of 0 takes the default";
    ASSERT_EQ(s.items.size(), 2u);
    EXPECT_EQ(s.items[0].code, "M09");
    // The title keeps 79 of its 100 characters and the unit nine of its ten. The attribute is 5
    // because No1_Format is missing.
    EXPECT_EQ(s.items[0].title.size(), 79u);
    EXPECT_EQ(s.items[0].unit, "r/min/lon");
    EXPECT_EQ(s.items[0].attribute, 5);
    // An empty code does not remove the item: it keeps its place in the table, without a wire
    // code.
    EXPECT_FALSE(s.items[1].wire);
    // The key counts from one and the array from zero, so Mon3 fills index 2. The value 4 lies
    // beyond the two items and is still kept as stored; the range matters only when the slots are
    // read.
    EXPECT_EQ(s.chosen, (std::array<int, 4>{0, 0, 4, 0}));

    // The second load uses the same object, so it also shows that a refused table leaves none of
    // the earlier two items behind.
    settings("NumOfItem=5000\r\n");
    data.LoadSettings();
    EXPECT_TRUE(data.settings().tableFailed);
    EXPECT_TRUE(data.settings().items.empty());
}

TEST_F(MeterData, ReadsN03AndTheTwelveSlotsInBlocksOfTenAndThree) {
    settings(items(12));
    for (int i = 1; i <= 12; ++i) {
        drive_.setWord(kGroupW, i, static_cast<std::uint16_t>(100 * i));
    }
    drive_.setWord(kGroupN, 3, 600);
    auto data = loaded();
    ASSERT_EQ(data->ReadValues(5, kSlots), MeterReadOutcome::Read);
    // N03 comes first, ahead of the twelve items. That makes 13 codes, one block of ten and one of
    // three.
    std::vector<WireCode> expected{{3, kGroupN}};
    for (int i = 1; i <= 12; ++i) {
        expected.push_back({static_cast<std::uint8_t>(i), kGroupW});
    }
    EXPECT_EQ(data->codeList(), expected);
    EXPECT_EQ(drive_.monitorBlocks(), (std::vector<int>{10, 3}));
    // Attribute 5 shows the word divided by 100, right-aligned to eight characters: 100 becomes
    // 1.00 and 1200 becomes 12.00.
    EXPECT_EQ(data->slotText(0), "    1.00");
    EXPECT_EQ(data->slotText(11), "   12.00");
}

TEST_F(MeterData, AttributesThatScaleWithN03TakeTheN03OfTheSameRequest) {
    settings(items(9, {{"No1_Format", "22"}, {"No2_Format", "37"}, {"No3_Format", "1"}}));
    drive_.setWord(kGroupW, 1, 1234);
    drive_.setWord(kGroupW, 2, 1234);
    drive_.setWord(kGroupW, 3, 1234);
    // The word 1234 stays the same and only N03 changes. At 600 attributes 22 and 37 show 12.34
    // and at 601 they show 123.40, while attribute 1 shows 1234.00 both times.
    for (const auto& [n03, scaled] : {std::pair{600, "   12.34"}, std::pair{601, "  123.40"}}) {
        drive_.setWord(kGroupN, 3, static_cast<std::uint16_t>(n03));
        auto data = loaded();
        ASSERT_EQ(data->ReadValues(5, kSlots), MeterReadOutcome::Read);
        EXPECT_EQ(data->slotText(0), scaled) << "n03 " << n03;
        EXPECT_EQ(data->slotText(1), scaled) << "n03 " << n03;
        EXPECT_EQ(data->slotText(2), " 1234.00");
    }
}

TEST_F(MeterData, SlotsOutsideTheTableOrWithoutACodeAreNotAskedFor) {
    settings(items(9, {{"No2", ""}, {"No3", "4.12"}, {"No4", "87.01"}}));
    auto data = loaded();
    // Slot 9 asks for item 17, slot 10 for -1 and slot 11 keeps item 11, all outside a table of
    // nine.
    std::array<int, 12> chosen = kSlots;
    chosen[9] = 9 + 8; // a stored choice beyond the table
    chosen[10] = -1;
    ASSERT_EQ(data->ReadValues(5, chosen), MeterReadOutcome::Read);
    // n03, items 0, 4..8 (slots 1..8 and the chosen item 8); items 1..3 and the slots beyond are not.
    EXPECT_EQ(data->codeList().size(), 1u + 6u);
    for (const int slot : {1, 2, 3, 9, 10, 11}) {
        EXPECT_EQ(data->slotText(slot), "---") << "slot " << slot;
    }
    // A slot that was read and holds zero shows a number, which keeps it apart from the dashes of
    // a slot that was not asked for.
    EXPECT_EQ(data->slotText(4), "    0.00");
}

TEST_F(MeterData, AFailedOrShortBlockEndsTheRead) {
    settings(items(12));
    auto data = loaded();
    drive_.failNext(-5);
    EXPECT_EQ(data->ReadValues(5, kSlots), MeterReadOutcome::Failed);
    drive_.shortNextMonitor();
    EXPECT_EQ(data->ReadValues(5, kSlots), MeterReadOutcome::ShortBlock);
    // The list holds the one short block: the refused request before it was not recorded, and the
    // remaining three codes were not asked for after it.
    EXPECT_EQ(drive_.monitorBlocks(), (std::vector<int>{10})) << "the short block ends the read";
}

TEST_F(MeterData, ChoicesAreWrittenToTheirModelKind) {
    settings(items(12));
    auto data = loaded();
    // The index counts from zero, so this is the third choice, stored as CurSelectCmbItemMon3.
    data->setChosen(2, 3);
    data->SaveChoices();
    auto again = loaded();
    EXPECT_EQ(again->settings().chosen, (std::array<int, 4>{0, 0, 3, 0}));
}

} // namespace
