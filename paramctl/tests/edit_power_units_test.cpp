/*
 * Checks how the codes named in a model settings file get HP or kW as their unit, and how those
 * lists are read. The switch test writes a small settings file, builds a set of model kind 3,
 * loads the lists through the model kind and compares the units after the switch. Three things
 * decide independently: u97 for the first list, u96 for the second, and for each motor its own
 * selection code. The last test reads a file directly and covers numbering, gaps, pairs and a file
 * that doesn't exist.
 */
#include "edit/power_units.h"
#include "edit_set_fixture.h"
#include "testsupport/tempfolder.h"
#include "unit_text.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using kestrom::edit::PowerUnitLists;
using Names = std::vector<std::string>;

// X99 is never added to the set, so a listed code that the set lacks has to be passed over.
constexpr const char* kInitialSetSection = "[kW_HP_UnitFunc_u97_USA]\r\n"
                                           "UnitNum=2\r\n"
                                           "UnitFunc1=F51\r\n"
                                           "UnitFunc2=X99\r\n";
constexpr const char* kRegionSection = "[kW_HP_UnitFunc_u96_USA]\r\n"
                                       "UnitNum=1\r\n"
                                       "UnitFunc1=M69\r\n";
// Each motor is a pair of keys: suffix _1 names the selection code and _2 the capacity code whose
// unit it decides. P99 decides for P02, A39 for A16.
constexpr const char* kMotorSection = "[kW_HP_UnitFunc_Motor]\r\n"
                                      "UnitNum=2\r\n"
                                      "UnitFunc1_1=P99\r\n"
                                      "UnitFunc1_2=P02\r\n"
                                      "UnitFunc2_1=A39\r\n"
                                      "UnitFunc2_2=A16\r\n";

struct SwitchCase {
    const char* name;
    std::optional<double> u97; // nullopt: the set has no u97
    double u96;
    double p99;
    bool regionSection;
    const char* f51; // expected units; "?" is the unit the code had before
    const char* m69;
    const char* p02;
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

// Every listed code starts with the unit "?", so a code the switch leaves alone is told from one set to kW.
class PowerUnitSwitch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(PowerUnitSwitch, SetsHpOrKwByU97U96AndTheMotorSelection) {
    const SwitchCase& c = GetParam();
    testsupport::ProgramFolder folder;
    // The key's number is the model kind, so the lookup for kind 3 below ends at model.ini.
    folder.write("TevraINV.ini", "[INIFILE]\r\nIniFile3=model.ini\r\n");
    // The first part must be a std::string, as two plain character pointers can't be joined with
    // +.
    folder.write("model.ini",
                 std::string(kInitialSetSection) + (c.regionSection ? kRegionSection : "") + kMotorSection);

    edittest::SetBuilder b(3);
    const int u96 = b.add({"u96", c.u96});
    // Without a value the code is left out altogether, which is not the same as a u97 of 0.
    if (c.u97) {
        b.add({"u97", *c.u97});
    }
    const int f51 = b.add({"F51", 1.5});
    const int m69 = b.add({"M69", 0});
    const int p99 = b.add({"P99", c.p99});
    const int p02 = b.add({"P02", 7.5});
    const int a16 = b.add({"A16", 7.5}); // its selection code A39 is not in the set
    for (const int i : {u96, f51, m69, p99, p02, a16}) {
        kestrom::setUnitText(b.rec(i), "?");
    }

    kestrom::edit::switchPowerUnits(b.set(), PowerUnitLists::forModelKind(3));
    EXPECT_EQ(kestrom::unitText(b.rec(f51)), c.f51);
    EXPECT_EQ(kestrom::unitText(b.rec(m69)), c.m69);
    EXPECT_EQ(kestrom::unitText(b.rec(p02)), c.p02);
    // With A39 absent there is no selection to go by, so A16 gets neither unit. u96 keeps its mark
    // because no list names it.
    EXPECT_EQ(kestrom::unitText(b.rec(a16)), "?");
    EXPECT_EQ(kestrom::unitText(b.rec(u96)), "?");
    // Only the unit text changes; the number is not converted, so 1.5 stays 1.5 under HP as under
    // kW.
    EXPECT_EQ(b.rec(f51).dValue, 1.5);
    EXPECT_EQ(b.rec(p02).dValue, 7.5);
}

// F51 turns to HP at u97 = 4, and 4.5 counts as 4. M69 turns to HP at u96 = 0x2054 but not at
// 0x2034. P02 follows P99 alone: 1 gives HP, 0 and 2 give kW. Without the region section M69 is on
// no list and keeps its mark.
INSTANTIATE_TEST_SUITE_P(
    Cases, PowerUnitSwitch,
    ::testing::Values(SwitchCase{"neitherUsa", 2, 0x2034, 0, true, "kW", "kW", "kW"},
                      SwitchCase{"usaInitialSetOnly", 4, 0x2034, 1, true, "HP", "kW", "HP"},
                      SwitchCase{"usaRegionOnly", 2, 0x2054, 0, true, "kW", "HP", "kW"},
                      SwitchCase{"bothUsa", 4.0, 0x2054, 1, true, "HP", "HP", "HP"},
                      SwitchCase{"u97FourAndAHalfIsFour", 4.5, 0x2034, 0, true, "HP", "kW", "kW"},
                      SwitchCase{"motorSelectionTwo", 2, 0x2034, 2, true, "kW", "kW", "kW"},
                      SwitchCase{"noU97IsNotTheUsa", std::nullopt, 0x2054, 0, true, "kW", "HP", "kW"},
                      SwitchCase{"missingRegionSection", 4, 0x2054, 0, false, "HP", "?", "kW"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(PowerUnitLists, ReadsTheNumberedKeysUpToTheCount) {
    testsupport::TempFolder folder;
    const auto file = folder.write("model.ini", "[kW_HP_UnitFunc_u97_USA]\r\n"
                                                "UnitNum=3\r\n"
                                                "UnitFunc3=C03\r\n"
                                                "unitfunc1=C01\r\n"
                                                "UnitFunc1=ignored, the first key of a number wins\r\n"
                                                "UnitFunc0=C00\r\n"
                                                "UnitFunc02=C02\r\n"
                                                "UnitFunc4=C04\r\n"
                                                "[kW_HP_UnitFunc_u96_USA]\r\n"
                                                "UnitNum=2000000000\r\n"
                                                "UnitFunc1999999999=E99\r\n"
                                                "UnitFunc2=\r\n"
                                                "UnitFunc1=E01\r\n"
                                                "[kW_HP_UnitFunc_Motor]\r\n"
                                                "UnitNum=4\r\n"
                                                "UnitFunc1_1=P99\r\n"
                                                "UnitFunc2_1=A39\r\n"
                                                "UnitFunc2_2=A16\r\n"
                                                "UnitFunc3_2=b16\r\n"
                                                "UnitFunc4_2=d16\r\n"
                                                "UnitFunc4_1=d39\r\n"
                                                "UnitFunc5_1=e39\r\n"
                                                "UnitFunc5_2=e16\r\n");
    const PowerUnitLists lists = PowerUnitLists::fromFile(file);
    // The order is that of the key numbers, not of the file. Key names ignore case, so unitfunc1
    // gives C01 and the later UnitFunc1 is dropped. 0 and 4 lie outside 1..3, and 02 doesn't count
    // as 2, which leaves number 2 out.
    EXPECT_EQ(lists.byInitialSet(), (Names{"C01", "C03"}));
    // The empty entry 2 is skipped. The huge count is only an upper bound: looking up every number
    // to two billion would make this test crawl.
    EXPECT_EQ(lists.byRegion(), (Names{"E01", "E99"}));
    // A motor needs both keys. Motor 1 has no capacity, motor 3 no selection, and motor 5 is above
    // the count of 4, so 2 and 4 remain; the order of motor 4's two keys doesn't matter.
    ASSERT_EQ(lists.motors().size(), 2U);
    EXPECT_EQ(lists.motors()[0].selection, "A39");
    EXPECT_EQ(lists.motors()[0].capacity, "A16");
    EXPECT_EQ(lists.motors()[1].selection, "d39");
    EXPECT_EQ(lists.motors()[1].capacity, "d16");

    // A missing file gives empty lists and no error.
    const PowerUnitLists none = PowerUnitLists::fromFile(folder / "missing.ini");
    EXPECT_TRUE(none.byInitialSet().empty());
    EXPECT_TRUE(none.byRegion().empty());
    EXPECT_TRUE(none.motors().empty());
}

} // namespace
