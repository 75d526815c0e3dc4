/*
 * Checks rules that turn texts, code values and selections into chooser state: which groups are
 * chosen, which list entry is selected, which controls are enabled and which words go back into a
 * set of codes. The rules are free functions, so each test builds its input in memory, calls the
 * rule and compares the outcome. Several tests run a table of cases, with a trace that names the
 * failing one. Where a rule needs a set of codes, the set lives on the heap and belongs to the
 * test alone.
 */
#include "params/chooser/chooserrules.h"

#include <array>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace drovane;

// A set of codes named by names, every code in use.
std::unique_ptr<SPrdPara_Data> setOf(const std::vector<std::string>& names) {
    auto set = std::make_unique<SPrdPara_Data>();
    // The count has to match the records filled below, and a name's place in the list is its place
    // in stFunc, which lets the tests address a code by position.
    set->nFuncCount = static_cast<int>(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        SPrdFnc_Data& rec = set->stFunc[i];
        std::strcpy(rec.szName, names[i].c_str());
        // One-based: the record at position 0 gets 1.
        rec.nIndex = static_cast<int>(i + 1);
        rec.wDispFlags = 1;
    }
    return set;
}

// Bit n of the mask chooses group n. "5" has bits 0 and 2, so groups 0 and 2 join the groups 1 and
// 13 chosen before. 0xFFF ends at bit 11, so group 12 stays out and group 13 is there only because
// it was chosen already. An empty text counts as 0xFFF.
TEST(ChooserRules, OptionMaskChoosesGroupsAndNeverClearsOne) {
    struct Case {
        const char* text;
        unsigned long mask;
        std::vector<int> chosen; // of 14 counted groups, groups 1 and 13 chosen before
    };
    const Case cases[] = {
        {"", 0xFFF, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13}},
        {"1", 0x1, {0, 1, 13}},
        {"5", 0x5, {0, 1, 2, 13}},
        {" FFF ", 0xFFF, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(chooserOptionMask(c.text), c.mask);
        auto set = std::make_unique<SPrdPara_Data>();
        std::array<int, kChooserGroupCount> flags{};
        // Flags and set start out equal, because the loop below expects them to agree for each
        // group.
        flags[1] = flags[13] = 1;
        set->nGroupOption[1] = set->nGroupOption[13] = 1;
        applyChooserMask(*set, flags, 14, chooserOptionMask(c.text));
        std::vector<int> chosen;
        for (int i = 0; i < kChooserGroupCount; ++i) {
            EXPECT_EQ(set->nGroupOption[i], flags[static_cast<std::size_t>(i)]) << i;
            if (flags[static_cast<std::size_t>(i)] != 0) {
                chosen.push_back(i);
            }
        }
        EXPECT_EQ(chosen, c.chosen);
    }
}

TEST(ChooserRules, ConnectionListSelectsTheRowOrFallsBack) {
    struct Case {
        const char* what;
        std::vector<int> rows;
        int selectedRow;
        // Zero-based position in rows, not a row number: row 3 of {1, 3, 7} is entry 1. An empty
        // list gives -1 whether or not a row is selected.
        int entry;
    };
    const Case cases[] = {
        {"the selected row", {1, 3, 7}, 3, 1},
        {"no row selected: the last listed", {1, 3, 7}, 0, 2},
        {"a selected row not listed: entry 0", {1, 3, 7}, 2, 0},
        {"an empty list", {}, 3, -1},
        {"an empty list without selection", {}, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(chooserSelectedEntry(c.rows, c.selectedRow), c.entry);
    }
}

TEST(ChooserRules, EachChoiceEnablesItsControls) {
    struct Case {
        ChooserChoice choice;
        int target;
        ChooserControls controls;
    };
    const Case cases[] = {
        {ChooserChoice::New, 0, {true, true, false, false, true}},
        {ChooserChoice::New, 2, {true, true, false, false, true}},
        {ChooserChoice::Open, 0, {false, false, false, false, false}},
        {ChooserChoice::Read, 0, {false, false, true, true, false}},
        {ChooserChoice::Read, 1, {false, false, true, true, false}},
        {ChooserChoice::Read, 2, {false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        // Choice and target in one number: the targets stay below 10, so the last digit is the
        // target.
        SCOPED_TRACE(static_cast<int>(c.choice) * 10 + c.target);
        EXPECT_EQ(chooserControlsOf(c.choice, c.target), c.controls);
    }
}

// Series 3 and 6 have a file prefix of their own; other numbers, -1 included, fall back to the
// common fnc_ pattern.
TEST(ChooserRules, TemplateFilterNamesTheSeries) {
    EXPECT_EQ(templateFilter("Templates", 3), "Templates|K4500*.csv||");
    EXPECT_EQ(templateFilter("Templates", 6), "Templates|K6300*.csv||");
    EXPECT_EQ(templateFilter("Templates", 7), "Templates|fnc_*.csv||");
    EXPECT_EQ(templateFilter("Templates", -1), "Templates|fnc_*.csv||");
}

// The limit counts empty fields too: with 2, "200V,,400V" is read as "200V" and an empty field, so
// "400V" is never reached. With -1 there is no limit.
TEST(ChooserRules, ListFieldsSkipEmptyOnesAndStopAtTheLineEnd) {
    struct Case {
        const char* text;
        int max;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"200V,,400V", -1, {"200V", "400V"}},
        {"200V,,400V", 2, {"200V"}},
        {"0.4,0.75,1.5\r\n", -1, {"0.4", "0.75", "1.5"}},
        {"", -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(listFields(c.text, c.max), c.fields);
    }
}

TEST(ChooserRules, Q50VariantShiftsTheCapacityList) {
    struct Case {
        const char* what;
        bool hasQ50;
        double q50;
        int shift;
    };
    const Case cases[] = {{"no q50", false, 0, 0},
                          {"low nibble 2", true, 0x12, 1},
                          {"low nibble 0", true, 0x10, 0},
                          {"3", true, 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto set = setOf(c.hasQ50 ? std::vector<std::string>{"u96", "q50"} : std::vector<std::string>{"u96"});
        // q50 is the second name, hence record 1. Without q50 that record lies past nFuncCount and
        // must not matter.
        set->stFunc[1].dValue = c.q50;
        EXPECT_EQ(capacityShiftOf(*set), c.shift);
    }
    // The index is the position less the shift: 3 - 1 = 2, while 0 - 1 falls before the list and
    // gives no value.
    EXPECT_EQ(capacityIndexAt(3, 1), 2);
    EXPECT_EQ(capacityIndexAt(0, 1), std::nullopt) << "the position before the shift stands for no capacity";
    EXPECT_EQ(capacityIndexAt(0, 0), 0);
}

TEST(ChooserRules, VoltageAndInitialSetWordsOfU96) {
    // The voltage class replaces the lowest hex digit and leaves the others alone.
    EXPECT_EQ(u96WithVoltageClass(0x2013, 4), 0x2014);
    EXPECT_EQ(u96WithVoltageClass(0x201F, 0), 0x2010);
    // The initial set goes into the second hex digit as its number plus one: 0 gives 1, and 5
    // gives 6.
    EXPECT_EQ(u96WithInitialSet(0x2033, 0), 0x2013);
    EXPECT_EQ(u96WithInitialSet(0x2003, 5), 0x2063);
    // Each triple is class, list size and expected position. Class 3 of 3 gives 2, one less than
    // the class; class 0, a class beyond the list and an empty list all give 0.
    const std::array<std::array<int, 3>, 5> positions = {
        {{0, 3, 0}, {1, 3, 0}, {3, 3, 2}, {4, 3, 0}, {2, 0, 0}}};
    for (const auto& [voltClass, size, position] : positions) {
        EXPECT_EQ(voltagePositionOf(voltClass, size), position) << voltClass << " of " << size;
    }
}

// One store changes four fields of the record, so value, previous value, reference and default
// agree afterwards. A code that the set lacks is refused with false, and reading it gives nullopt.
TEST(ChooserRules, CodeWordsGoToValueDefaultAndHistory) {
    auto set = setOf({"u96", "u98"});
    EXPECT_TRUE(storeCodeWord(*set, "u98", 7));
    const SPrdFnc_Data& rec = set->stFunc[1];
    const std::array<double, 4> stored = {rec.dValue, rec.dPrevValue, rec.dRefValue, rec.dDefault};
    EXPECT_EQ(stored, (std::array<double, 4>{7, 7, 7, 7}));
    EXPECT_FALSE(storeCodeWord(*set, "q50", 1));
    EXPECT_EQ(codeValue(*set, "u98"), 7);
    EXPECT_EQ(codeValue(*set, "q50"), std::nullopt);
}

} // namespace
