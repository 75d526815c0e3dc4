// A new initial-value set of the shipped K4400 table after its speed unit and scaling were edited (in the
// set, or in a parameter file read back): every code ends as a fresh load of the table in that set (the
// shipped sets all hold the table's defaults).
#include "kestrom/edit.h"
#include "kestrom/files.h"
#include "kestrom/query.h"
#include "kestrom/result.h"
#include "kestrom/table.h"
#include "platform/text.h"
#include "testsupport/tempfolder.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Used for the table load and for reading a parameter file back, so both give a set of the same
// model kind.
constexpr int kK4400 = 4;

struct InitSetCase {
    const char* name;
    std::vector<std::pair<const char*, double>> edits; // applied in order before u97 changes
    int initSet;
    bool throughFile = false; // the edited set is written to a parameter file and read back first
};

void PrintTo(const InitSetCase& c, std::ostream* os) {
    *os << c.name;
}

class K4400Set {
public:
    // Both files are copied before any load, because the table is read out of this folder.
    K4400Set() {
        folder.copyShipped("TevraINV.ini");
        folder.copyShipped("K4400.fpb");
    }
    // Each call fills a new set, so the edited one and the fresh one share no records. A failed
    // load is reported but the set is still returned: the fatal ASSERT macros can't be used in a
    // function that returns a value.
    std::unique_ptr<SPrdPara_Data> load() const {
        auto set = std::make_unique<SPrdPara_Data>();
        const std::string table = (folder / "K4400.fpb").string();
        EXPECT_EQ(srvPrd_ParaIni_XRd(kK4400, 0, set.get(), 1, table.c_str(), 0), 0);
        return set;
    }
    // Codes are numbered from 1 and stFunc from 0, hence the minus one. For a missing code the max
    // keeps the subscript at 0, so the failed check is reported without a read before the array.
    // The reference points into the set and shows later changes to it.
    static SPrdFnc_Data& rec(SPrdPara_Data& set, const char* name) {
        const int i = srvPrd_Func_Get(&set, name);
        EXPECT_GT(i, 0) << name;
        return set.stFunc[std::max(i, 1) - 1];
    }
    // Returns the library's result code, 0 for an accepted change, and leaves the check to the
    // caller.
    static short change(SPrdPara_Data& set, const char* name, double value) {
        return srvPrd_Para_Dat_Chg(&set, srvPrd_Func_Get(&set, name), value);
    }
    testsupport::ProgramFolder folder;
};

// The tolerance is relative for large numbers and 1e-9 at the least: an expected 3600 allows
// 3.6e-6, an expected 0.5 allows 1e-9. Values scaled to another unit and back can differ from the
// table in the last digits.
void expectClose(double actual, double expected, const char* what, const char* code) {
    EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << code << ' ' << what;
}

class K4400InitialSet : public ::testing::TestWithParam<InitSetCase> {};

TEST_P(K4400InitialSet, EndsAsAFreshLoadOfTheSet) {
    const InitSetCase& c = GetParam();
    K4400Set table;
    auto set = table.load();
    for (const auto& [code, value] : c.edits) {
        ASSERT_EQ(K4400Set::change(*set, code, value), 0) << code;
    }
    // Reading into a new object leaves only what the file carries, so the change of set can't lean
    // on anything the edits left in memory.
    if (c.throughFile) {
        const std::string file = (table.folder / "EDITED.FPC").string();
        ASSERT_EQ(srvPrd_Para_Wt(file.c_str(), set.get(), 0, 0), 0);
        set = std::make_unique<SPrdPara_Data>();
        ASSERT_EQ(srvPrd_Para_Rd(file.c_str(), kK4400, set.get(), 0), 0);
    }
    ASSERT_EQ(K4400Set::change(*set, "u97", c.initSet), 0);

    const auto fresh = table.load();
    ASSERT_EQ(set->nFuncCount, fresh->nFuncCount);
    EXPECT_EQ(set->nInitSet, c.initSet);
    EXPECT_DOUBLE_EQ(set->dN03, fresh->dN03);
    // Records are paired by position, and the fresh record supplies the name for the messages.
    for (int i = 0; i < fresh->nFuncCount; ++i) {
        const SPrdFnc_Data& got = set->stFunc[i];
        const SPrdFnc_Data& want = fresh->stFunc[i];
        const std::string code = want.szName;
        // u97 is the one code that must differ from the fresh load. Its flag is expected to be 1,
        // so a case has to pick a set other than the one the table loads with.
        if (code == "u97") {
            EXPECT_EQ(got.dValue, c.initSet);
            EXPECT_EQ(got.bChanged, 1); // the drive still holds the old set
            continue;
        }
        expectClose(got.dValue, want.dValue, "value", want.szName);
        expectClose(got.dDefault, want.dDefault, "default", want.szName);
        expectClose(got.dMax, want.dMax, "upper limit", want.szName);
        expectClose(got.dMin, want.dMin, "lower limit", want.szName);
        // A unit change rescales initial values too, all but the first slot as far as the rescale
        // tests look, so slots left in the edited unit would show here.
        for (int s = 0; s < 6; ++s) {
            expectClose(got.dInitValue[s], want.dInitValue[s], "initial value", want.szName);
        }
        // Compared exactly, since these must be the same number as the value and not a second
        // calculation of it.
        EXPECT_EQ(got.dRefValue, got.dValue) << code;
        EXPECT_EQ(got.dPrevValue, got.dValue) << code;
        EXPECT_EQ(got.bChanged, 0) << code;
        EXPECT_EQ(plat::trim(kestrom::unitText(got)), plat::trim(kestrom::unitText(want))) << code;
        EXPECT_EQ(kestrom::categoryText(got), kestrom::categoryText(want)) << code;
        EXPECT_EQ(got.wDispFlags, want.wDispFlags) << code;
    }
}

// For hertzThenSet0, C21 = 2 turns F03 from 1500 into 50, and u97 = 0 must bring back 1500. Where
// several edits are listed their order counts: with C21 first, the later pole, L31 or n03 edit
// acts on speeds already in the new unit.
INSTANTIATE_TEST_SUITE_P(
    Cases, K4400InitialSet,
    ::testing::Values(InitSetCase{"hertzThenSet0", {{"C21", 2}}, 0},
                      InitSetCase{"hertzThenSet3", {{"C21", 2}}, 3},
                      InitSetCase{"metresThenSet5", {{"C21", 1}}, 5},
                      InitSetCase{"polesInRevolutions", {{"P01", 6}}, 1},
                      InitSetCase{"polesInHertz", {{"C21", 2}, {"P01", 6}}, 0},
                      InitSetCase{"polesInMetres", {{"C21", 1}, {"P01", 8}}, 4},
                      InitSetCase{"ratedSpeedAndN03InMetres", {{"C21", 1}, {"L31", 90}, {"n03", 1800}}, 3},
                      InitSetCase{"unitChangedTwice", {{"C21", 2}, {"C21", 1}}, 0},
                      InitSetCase{"hertzFromAFile", {{"C21", 2}}, 3, true},
                      InitSetCase{"polesInMetresFromAFile", {{"C21", 1}, {"P01", 6}}, 1, true},
                      InitSetCase{"polesFromAFileThenSet0", {{"P01", 6}}, 0, true}));

// The speeds before and after C21 in the table: one rescale, whatever the order of the records.
TEST(K4400InitialSetScenario, HertzBackToRevolutions) {
    K4400Set table;
    auto set = table.load();
    ASSERT_EQ(K4400Set::change(*set, "C21", 2), 0);
    const SPrdFnc_Data& f03 = K4400Set::rec(*set, "F03");
    // F03 and L40 lie on either side of C21, so a reset that rescaled while walking the records
    // could treat them differently. Scaling F03 twice, for instance, would give 50 * 30 * 30 =
    // 45000.
    const SPrdFnc_Data& l40 = K4400Set::rec(*set, "L40");
    // Proves that the unit change took hold (1500 * 4 / 120 = 50); otherwise the checks below
    // would pass on a set that was never rescaled.
    ASSERT_DOUBLE_EQ(f03.dValue, 50.0);
    ASSERT_EQ(K4400Set::change(*set, "u97", 0), 0);
    EXPECT_DOUBLE_EQ(f03.dValue, 1500.0);
    EXPECT_DOUBLE_EQ(f03.dDefault, 1500.0);
    EXPECT_DOUBLE_EQ(f03.dMax, 3600.0);
    EXPECT_EQ(f03.bChanged, 0);
    EXPECT_DOUBLE_EQ(l40.dValue, 150.0);
    EXPECT_EQ(l40.bChanged, 0);
    EXPECT_EQ(plat::trim(kestrom::unitText(l40)), "r/min");
}

// Keeping the values, the defaults follow the unit in use: set 0 holds the table's own unit.
TEST(K4400InitialSetScenario, KeptValuesTakeDefaultsInTheUnitInUse) {
    K4400Set table;
    auto set = table.load();
    ASSERT_EQ(K4400Set::change(*set, "C21", 2), 0);
    const SPrdFnc_Data& f03 = K4400Set::rec(*set, "F03");
    // Both rounds work on the same set, so the second also shows that a repeated change doesn't
    // scale the limits again: the maximum stays at 3600 * 4 / 120 = 120.
    for (const int initSet : {0, 3}) {
        ASSERT_EQ(srvPrd_Para_ChangeInitSet(set.get(), initSet, 1, 0), 0);
        EXPECT_DOUBLE_EQ(f03.dDefault, 50.0) << initSet;
        EXPECT_DOUBLE_EQ(f03.dValue, 50.0) << initSet;
        EXPECT_DOUBLE_EQ(f03.dMax, 120.0) << initSet;
        EXPECT_EQ(f03.bChanged, 1) << initSet; // still differs from the value read
    }
    EXPECT_DOUBLE_EQ(f03.dInitValue[0], 1500.0);
}

} // namespace
