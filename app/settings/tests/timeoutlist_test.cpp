// The time-out list of the communication settings: the entry a stored time-out selects, and the time-out
// an entry stands for.
#include "settings/timeoutlist.h"

#include <gtest/gtest.h>

namespace {

using drovane::timeoutListFor;
using drovane::timeoutOfEntry;

TEST(TimeoutList, AStoredTimeOutSelectsItsEntryOrTheFirst) {
    const struct {
        int stored;
        const char* shown;
    } cases[] = {
        {100, "100 [ms]"},   {500, "500 [ms]"},  {1000, "1.0 [s]"}, {1500, "1.5 [s]"}, {9000, "9.0 [s]"},
        {60000, "60.0 [s]"}, {2500, "100 [ms]"}, {2, "100 [ms]"},   {0, "100 [ms]"},   {-300, "100 [ms]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const auto list = timeoutListFor(c.stored);
        ASSERT_EQ(list.entries.size(), 27U);
        EXPECT_EQ(list.entries[static_cast<std::size_t>(list.selected)], c.shown);
    }
}

TEST(TimeoutList, EachEntryStandsForItsMilliseconds) {
    const struct {
        const char* entry;
        std::optional<int> ms;
    } cases[] = {
        {"300 [ms]", 300},
        {"1.1 [s]", 1100},
        {"1.9 [s]", 1900},
        {"20.0 [s]", 20000},
        {"7 [s]", 7000},
        {"0.25 [s]", 250},
        {"[ms]", std::nullopt},
        {"x [ms]", std::nullopt},
        {"1.5", std::nullopt},
        {"-1 [ms]", std::nullopt},
        {"1.2345 [s]", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(timeoutOfEntry(c.entry), c.ms) << c.entry;
    }
    // Every standard entry reads back to a distinct value in ascending order.
    const auto list = timeoutListFor(100);
    for (std::size_t i = 1; i < list.entries.size(); ++i) {
        EXPECT_LT(timeoutOfEntry(list.entries[i - 1]), timeoutOfEntry(list.entries[i])) << list.entries[i];
    }
}

} // namespace
