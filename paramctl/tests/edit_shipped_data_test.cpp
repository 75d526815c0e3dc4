// The shipped settings, capacity tables and model settings files serve the shipped function-code tables.
#include "edit/capacity_file.h"
#include "edit/power_units.h"
#include "edit/write_cancel_list.h"
#include "kestrom/edit.h"
#include "kestrom/query.h"
#include "kestrom/result.h"
#include "kestrom/table.h"
#include "platform/profile.h"
#include "testsupport/tempfolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

struct Series {
    const char* table;
    int kind;
};

void PrintTo(const Series& s, std::ostream* os) {
    *os << s.table;
}

class ShippedData : public ::testing::TestWithParam<Series> {
protected:
    void SetUp() override {
        for (const char* name : {"TevraINV.ini", "CAPA_STD.CSV", "CAPA_FP.CSV", "MDL_STD.INI",
                                 "MDL_STD_ENG.INI", "MDL_FP.INI", "MDL_FP_ENG.INI", GetParam().table}) {
            folder.copyShipped(name);
        }
        ASSERT_EQ(
            srvPrd_ParaIni_XRd(GetParam().kind, 0, set.get(), 1, (folder / GetParam().table).c_str(), 0), 0);
        ASSERT_EQ(srvPrd_Sys_Dat_Chg(set.get()), 0); // as the whole-set read does after a load
    }
    SPrdFnc_Data& rec(const char* name) {
        const int i = srvPrd_Func_Get(set.get(), name);
        EXPECT_GT(i, 0) << name;
        return set->stFunc[i - 1];
    }
    testsupport::ProgramFolder folder;
    std::unique_ptr<SPrdPara_Data> set = std::make_unique<SPrdPara_Data>();
};

// Every code of the table whose write scope depends on the voltage class or the capacity has its line in
// the model's capacity file, and the table's own class and capacity load with every default in its limits.
TEST_P(ShippedData, CapacityFileServesTheTable) {
    const auto file = kestrom::edit::CapacityFile::readForModelKind(GetParam().kind);
    ASSERT_TRUE(file.has_value());
    std::set<std::string> named;
    for (const auto& block : file->blocks()) {
        for (const auto& line : block.lines) {
            named.insert(line.name);
        }
    }
    for (int i = 0; i < set->nFuncCount; ++i) {
        const SPrdFnc_Data& r = set->stFunc[i];
        if (r.nScope == 1 || r.nScope == 2) {
            EXPECT_TRUE(named.count(r.szName)) << r.szName;
        }
    }
    ASSERT_EQ(srvPrd_Para_ChangeVoltCapa(set.get(), 1, set->wVoltClass - 1, set->wU98Word, 0), 0);
    for (const std::string& name : named) {
        const int i = srvPrd_Func_Get(set.get(), name.c_str());
        if (i > 0) {
            const SPrdFnc_Data& r = set->stFunc[i - 1];
            EXPECT_LE(r.dMin, r.dDefault) << name;
            EXPECT_LE(r.dDefault, r.dMax) << name;
        }
    }
}

TEST_P(ShippedData, VoltageClassAndCapacityChanges) {
    const int u96 = srvPrd_Func_Get(set.get(), "u96");
    const int u98 = srvPrd_Func_Get(set.get(), "u98");
    const double type = rec("u96").dValue;
    ASSERT_EQ(set->wVoltClass, 4);
    // To the 200 V class at the table's capacity, then a capacity that class does not have.
    ASSERT_EQ(srvPrd_Para_Dat_Chg(set.get(), u96, type - 1), 0);
    EXPECT_EQ(rec("F05").dValue, 220.0);
    EXPECT_EQ(srvPrd_Para_Dat_Chg(set.get(), u98, 22), SRVPRD_ERR_RANGE);
    // The single-phase 100 V class has only the small capacities.
    EXPECT_EQ(srvPrd_Para_Dat_Chg(set.get(), u96, type - 3), SRVPRD_ERR_RANGE);
    ASSERT_EQ(srvPrd_Para_Dat_Chg(set.get(), u96, type), 0);
    ASSERT_EQ(srvPrd_Para_Dat_Chg(set.get(), u98, 22), 0);
    EXPECT_EQ(rec("P02").dValue, 160.0); // capacity index 22: 160 kW
    EXPECT_EQ(rec("F05").dValue, 380.0);

    int count = 0;
    char volts[SRVPRD_VOLT_LIST_SIZE];
    ASSERT_EQ(srvPrd_Para_getVoltStringList(set.get(), &count, volts), 0);
    EXPECT_EQ(count, 4);
    EXPECT_STREQ(volts, "1PH 100V,1PH 200V,3PH 200V,3PH 400V");
}

TEST_P(ShippedData, WriteCancelListOfTheModel) {
    const auto list = kestrom::edit::WriteCancelList::forModelKind(GetParam().kind);
    EXPECT_TRUE(list.contains("H03"));
    EXPECT_TRUE(list.contains("y01"));
    EXPECT_FALSE(list.contains("F07"));
}

// Every code the power-unit lists name is a kW code where the table has it; the table's own drive (China,
// u97 2) keeps kW, the USA initial-value set and an HP-rated motor switch theirs to HP.
TEST_P(ShippedData, PowerUnitListsNameTheTablesKilowattCodes) {
    const auto lists = kestrom::edit::PowerUnitLists::forModelKind(GetParam().kind);
    ASSERT_FALSE(lists.byInitialSet().empty());
    ASSERT_FALSE(lists.byRegion().empty());
    ASSERT_FALSE(lists.motors().empty());
    std::vector<std::string> named = lists.byInitialSet();
    named.insert(named.end(), lists.byRegion().begin(), lists.byRegion().end());
    for (const auto& motor : lists.motors()) {
        named.push_back(motor.capacity);
    }
    for (const std::string& name : named) {
        if (const int i = srvPrd_Func_Get(set.get(), name.c_str()); i > 0) {
            EXPECT_EQ(kestrom::unitText(set->stFunc[i - 1]), "kW") << name;
        }
    }
    kestrom::edit::switchPowerUnits(*set, lists);
    EXPECT_EQ(kestrom::unitText(rec("M69")), "kW");
    EXPECT_EQ(kestrom::unitText(rec("P02")), "kW");
    rec("u97").dValue = 4;
    rec("P99").dValue = 1;
    kestrom::edit::switchPowerUnits(*set, lists);
    EXPECT_EQ(kestrom::unitText(rec("P02")), "HP");
    EXPECT_EQ(kestrom::unitText(rec("M69")), "kW");
    if (srvPrd_Func_Get(set.get(), "F51") > 0) {
        EXPECT_EQ(kestrom::unitText(rec("F51")), "HP");
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, ShippedData,
                         ::testing::Values(Series{"K4100.fpb", 0}, Series{"K4300.fpb", 1},
                                           Series{"K4200.fpb", 2}, Series{"K4500.fpb", 3},
                                           Series{"K4400.fpb", 4}, Series{"K6100.fpb", 5},
                                           Series{"K6300.fpb", 6}, Series{"K6300.fpb", 21}));

// The desktop program takes IniFile0 or IniFile1 with a language suffix, the library IniFile<model kind>:
// every entry names a shipped file, and every one of them holds the same write-cancel list.
TEST(ShippedModelSettings, BothLookupsFindAFileWithTheList) {
    testsupport::ProgramFolder folder;
    for (const char* name :
         {"TevraINV.ini", "MDL_STD.INI", "MDL_STD_ENG.INI", "MDL_FP.INI", "MDL_FP_ENG.INI"}) {
        folder.copyShipped(name);
    }
    const auto reference = kestrom::edit::WriteCancelList::fromFile(folder / "MDL_STD_ENG.INI").names();
    ASSERT_FALSE(reference.empty());
    for (const char* key : {"IniFile0", "IniFile0_ENG", "IniFile1", "IniFile1_ENG", "IniFile2", "IniFile3",
                            "IniFile4", "IniFile5", "IniFile6", "IniFile21"}) {
        const std::string name = plat::profileReadString(folder / "TevraINV.ini", "INIFILE", key, "");
        ASSERT_FALSE(name.empty()) << key;
        ASSERT_TRUE(std::filesystem::exists(folder / name)) << key;
        EXPECT_EQ(kestrom::edit::WriteCancelList::fromFile(folder / name).names(), reference) << key;
    }
    EXPECT_EQ(plat::profileReadString(folder / "TevraINV.ini", "INIFILE", "IniFile1", ""), "MDL_FP.INI");
    EXPECT_EQ(plat::profileReadString(folder / "TevraINV.ini", "INIFILE", "IniFile2", ""), "MDL_FP.INI");
    EXPECT_EQ(plat::profileReadString(folder / "TevraINV.ini", "INIFILE", "IniFile1_ENG", ""),
              "MDL_FP_ENG.INI");
}

} // namespace
