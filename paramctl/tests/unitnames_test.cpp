/*
 * Checks how the unit name list is built from the [UnitName] section of TevraINV.ini: the count,
 * the default names, the filler past the count and the cut of long names. Each case's text is
 * written into a temporary program folder first, because readUnitNames() takes no argument and
 * finds the file itself. The listed entries are compared by name, and every entry is checked
 * against the byte limit.
 */
#include "testsupport/tempfolder.h"
#include "unitnames.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct UnitCase {
    const char* name;
    // Without a value no file is written at all, which tests the built-in defaults.
    std::optional<std::string> ini;
    int count;
    std::vector<std::pair<std::size_t, std::string>> expected; // (index, name)
};

void PrintTo(const UnitCase& c, std::ostream* os) {
    *os << c.name;
}

class UnitNameList : public ::testing::TestWithParam<UnitCase> {};

TEST_P(UnitNameList, ReadsNamesDefaultsAndFill) {
    const UnitCase& c = GetParam();
    testsupport::ProgramFolder folder;
    if (c.ini) {
        folder.write("TevraINV.ini", *c.ini);
    }
    const kestrom::UnitNames units = kestrom::readUnitNames();
    EXPECT_EQ(units.count, c.count);
    for (const auto& [index, name] : c.expected) {
        EXPECT_EQ(units.names[index], name) << "entry " << index;
    }
    for (const auto& n : units.names) {
        EXPECT_LE(n.size(), kestrom::UnitNames::kMaxBytes);
    }
}

// Entries past the count read "-", even with a key of their own, as UnitNo4 shows under a count of
// 3. Entries within the count but without a name or default are empty, as 25 is when 300 is cut to
// 256. The long names keep 19 letters, but only six three-byte characters: 18 bytes fit, and a
// seventh would make 21.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnitNameList,
    ::testing::Values(UnitCase{"no settings",
                               std::nullopt,
                               25,
                               {{0, "-"}, {1, "Hz"}, {3, "r/min"}, {24, "P/R"}, {25, "-"}, {255, "-"}}},
                      UnitCase{"three names",
                               "[UnitName]\r\nUnitNum=3\r\nunitno1=rpm\r\nUnitNo4=never\r\n",
                               3,
                               {{0, "-"}, {1, "rpm"}, {2, "kHz"}, {3, "-"}, {4, "-"}, {255, "-"}}},
                      UnitCase{"above 256",
                               "[UnitName]\r\nUnitNum=300\r\nUnitNo255=last\r\n",
                               256,
                               {{24, "P/R"}, {25, ""}, {200, ""}, {255, "last"}}},
                      UnitCase{"negative count", "[UnitName]\r\nUnitNum=-4\r\n", 0, {{0, "-"}, {1, "-"}}},
                      UnitCase{
                          "long names cut on a character",
                          "[UnitName]\r\nUnitNo0=abcdefghijklmnopqrstuvwxyz\r\nUnitNo1=一二三四五六七八\r\n",
                          25,
                          {{0, "abcdefghijklmnopqrs"}, {1, "一二三四五六"}, {2, "kHz"}}}));

} // namespace
