// Scaling a source's values between engineering units, percent of full scale and transfer words.
#include "trace/scope/scopecommon.h"
#include "tracefixture.h"

#include <gtest/gtest.h>

namespace {

using namespace drovane;

// One row of the test catalogue. max2 is the second upper end, which formats 22 and 37 use at a
// scaling above 600; for the other formats it stays 0.
struct Source {
    int format;
    float min;
    float max;
    float max2;
    bool isSigned;
};

// Index i of the records is source i of this list.
constexpr Source kSources[] = {
    {4, -100.0f, 100.0f, 0.0f, true},       // 0 signed
    {5, 0.0f, 200.0f, 0.0f, false},         // 1 unsigned
    {5, 100.0f, 200.0f, 0.0f, false},       // 2 unsigned with a lower end
    {37, 0.0f, 50.0f, 500.0f, false},       // 3 scaled and dual-range
    {5, 10.0f, 10.0f, 0.0f, false},         // 4 no range
    {4, 0.0f, 0.5f, 0.0f, true},            // 5 a range the whole-number cast makes zero
    {22, 0.0f, 50.0f, 500.0f, false},       // 6 dual-range only
    {5, 0.0f, 10.0f, 0.0f, false},          // 7 unsigned, small
    {5, 0.0f, 40000.0f, 0.0f, false},       // 8 an upper end beyond 16 bits
    {22, -50.0f, 50.0f, 500.0f, true},      // 9 signed, its format reads the word unsigned
    {37, -1800.0f, 1800.0f, 1800.0f, true}, // 10 signed, a mantissa word
};

class ScopeScaling : public ::testing::Test {
protected:
    // Only the first eleven records are filled. The rest stay zero from the initialiser of
    // records_, and the tests use such positions (40, 49) as places without a source.
    ScopeScaling() {
        for (std::size_t i = 0; i < std::size(kSources); ++i) {
            TraceAnalogSource& r = records_[i];
            r.byIndex = static_cast<std::uint8_t>(i);
            r.nDataFormat = static_cast<std::uint16_t>(kSources[i].format);
            r.fMinValue = kSources[i].min;
            r.fMaxValue = kSources[i].max;
            r.fMaxValue2 = kSources[i].max2;
            r.nSign = kSources[i].isSigned ? 1 : 0;
            // Unit number 2 is the one whose text the tests expect as "Hz".
            r.nUnitNo = 2;
            r.nValid = 1;
        }
    }

    // Puts the same scaling value in all four slots, so a result depends on the slot only when the
    // slot number is out of range.
    [[nodiscard]] TraceRequest scaledBy(double scaling) const {
        TraceRequest request;
        request.maxValues = {scaling, scaling, scaling, scaling};
        return request;
    }

    tracetest::TraceLanguage language_;
    AnalogSourceRecords records_{};
    const CScopeCommon scope_;
};

// The last two arguments, 7 and 9, are the percentages handed back at the lower and upper end.
// They differ from -100 and 100 on purpose of the check: a computed percentage can't be mistaken
// for them.
TEST_F(ScopeScaling, ValueToPercent) {
    struct Case {
        const char* name;
        int index;
        double scaling;
        double value;
        bool useOverride;
        double overrideMax;
        int percent;
    };
    // Signed sources map their range onto -100 to 100: with the override, (150 + 100) / 300 * 200
    // - 100 is 66.7, rounded to 67. Unsigned ones divide the value by the width without
    // subtracting the lower end, so 150 in 100 to 200 gives 150. Format 37 changes to its second
    // upper end above 600 (25 of 500 is 5), while format 22 stays with the first here. A width
    // that is zero, also after the cast to a whole number, gives 0 and no division.
    const Case cases[] = {
        {"signed half", 0, 50, 50.0, false, 0, 50},
        {"signed negative half", 0, 50, -50.0, false, 0, -50},
        {"at the lower end", 0, 50, -100.0, false, 0, 7},
        {"at the upper end", 0, 50, 100.0, false, 0, 9},
        {"signed against an override", 0, 50, 150.0, true, 200.0, 67},
        {"unsigned", 1, 50, 50.0, false, 0, 25},
        {"unsigned at its lower end", 1, 50, 0.0, false, 0, 7},
        {"unsigned ignores the lower end", 2, 50, 150.0, false, 0, 150},
        {"format 37 at 600", 3, 600, 25.0, false, 0, 50},
        {"format 37 at 601", 3, 601, 25.0, false, 0, 5},
        {"format 22 keeps its upper end", 6, 601, 25.0, false, 0, 50},
        {"no range", 4, 50, 5.0, false, 0, 0},
        {"a range cast to zero", 5, 50, 0.25, false, 0, 0},
        {"an override of no range", 1, 50, 50.0, true, 0.0, 0},
        {"index beyond the records", 50, 50, 5.0, false, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scope_.ValueToPercent(&records_, scaledBy(c.scaling), 0, c.value, c.index, c.useOverride,
                                        c.overrideMax, 7, 9),
                  c.percent)
            << c.name;
    }
    // There are four scaling values, so slot 4 is the first one out of range.
    EXPECT_EQ(scope_.ValueToPercent(&records_, scaledBy(50), 4, 50.0, 0, false, 0, 7, 9), 0) << "slot 4";
    EXPECT_EQ(scope_.ValueToPercent(nullptr, scaledBy(50), 0, 50.0, 0, false, 0, 7, 9), 0) << "no catalogue";
}

// The opposite direction. A percentage equal to lowEnd or highEnd stands for the end of the range
// itself, and an override replaces the upper end.
TEST_F(ScopeScaling, PercentToValue) {
    struct Case {
        const char* name;
        int index;
        double scaling;
        bool useOverride;
        double overrideMax;
        int lowEnd;
        int highEnd;
        int percent;
        double value;
    };
    // Unsigned results lose their fraction: 33 % of 10 is 3.3 and comes back as 3.0. Unlike in
    // ValueToPercent, format 22 changes to its second upper end above 600 just as format 37 does,
    // so 100 % is 500 for both. The range of 0 to 0.5 is cast to zero and gives 0.0.
    const Case cases[] = {
        {"signed half", 0, 50, false, 1, 0, 0, 50, 50.0},
        {"signed below zero", 0, 50, false, 1, 0, 0, -40, -40.0},
        {"the lower end", 0, 50, false, 1, -100, 0, -100, -100.0},
        {"the upper end", 0, 50, false, 1, 0, 100, 100, 100.0},
        {"the upper end overridden", 0, 50, true, 250, 0, 100, 100, 250.0},
        {"unsigned", 1, 50, false, 1, 0, 0, 33, 66.0},
        {"unsigned truncates", 7, 50, false, 1, 0, 0, 33, 3.0},
        {"unsigned at zero", 1, 50, false, 1, 0, 0, 0, 0.0},
        {"format 37 above 600", 3, 601, false, 1, 0, 100, 100, 500.0},
        {"format 22 above 600", 6, 601, false, 1, 0, 100, 100, 500.0},
        {"format 37 at 600", 3, 600, false, 1, 0, 100, 100, 50.0},
        {"a range cast to zero", 5, 50, false, 1, 0, 0, 50, 0.0},
    };
    for (const auto& c : cases) {
        const ScaledLevel level =
            scope_.PercentToValue(&records_, scaledBy(c.scaling), 1, c.index, c.useOverride, c.overrideMax,
                                  c.lowEnd, c.highEnd, c.percent);
        EXPECT_DOUBLE_EQ(level.value, c.value) << c.name;
    }
    // 33 % of 200 Hz is 66 Hz. Format 5 has two decimals, so the transfer word is 6600 and the
    // text "66.00".
    const ScaledLevel level = scope_.PercentToValue(&records_, scaledBy(50), 1, 1, false, 1, 0, 0, 33);
    EXPECT_EQ(level.word, 6600);
    EXPECT_EQ(level.text, "66.00");
    EXPECT_EQ(level.unit, "Hz");
    EXPECT_EQ(scope_.PercentToValue(&records_, scaledBy(50), 4, 1, false, 1, 0, 0, 33).text, "") << "slot 4";
}

// A signed source lists 21 levels, from 100 % down to -100 % in steps of 10, with zero at entry
// 10. An unsigned one lists ten, from 100 % to 10 %, without zero.
TEST_F(ScopeScaling, LevelListsSelectTheirFirstEntryAndHandBackItsWord) {
    ComboItems combo;
    const ScaledLevel first = scope_.FillLevelCombo(combo, &records_, scaledBy(50), 0, 0);
    ASSERT_EQ(combo.texts.size(), 21u);
    EXPECT_EQ(combo.texts.front(), "100.0");
    EXPECT_EQ(combo.texts[10], "0.0");
    EXPECT_EQ(combo.texts.back(), "-100.0");
    // Keys hold the word as unsigned 16 bits: 65536 - 1000 is 64536, or 0xFC18.
    EXPECT_EQ(combo.keys.back(), 0xFC18) << "-1000 as a transfer word";
    EXPECT_EQ(combo.selected, 0);
    EXPECT_EQ(first.word, 1000) << "the word of the entry shown, not of the last one";
    EXPECT_EQ(CScopeCommon::ComboNumber(combo, false), 100);

    // The same combo is filled again without clearing it first, so the exact list also proves that
    // the 21 old entries are gone.
    scope_.FillLevelCombo(combo, &records_, scaledBy(50), 0, 1);
    EXPECT_EQ(combo.texts, (std::vector<std::string>{"200.00", "180.00", "160.00", "140.00", "120.00",
                                                     "100.00", "80.00", "60.00", "40.00", "20.00"}));
    // Record 49 is one of the zero-filled ones: the list ends up empty and nothing is selected,
    // instead of the old entries remaining.
    scope_.FillLevelCombo(combo, &records_, scaledBy(50), 0, 49);
    EXPECT_TRUE(combo.texts.empty());
    EXPECT_EQ(combo.selected, -1);
}

TEST_F(ScopeScaling, LevelTextTakesTheUpperEndAsAWholeNumberOf32Bits) {
    struct Case {
        int percent;
        int position;
        std::string number;
        std::string unit;
    };
    // Half of 40000 is 20000, which fails if the upper end is first squeezed into 16 signed bits.
    // The text has no decimals, so 33 % of 200 reads "66".
    const Case cases[] = {{50, 8, "20000", "Hz"},
                          {-50, 8, "-20000", "Hz"},
                          {33, 1, "66", "Hz"},
                          {50, 40, "50", "Hz"}}; // no source there: the record of index 0
    for (const auto& c : cases) {
        const LevelText text = scope_.FormatLevelText(&records_, c.percent, c.position);
        EXPECT_EQ(text.number, c.number) << c.percent << " at " << c.position;
        EXPECT_EQ(text.unit, c.unit);
    }
}

// A signed source's value below zero keeps its sign in its text, whether its data format reads the word
// signed (4) or unsigned (22, 37); the spin steps below zero as above it.
TEST_F(ScopeScaling, ASignedSourceKeepsItsSignWhateverItsFormat) {
    struct Case {
        const char* name;
        int index;
        double scaling;
        double value;
        const char* text;
    };
    // The number of decimals follows the scaling and the size of the value: format 22 goes from
    // two to one above 600, and format 37 at 1500 shows -900.0 but -1500. A value that rounds to
    // zero loses its minus sign in the text, while level.value keeps -0.001.
    const Case cases[] = {
        {"format 22", 9, 50, -15.0, "-15.00"},
        {"format 22 above zero", 9, 50, 15.0, "15.00"},
        {"format 22 at its lower end", 9, 50, -50.0, "-50.00"},
        {"format 22 in tenths", 9, 601, -15.0, "-15.0"},
        {"format 22 rounded to zero", 9, 50, -0.001, "0.00"},
        {"format 37", 10, 1500, -900.0, "-900.0"},
        {"format 37 in whole numbers", 10, 1500, -1500.0, "-1500"},
        {"format 4 signs its word itself", 0, 50, -15.0, "-15.0"},
    };
    for (const auto& c : cases) {
        const ScaledLevel level = scope_.ValueToText(&records_, scaledBy(c.scaling), 0, c.index, c.value);
        EXPECT_EQ(level.text, c.text) << c.name;
        EXPECT_DOUBLE_EQ(level.value, c.value) << c.name;
    }
    // Two decimals make -15.0 the number -1500, and 65536 - 1500 is 64036, or 0xFA24.
    EXPECT_EQ(scope_.ValueToText(&records_, scaledBy(50), 0, 9, -15.0).word, 0xFA24) << "-1500 as a word";
    // -30 % of the overriding upper end 50 is -15, so the sign has to survive the way from a
    // percentage too.
    EXPECT_EQ(scope_.PercentToValue(&records_, scaledBy(50), 0, 9, true, 50.0, -100, 100, -30).text,
              "-15.00");
    EXPECT_DOUBLE_EQ(scope_.GetValueStep(&records_, scaledBy(1500), 0, 10, -1500.0, false),
                     scope_.GetValueStep(&records_, scaledBy(1500), 0, 10, 1500.0, false));

    ComboItems combo;
    scope_.FillLevelCombo(combo, &records_, scaledBy(50), 0, 9);
    ASSERT_EQ(combo.texts.size(), 21u);
    // Entry 10 is zero, so entry 11 is -10 % of 50, the first level that needs a sign.
    EXPECT_EQ(combo.texts[11], "-5.00");
    EXPECT_EQ(combo.texts.back(), "-50.00");
}

TEST_F(ScopeScaling, StepsAndSmallHelpers) {
    // With true the step is the last decimal shown, 0.01 for format 5. Without a catalogue the
    // step falls back to 1.0, or to 2.0 with false.
    EXPECT_DOUBLE_EQ(scope_.GetValueStep(&records_, scaledBy(50), 0, 1, 50.0, true), 0.01);
    EXPECT_DOUBLE_EQ(scope_.GetValueStep(nullptr, scaledBy(50), 0, 1, 50.0, true), 1.0);
    EXPECT_DOUBLE_EQ(scope_.GetValueStep(nullptr, scaledBy(50), 0, 1, 50.0, false), 2.0);

    ComboItems combo;
    combo.add("0x1A2B", 0);
    combo.add(" 50.00", 0);
    // Adding entries doesn't select one, and without a selection the number is 0.
    EXPECT_EQ(CScopeCommon::ComboNumber(combo, true), 0) << "nothing selected";
    combo.selected = 0;
    // The flag chooses hexadecimal reading, with the 0x prefix accepted. The decimal reading below
    // skips the leading blank and drops the fraction.
    EXPECT_EQ(CScopeCommon::ComboNumber(combo, true), 0x1A2B);
    combo.selected = 1;
    EXPECT_EQ(CScopeCommon::ComboNumber(combo, false), 50);

    // 0x0103 has the low byte 3 and gives index 2, so numbers count from 1. A low byte of 0 gives
    // 0, not -1.
    EXPECT_EQ(CScopeCommon::BlockIndex(0x0103), 2);
    EXPECT_EQ(CScopeCommon::BlockIndex(0x0100), 0);
    // Bit 1 is the one worth 2: set in 2 (binary 10), clear in 5 (binary 101).
    EXPECT_EQ(CScopeCommon::IsBit1Set(2), 1);
    EXPECT_EQ(CScopeCommon::IsBit1Set(5), 0);
    EXPECT_EQ(CScopeCommon::AcceptTrigValue(-5), 1);
}

} // namespace
