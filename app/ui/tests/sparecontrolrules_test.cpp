// The decisions of the spare list, combo and progress controls: text fitting, the columns' alignment and
// colour, tab stops and the elapsed-time progress.
#include "kestrom/paramset.h"
#include "ui/controls/sparecontrolrules.h"

#include <gtest/gtest.h>

namespace {

using namespace drovane;

// Every character is 10 pixels wide, so that "..." takes 30.
int tenPerCharacter(const QString& text) {
    return static_cast<int>(text.size()) * 10;
}

TEST(SpareControlRules, FitText) {
    const struct {
        const char* text;
        int width;
        const char* shown;
    } cases[] = {
        {"abcdef", 64, "abcdef"},    // 60 + margin 4 fits exactly
        {"abcdef", 63, "ab..."},     // 20 + 30 + 4 = 54 fits, 30 + 30 + 4 = 64 does not
        {"abcdefgh", 74, "abcd..."}, // the longest beginning that fits
        {"abcdef", 10, "a..."},      // one character is always left
        {"", 0, "..."},              // an empty text that does not fit the margin
        {"\xF0\x9F\x98\x80xyz", 45, "\xF0\x9F\x98\x80..."}, // a character outside the basic plane stays whole
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fitText(QString::fromUtf8(c.text), c.width, tenPerCharacter), QString::fromUtf8(c.shown))
            << c.text << " in " << c.width;
    }
}

TEST(SpareControlRules, ColumnAlignment) {
    using enum ColumnAlign;
    const ColumnAlign expected[] = {Left, Center, Left, Right, Left, Right, Center, Center, Left, Left};
    for (int column = 0; column < static_cast<int>(std::size(expected)); ++column) {
        EXPECT_EQ(listColumnAlign(column), expected[column]) << "column " << column;
    }
    EXPECT_EQ(listColumnAlign(-1), Left);
}

TEST(SpareControlRules, ChangedValueInBlue) {
    const struct {
        int changed;
        double value;
        double reference;
        bool selected;
        bool blue;
    } cases[] = {
        {1, 5.0, 4.0, false, true},
        {1, 5.0, 4.0, true, false},  // the selection's colours win
        {1, 4.0, 4.0, false, false}, // changed back to the reference
        {0, 5.0, 4.0, false, false}, // a difference that is not an edit (a fresh read)
    };
    for (const auto& c : cases) {
        SPrdFnc_Data record{};
        record.bChanged = c.changed;
        record.dValue = c.value;
        record.dRefValue = c.reference;
        EXPECT_EQ(listValueInBlue(&record, c.selected), c.blue)
            << c.changed << ' ' << c.value << ' ' << c.selected;
    }
    EXPECT_FALSE(listValueInBlue(nullptr, false)) << "a row without a record";
}

TEST(SpareControlRules, TabStops) {
    const int stops[] = {40, 90, 150};
    EXPECT_FALSE(comboTabStops(-1, stops).has_value());
    EXPECT_EQ(comboTabStops(0, stops), std::vector<int>{});
    EXPECT_EQ(comboTabStops(2, stops), (std::vector<int>{40, 90}));
    EXPECT_EQ(comboTabStops(5, stops), (std::vector<int>{40, 90, 150})) << "no more than given";
}

TEST(SpareControlRules, SimpleProgress) {
    const struct {
        int asked;
        SimpleProgressTimes times;
    } timeCases[] = {
        {40, {100, 100, 200}}, {-5, {100, 100, 200}}, {4000, {4000, 100, 8000}}, {8000, {8000, 200, 16000}}};
    for (const auto& c : timeCases) {
        const SimpleProgressTimes t = simpleProgressTimes(c.asked);
        EXPECT_EQ(t.duration, c.times.duration) << c.asked;
        EXPECT_EQ(t.pollPeriod, c.times.pollPeriod) << c.asked;
        EXPECT_EQ(t.timeout, c.times.timeout) << c.asked;
    }
    const struct {
        std::uint32_t elapsed;
        bool cancelled;
        int percent;
    } percentCases[] = {
        {0, false, 0},      {999, false, 49},          {1000, false, 50}, {2000, false, 100},
        {5000, false, 100}, {0xFFFFFFFFU, false, 100}, {1000, true, -31},
    };
    for (const auto& c : percentCases) {
        EXPECT_EQ(simpleProgressPercent(c.elapsed, 2000, c.cancelled), c.percent) << c.elapsed;
    }
}

} // namespace
