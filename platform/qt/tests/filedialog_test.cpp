/*
 * Checks how a filter string of bar-separated names and patterns becomes a list of FileFilter,
 * comparing whole lists so that order counts too.
 */
#include "platform/qt/filedialog.h"

#include <gtest/gtest.h>
#include <ostream>

namespace platqt {

// Must stay in the namespace of FileFilter, where googletest finds it by argument-dependent
// lookup.
void PrintTo(const FileFilter& f, std::ostream* os) {
    *os << '"' << f.name << "\" with " << f.patterns.size() << " patterns";
}

} // namespace platqt

namespace {

using platqt::FileFilter;

TEST(FileFilter, PairsOfNameAndPatternsUpToTheClosingBars) {
    struct Case {
        const char* filter;
        std::vector<FileFilter> expected;
    };
    // The first empty name ends the list, so B in the last case is dropped.
    const Case cases[] = {
        {"Parameter files (*.FPC)|*.FPC|All files (*.*)|*.*||",
         {{"Parameter files (*.FPC)", {"*.FPC"}}, {"All files (*.*)", {"*.*"}}}},
        {"Tables|*.fpb; *.csv ;|", {{"Tables", {"*.fpb", "*.csv"}}}},
        {"Name without patterns||", {}},
        {"", {}},
        {"A|*.a||B|*.b|", {{"A", {"*.a"}}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platqt::parseFileFilter(c.filter), c.expected) << c.filter;
    }
}

} // namespace
