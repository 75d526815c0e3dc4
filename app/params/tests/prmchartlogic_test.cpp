/*
 * The planning behind the chart page is checked here on plain data, without a window. A parameter
 * set is reduced to a list of groups, the groups become a tree of numbered slots, and a record
 * becomes the texts and value colour of its grid row. Slot numbers shift with the count of group
 * entries, so the tree tests work them out from that count. Lookups for comparison lines, custom
 * lists and letter categories have tables of their own.
 */
#include "ids/stringids.h"
#include "params/chart/prmchartlogic.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace drovane;
using namespace drovane::chart;

struct Code {
    const char* name;
    int group;
    int visible;
    short level;
};

// Fields not set here keep what make_unique gave them by value-initialization. The record is taken
// before i is raised, so slot 0 gets index 1.
std::unique_ptr<SPrdPara_Data> setOf(std::initializer_list<Code> codes) {
    auto set = std::make_unique<SPrdPara_Data>();
    int i = 0;
    for (const Code& c : codes) {
        SPrdFnc_Data& rec = set->stFunc[i];
        rec.nIndex = ++i;
        std::strcpy(rec.szName, c.name);
        rec.nGroupCode = c.group;
        rec.bVisible = static_cast<std::uint8_t>(c.visible);
        rec.nAccessLevel = c.level;
        rec.wDispFlags = 1;
        rec.wAttribute = 1;
    }
    set->nFuncCount = i;
    return set;
}

// Resource texts come back as # and their id, so a planned item shows which id it used. The
// separator alone gets real text, since it becomes part of the group labels. It is captured by
// value because the returned function outlives this call.
TreeTexts englishTexts(std::string separator = " - ") {
    return {[separator](std::uint32_t id) {
                return id == kIdsChartGroupSeparator ? separator : "#" + std::to_string(id);
            },
            false};
}

// Slot -> text of the items planned.
std::map<int, std::string> slotsOf(const TreePlan& plan) {
    // Two items in one slot would leave only the later text here, so this map cannot reveal a
    // clash.
    std::map<int, std::string> slotTexts;
    for (const TreeItem& item : plan.items) {
        slotTexts[item.slot] = item.text;
    }
    return slotTexts;
}

// K only in record 1; F of levels 2 then 1; E visible only at its first code; C visible after its first;
// S, M, W, X of level 0 (M hidden after its first); H of level 3 hidden; Z of level 1.
std::unique_ptr<SPrdPara_Data> groupsFixture() {
    return setOf({{"K01", 22, 1, 0},
                  {"F00", 0, 1, 2},
                  {"F01", 0, 1, 1},
                  {"E01", 1, 1, 0},
                  {"E02", 1, 0, 0},
                  {"C01", 2, 0, 0},
                  {"C02", 2, 1, 0},
                  {"S01", 7, 1, 0},
                  {"S02", 7, 1, 0},
                  {"M01", 8, 1, 0},
                  {"M02", 8, 0, 0},
                  {"H01", 4, 0, 3},
                  {"H02", 4, 0, 3},
                  {"W01", 15, 1, 0},
                  {"W02", 15, 1, 0},
                  {"X01", 16, 1, 0},
                  {"X02", 16, 1, 0},
                  {"Z01", 17, 1, 1},
                  {"Z02", 17, 1, 1}});
}

TEST(ChartGroups, OneEntryPerLetterAfterTheFirstRecord) {
    const auto set = groupsFixture();
    const std::vector<SPrmChartGroup> groups = BuildGroupList(*set);
    // Nine letters after K: entries 1..9 between two empty ones.
    ASSERT_EQ(groups.size(), 11u);
    EXPECT_EQ(groups.front().szLetter[0], '\0');
    EXPECT_EQ(groups.back().szLetter[0], '\0');
    struct Expect {
        const char* letter;
        int group;
        int anyVisible;
        short level;
    };
    // K is absent because the first record makes no entry. The visible flag agrees with the last
    // code of a run: E (visible, then hidden) gives 0 and C (hidden, then visible) gives 1. F,
    // with level 2 and then 1, gives 1.
    const Expect expected[] = {{"F", 0, 1, 1},  {"E", 1, 0, 0},  {"C", 2, 1, 0},
                               {"S", 7, 1, 0},  {"M", 8, 0, 0},  {"H", 4, 0, 3},
                               {"W", 15, 1, 0}, {"X", 16, 1, 0}, {"Z", 17, 1, 1}};
    for (std::size_t k = 0; k < std::size(expected); ++k) {
        const SPrmChartGroup& g = groups[k + 1];
        SCOPED_TRACE(expected[k].letter);
        EXPECT_EQ(g.nIndex, static_cast<int>(k + 1));
        EXPECT_STREQ(g.szLetter, expected[k].letter);
        EXPECT_EQ(g.nGroupCode, expected[k].group);
        EXPECT_EQ(g.bAnyVisible, expected[k].anyVisible);
        EXPECT_EQ(g.nAccessLevel, expected[k].level);
    }
}

TEST(ChartGroups, ALaterRunOfALetterTakesItsEntryOver) {
    // F00 is passed over as the first record and F01 opens the entry. F10, coming after E01,
    // replaces the entry's group, visibility and level with 3, 0 and 2, but the entry keeps its
    // place before E.
    const auto set = setOf({{"F00", 0, 1, 0}, {"F01", 0, 1, 0}, {"E01", 1, 1, 0}, {"F10", 3, 0, 2}});
    const std::vector<SPrmChartGroup> groups = BuildGroupList(*set);
    ASSERT_EQ(groups.size(), 4u); // F and E after the blank
    EXPECT_STREQ(groups[1].szLetter, "F");
    EXPECT_EQ(groups[1].nGroupCode, 3);
    EXPECT_EQ(groups[1].bAnyVisible, 0);
    EXPECT_EQ(groups[1].nAccessLevel, 2);
}

TEST(ChartTree, ItemsBySlotForTheModelKind) {
    const auto set = groupsFixture();
    const std::vector<SPrmChartGroup> groups = BuildGroupList(*set);
    struct Case {
        int model;
        std::map<int, std::string> groupItems; // slots 2 .. 12
        std::vector<int> letterItems;          // slots 20 .. 24
    };
    // Entry k of the group list belongs to slot k + 2. Kinds 3 and 6 give group items to C
    // (visible, level 0) and to H (level 3, though hidden), and letter items to S, W and X; M is
    // missing as not visible and Z for its level 1. Kind 7 names the nine groups and has no letter
    // items. The blank entries at slots 2 and 12 get no item.
    const Case cases[] = {
        {3, {{5, "02 - Control Function"}, {8, "04 - Advance"}}, {20, 22, 23}},
        {6, {{5, "02 - Control Function"}, {8, "04 - Advance"}}, {20, 22, 23}},
        {7,
         {{3, "00 - Basic Function"},
          {4, "01 - External Port"},
          {5, "02 - Control Function"},
          {6, "14 - "},
          {7, "15 - "},
          {8, "04 - Advance"},
          {9, "16 - "},
          {10, "17 - "},
          {11, "18 - "}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        const TreePlan plan = planCategoryTree(groups, c.model, englishTexts());
        // n = 11 entries, j = 12.
        EXPECT_EQ(plan.slotCount, 27);
        // With j = 12 the fixed slots lie at j + 1, j + 3, j + 7, j + 13 and j + 14, and the count
        // is j + 15 = 27. The five slots after the letters item stay reserved even when a letter
        // gets no item.
        EXPECT_EQ(plan.differSlot, 13);
        EXPECT_EQ(plan.customSlot, 15);
        EXPECT_EQ(plan.lettersSlot, 19);
        EXPECT_EQ(plan.compareSlot, 25);
        EXPECT_EQ(plan.findSlot, 26);
        std::map<int, std::string> groupItems;
        std::vector<int> letterItems;
        for (const TreeItem& item : plan.items) {
            if (item.slot >= 2 && item.slot <= 12) {
                EXPECT_EQ(item.parent, 1);
                EXPECT_EQ(item.filterKind, kFilterGroup);
                EXPECT_EQ(item.filterArgument, groups[static_cast<std::size_t>(item.slot - 2)].nGroupCode);
                groupItems[item.slot] = item.text;
            }
            if (item.slot >= 20 && item.slot <= 24) {
                EXPECT_EQ(item.parent, 19);
                // The argument is the number that IsLetterCategory takes for the same letter.
                EXPECT_EQ(item.filterArgument, item.slot - 16); // S 4 .. Z 8
                letterItems.push_back(item.slot);
            }
        }
        EXPECT_EQ(groupItems, c.groupItems);
        EXPECT_EQ(letterItems, c.letterItems);
        const std::map<int, std::string> slotTexts = slotsOf(plan);
        // The texts are ids from englishTexts, so the check ties a slot to its resource and not to
        // any wording.
        for (const auto& [slot, text] : std::map<int, std::string>{{0, "#28000"},
                                                                   {1, "#28001"},
                                                                   {13, "#28046"},
                                                                   {14, "#28073"},
                                                                   {15, "#28070"},
                                                                   {16, "#28043"},
                                                                   {18, "#28045"},
                                                                   {19, "#28047"},
                                                                   {25, "#28064"},
                                                                   {26, "#28065"}}) {
            ASSERT_TRUE(slotTexts.contains(slot)) << slot;
            EXPECT_EQ(slotTexts.at(slot), text) << slot;
        }
    }
}

TEST(ChartTree, FiltersOfTheFixedItems) {
    const TreePlan plan = planCategoryTree({}, 3, englishTexts());
    // Without groups: j = 1.
    std::map<int, std::pair<int, int>> filters;
    for (const TreeItem& item : plan.items) {
        filters[item.slot] = {item.filterKind, item.filterArgument};
    }
    // Slots 9 to 13 are reserved for letter items and stay empty here, so the next item after 8 is
    // 14 = j + 13. Slots 4 to 7 share filter kind 2 and differ by argument, from -1 to 2.
    const std::map<int, std::pair<int, int>> expected = {
        {0, {0, 0}}, {1, {9, 0}}, {2, {3, 0}}, {3, {11, 0}}, {4, {2, -1}}, {5, {2, 0}},
        {6, {2, 1}}, {7, {2, 2}}, {8, {4, 0}}, {14, {7, 0}}, {15, {8, 0}}};
    EXPECT_EQ(filters, expected);
}

TEST(ChartTree, FortyGroupsGetTheirSlotsBeyondFifty) {
    // These are 41 letters. The first record makes no entry, so 40 groups and two blanks give 42
    // entries; with j = 43 the slot count is 43 + 15 = 58 and the find slot is 57.
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmno";
    auto set = std::make_unique<SPrdPara_Data>();
    for (std::size_t i = 0; i < letters.size(); ++i) {
        SPrdFnc_Data& rec = set->stFunc[i];
        rec.nIndex = static_cast<int>(i + 1);
        rec.szName[0] = letters[i];
        rec.nGroupCode = static_cast<int>(i);
        // Level 3 earns a group its item for kind 3 although bVisible is not set here, as with H
        // in groupsFixture.
        rec.nAccessLevel = 3;
    }
    set->nFuncCount = static_cast<int>(letters.size());
    const std::vector<SPrmChartGroup> groups = BuildGroupList(*set);
    ASSERT_EQ(groups.size(), 42u);
    const TreePlan plan = planCategoryTree(groups, 3, englishTexts());
    EXPECT_EQ(plan.slotCount, 58);
    EXPECT_EQ(plan.findSlot, 57);
    std::vector<int> itemSlots;
    for (const TreeItem& item : plan.items) {
        EXPECT_LT(item.slot, plan.slotCount);
        EXPECT_LT(item.parent, plan.slotCount);
        itemSlots.push_back(item.slot);
    }
    // Sorting puts equal slots side by side, so adjacent_find reports two items that share one.
    std::sort(itemSlots.begin(), itemSlots.end());
    EXPECT_EQ(std::adjacent_find(itemSlots.begin(), itemSlots.end()), itemSlots.end());
    // 40 group items beside the 2 + 9 fixed items (no letter items: no S, M, W, X or Z group of level 0).
    EXPECT_EQ(plan.items.size(), 51u);
}

TEST(ChartTree, GroupLabelsInBothLanguagesAreCutByCharacters) {
    struct Case {
        char letter;
        const char* separator;
        bool chinese;
        const char* label;
    };
    // A label joins a number, up to four characters of separator and a name. For b the four kept
    // characters 组别名称 take twelve bytes in UTF-8, so a cut counted in bytes would lose some of
    // them. The Chinese names follow a space, which makes two after " - ". q has a number but no
    // name, and x has neither.
    const Case cases[] = {
        {'F', " - ", false, "00 - Basic Function"},
        {'F', "组", true, "00组 基本功能"},
        {'o', " - ", true, "12 -  选配卡功能"},
        {'q', " - ", false, "23 - "},
        {'x', " - ", false, " - "},
        // The second to fifth characters of the letter and separator, whatever their bytes.
        {'b', "组别名称表", true, "06组别名称 电机3参数"},
        {'U', "ab", false, "10abApp Function 3"},
    };
    for (const Case& c : cases) {
        SPrmChartGroup g;
        g.szLetter[0] = c.letter;
        EXPECT_EQ(groupLabel(g, c.separator, c.chinese), c.label) << c.letter << c.separator;
    }
}

TEST(ChartRow, TextsAndValueColour) {
    SPrdFnc_Data rec{};
    std::strcpy(rec.szName, "F07");
    std::strcpy(rec.szTitle, "Acceleration time 1");
    std::strcpy(rec.szHelp, "First line\nsecond line");
    rec.wDispFlags = 1;
    rec.wAttribute = 1;
    rec.dValue = 20;
    rec.dDefault = 10;
    rec.dMin = 0;
    rec.dMax = 3600;
    const std::array<std::string, 2> stop = {"run", "stop"};
    // The mark is * because 20 differs from the default 10. F07 turns into 00.07, the help ends at
    // its line break, bStopOnly picks the text from stop, and the last column is the value in four
    // hexadecimal digits, 20 = 0x14.
    RowTexts t = rowTexts(rec, 60, 0, 0, stop);
    EXPECT_EQ(t[0], "");
    EXPECT_EQ(t[1], "*");
    EXPECT_EQ(t[2], "00.07");
    EXPECT_EQ(t[3], "Acceleration time 1");
    EXPECT_EQ(t[4], "20");
    EXPECT_EQ(t[6], "First line");
    EXPECT_EQ(t[7], "10");
    EXPECT_EQ(t[8], "run");
    EXPECT_EQ(t[9], "0");
    EXPECT_EQ(t[10], "3600");
    EXPECT_EQ(t[11], "0014");

    rec.dDefault = 20;
    rec.bStopOnly = 1;
    t = rowTexts(rec, 60, 0, 0, stop);
    EXPECT_EQ(t[1], " ");
    EXPECT_EQ(t[8], "stop");
    // A letter code is never marked.
    std::strcpy(rec.szName, "M09");
    rec.dDefault = 10;
    EXPECT_EQ(rowTexts(rec, 60, 0, 0, stop)[1], " ");

    struct ColourCase {
        int mark;
        int changed;
        Color colour;
    };
    // A nonzero nTransferMark, negative ones included, wins over bChanged; with mark 0, bChanged
    // chooses between the other two colours.
    for (const ColourCase& c :
         {ColourCase{1, 1, 0xFF00FF}, {-41, 0, 0xFF00FF}, {0, 1, 0x0000FF}, {0, 0, 0xFF0000}}) {
        rec.nTransferMark = c.mark;
        rec.bChanged = c.changed;
        EXPECT_EQ(valueColor(rec), c.colour) << c.mark << " " << c.changed;
    }
}

TEST(ChartCompare, TheOtherSidesValueOfAGridLine) {
    struct Case {
        const char* line;
        bool cell;
        const char* text;
        double value;
    };
    // The cell is the third tab-separated field without its trailing spaces. An empty field is
    // still a cell, with value 0, but a line without tabs has none. A hexadecimal value keeps its
    // low 16 bits: 0X12345 counts as 0x2345, while the text stays whole.
    const Case cases[] = {
        {"F07\t20.00\t12.50  ", true, "12.50", 12.5},
        {"F07\t0x12\t0x1F", true, "0x1F", 31},
        {"F07\t0x12\t0X12345", true, "0X12345", 0x2345},
        {"F07\tOFF\t", true, "", 0},
        {"F07 20.00 12.50", false, "", 0},
    };
    for (const Case& c : cases) {
        const std::optional<CompareCell> cell = compareCell(c.line);
        ASSERT_EQ(cell.has_value(), c.cell) << c.line;
        if (cell) {
            EXPECT_EQ(cell->text, c.text) << c.line;
            EXPECT_DOUBLE_EQ(cell->value, c.value) << c.line;
        }
    }
}

TEST(ChartCustomLists, TheFirstEntryOfACodeDecidesByEitherEditionsName) {
    std::vector<SPrdGrp_Data> table(6);
    auto entry = [&table](std::size_t i, int first, int code, const char* name) {
        table[i].nFirst = first;
        table[i].nSecond = code;
        std::strcpy(table[i].szName, name);
    };
    // Code 3 occurs twice and takes list 0 from this entry, so the name in entry 3 has no effect.
    // Mine matches neither pair of names, and code 5 falls to list 2.
    entry(0, 0, 3, "Custom list 1");
    entry(1, 0, 4, "自定义列表2");
    entry(2, 0, 5, "Mine");
    entry(3, 0, 3, "Custom list 2");
    entry(4, -1, 6, "Custom list 1"); // the end: what follows does not count
    entry(5, 0, 6, "Custom list 1");
    // A pair holds one list's name in both editions, so code 4 with the Chinese name still gives
    // list 1.
    const CustomListNames names{{"Custom list 1", "自定义列表1"}, {"Custom list 2", "自定义列表2"}};
    struct Case {
        int code;
        int list;
    };
    for (const Case& c : {Case{3, 0}, {4, 1}, {5, 2}, {6, -1}, {7, -1}}) {
        EXPECT_EQ(customListOf(table, c.code, names), c.list) << c.code;
    }
}

TEST(ChartLetters, TheFiveLetterCategories) {
    SPrdFnc_Data rec{};
    struct Case {
        const char* name;
        int which;
        bool is;
    };
    // Numbers 4 to 8 ask for S, M, W, X and Z in that order, and 0 asks for any of the five, so
    // Z01 passes and F01 fails. F01 with 9 and an empty name also give false.
    const Case cases[] = {{"S01", 4, true},  {"S01", 5, false}, {"M01", 5, true}, {"W01", 6, true},
                          {"X01", 7, true},  {"Z01", 8, true},  {"Z01", 0, true}, {"F01", 0, false},
                          {"F01", 9, false}, {"", 0, false}};
    for (const Case& c : cases) {
        std::strcpy(rec.szName, c.name);
        EXPECT_EQ(IsLetterCategory(rec, c.which), c.is) << c.name << " " << c.which;
    }
}

} // namespace
