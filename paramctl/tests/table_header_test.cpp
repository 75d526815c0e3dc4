// What a table load derives for the set's header, and the group file it reads.
#include "kestrom/edit.h"
#include "kestrom/paramset.h"
#include "kestrom/table.h"
#include "platform/text.h"
#include "table_fixture.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using tabletest::code;
using tabletest::Row;

// The empty title is what keeps the code out of use; group, number and attribute are still filled,
// so a test can tell that the missing title alone decides.
Row unused(std::string group, std::string number, std::string attribute) {
    Row r = code(std::move(group), std::move(number), "", std::move(attribute));
    return r;
}

// F07 and P03 come before the influence codes; n03 above 600 and u98 above 13 coarsen their scales.
std::vector<Row> influenceTable(std::string u97 = "3") {
    // The tests address the result by position: F03 is 0, F07 is 1, the untitled F04 is 2, P03 is
    // 3, u96 to u98 are 4 to 6 and n03 is 7. Reordering the rows breaks those indices.
    Row f07 = code("0", "07", "Acceleration time 1", "5", "6.00");
    Row f03 = code("0", "03", "Maximum frequency 1", "22", "50.00");
    Row p03 = code("3", "03", "Motor 1 rated current", "19", "15.00");
    Row u96 = code("90", "96", "Inverter type", "14", "0x2034");
    Row u97r = code("90", "97", "Initial value set", "1", u97);
    Row u98 = code("90", "98", "Capacity code", "28", "15");
    Row n03 = code("91", "03", "Maximum frequency", "3", "700.0");
    return {f03, f07, unused("0", "04", "22"), p03, u96, u97r, u98, n03};
}

// Checks the result with EXPECT rather than ASSERT because gtest's fatal assertions need a
// function returning void. The set comes back even after a failed load, and the caller's own
// checks then run on it.
std::unique_ptr<SPrdPara_Data> load(const tabletest::TableFolder& folder, const std::vector<Row>& rows,
                                    int modelKind = 3) {
    const std::string path = folder.table("T.fpb", tabletest::tableText(rows));
    auto set = tabletest::newSet();
    EXPECT_EQ(srvPrd_ParaIni_XRd(modelKind, 0, set.get(), 1, path.c_str(), 0), 0);
    return set;
}

TEST(TableHeader, InfluenceCodesDecideTheHeaderAndTheScales) {
    tabletest::TableFolder folder;
    const auto set = load(folder, influenceTable(), 4);
    EXPECT_EQ(set->nModelKind, 4);
    EXPECT_EQ(set->nSetKind, 0);
    EXPECT_EQ(set->nLanguage, 1);
    EXPECT_EQ(plat::bufferText(set->szTablePath), (folder / "T.fpb").string());
    EXPECT_EQ(set->nInitSet, 3);
    // Series 2 and voltage class 4 agree with the highest and lowest hexadecimal digit of u96's
    // default 0x2034.
    EXPECT_EQ(set->wSeries, 2);
    EXPECT_EQ(set->wVoltClass, 4);
    EXPECT_DOUBLE_EQ(set->dU98, 15.0);
    EXPECT_DOUBLE_EQ(set->dN03, 700.0);
    EXPECT_EQ(set->nGroupCount, 4); // F, P, u, n

    const SPrdFnc_Data& f03 = set->stFunc[0];
    EXPECT_DOUBLE_EQ(f03.dStep, 0.1); // n03 above 600
    // The high byte goes with the decimals of the step: 1 here for 0.1, where a step of 0.01 goes
    // with 0x0201. The low bit marks a code in use.
    EXPECT_EQ(f03.wDispFlags, 0x0101);
    const SPrdFnc_Data& p03 = set->stFunc[3];
    EXPECT_DOUBLE_EQ(p03.dStep, 0.1); // u98 above 13, though P03 came first
    EXPECT_EQ(p03.wDispFlags >> 8, 1);
    EXPECT_EQ(set->stFunc[2].wDispFlags, 0); // a code without title stays out of use

    const SPrdFnc_Data& f07 = set->stFunc[1];
    // u97 holds 3, so the default must be the one of initial set 3.
    EXPECT_DOUBLE_EQ(f07.dDefault, f07.dInitValue[3]);
    EXPECT_DOUBLE_EQ(f07.dValue, 6.0);
}

TEST(TableHeader, InitialSetComesFromU97) {
    tabletest::TableFolder folder;
    std::vector<Row> noU97 = influenceTable();
    // Position 5 is the u97 row; without it the load falls back on set 0.
    noU97.erase(noU97.begin() + 5);
    EXPECT_EQ(load(folder, noU97)->nInitSet, 0);
    EXPECT_EQ(load(folder, influenceTable("5"))->nInitSet, 5);
    EXPECT_EQ(load(folder, influenceTable("9"))->nInitSet, 0); // no such set: set 0 stays
}

TEST(TableHeader, LoadKeepsTheCallersPartsAndClearsTheRest) {
    tabletest::TableFolder folder;
    const std::string path = folder.table("T.fpb", tabletest::tableText(influenceTable()));
    auto set = tabletest::newSet();
    int work = 0;
    set->pWorkArea = &work;
    set->nGroupOption[0] = 1;
    set->nGroupOption[29] = 7;
    std::strcpy(set->szComment, "old comment");
    std::strcpy(set->szFileName, "old.fpc");
    set->nFixedSel = 3;
    set->nFixedSelFlag = 1;
    set->nSetKind = 2;
    // Record 1400 lies far beyond the eight rows of this table, so its index turns 0 only if the
    // load clears the records past the count too.
    set->stFunc[1400].nIndex = 99;
    ASSERT_EQ(srvPrd_ParaIni_XRd(3, 0, set.get(), 0, path.c_str(), 0), 0);
    EXPECT_EQ(set->pWorkArea, &work);
    EXPECT_EQ(set->nGroupOption[0], 1);
    EXPECT_EQ(set->nGroupOption[29], 7);
    EXPECT_EQ(set->szComment[0], '\0');
    EXPECT_EQ(set->szFileName[0], '\0');
    EXPECT_EQ(set->nFixedSel, 0);
    EXPECT_EQ(set->nFixedSelFlag, 0);
    EXPECT_EQ(set->nSetKind, 0);
    EXPECT_EQ(set->stFunc[1400].nIndex, 0);
}

TEST(TableHeader, GroupCountCountsRunsOfOneLetterUpToThirty) {
    tabletest::TableFolder folder;
    // The letters run F F, P, F, P. That makes four runs although only two letters occur, so a
    // letter that returns later counts again.
    const auto mixed = load(folder, {code("0", "01", "a"), code("0", "02", "b"), code("1", "01", "c"),
                                     code("0", "03", "d"), code("1", "02", "e")});
    EXPECT_EQ(mixed->nGroupCount, 4);
    std::vector<Row> many;
    for (int i = 0; i < 40; ++i) {
        // Alternating the group on every row gives 40 runs of one row each, ten more than the
        // count may reach.
        many.push_back(code(i % 2 == 0 ? "0" : "1", std::to_string(i), "x"));
    }
    EXPECT_EQ(load(folder, many)->nGroupCount, 30);
}

TEST(TableHeader, LanguageOfTheLoad) {
    // An unknown setting such as FRA gets the same id as ENG.
    for (const auto& [setting, id] :
         std::vector<std::pair<std::string, int>>{{"CHS", 81}, {"ENG", 1}, {"FRA", 1}}) {
        tabletest::TableFolder folder(setting);
        EXPECT_EQ(load(folder, influenceTable())->nLanguage, id) << setting;
    }
}

// Sets up a set whose group list pointer is filled in, which is what makes the load read the group
// file at all. The set keeps only the address of the list, so the vector must not be resized
// between the load and the checks.
class GroupFile : public ::testing::Test {
protected:
    // Loads a small table with a group list and the group file text; returns the load's result.
    int loadWith(const std::string& groupFile) {
        // An empty text writes no file, which stands for a folder without FP_GROUP.INI.
        if (!groupFile.empty()) {
            folder.write("FP_GROUP.INI", groupFile);
        }
        const std::string path = folder.table("T.fpb", tabletest::tableText({code("0", "01", "a")}));
        set->pGroupList = list.data();
        return srvPrd_ParaIni_XRd(3, 0, set.get(), 0, path.c_str(), 0);
    }

    tabletest::TableFolder folder;
    std::unique_ptr<SPrdPara_Data> set = tabletest::newSet();
    // The list starts full of 9s and "stale", so an end mark of -1 found later can only have been
    // written by the load.
    std::vector<SPrdGrp_Data> list =
        std::vector<SPrdGrp_Data>(SRVPRD_GROUP_LIST_SIZE, SPrdGrp_Data{9, 9, "stale"});
};

TEST_F(GroupFile, EntriesUpToTheEndMark) {
    // The first two lines are passed over whatever they say, so entries start at the third. The
    // line after [GRP_END] must not appear, which is why entry 2 is already the end mark.
    ASSERT_EQ(loadWith("[FP_GROUP]\r\nheader\r\n1,12,Favourites\r\n0,3,列表 2\r\n[GRP_END]\r\n5,5,after\r\n"),
              0);
    EXPECT_EQ(list[0].nFirst, 1);
    EXPECT_EQ(list[0].nSecond, 12);
    EXPECT_STREQ(list[0].szName, "Favourites");
    EXPECT_EQ(list[1].nSecond, 3);
    EXPECT_STREQ(list[1].szName, "列表 2");
    EXPECT_EQ(list[2].nFirst, -1);
}

TEST_F(GroupFile, NoEntryLeavesTheEndMarkFirst) {
    ASSERT_EQ(loadWith("one\r\ntwo\r\n"), 0);
    EXPECT_EQ(list[0].nFirst, -1);
    // A bracketed line in the place of the first entry gives no entry either, and the 1,2,x behind
    // it is not picked up.
    ASSERT_EQ(loadWith("one\r\ntwo\r\n[GRP_START]\r\n1,2,x\r\n"), 0);
    EXPECT_EQ(list[0].nFirst, -1);
}

TEST_F(GroupFile, LongLinesAndNamesAreCut) {
    const std::string longName(120, 'n');
    const std::string longLine = "4,5," + std::string(600, 'z');
    ASSERT_EQ(loadWith("a\r\nb\r\n1,2," + longName + "\r\n" + longLine + "\r\n3,4,next\r\n"), 0);
    EXPECT_EQ(plat::bufferText(list[0].szName), std::string(79, 'n'));
    EXPECT_EQ(list[1].nFirst, 4);
    EXPECT_EQ(plat::bufferText(list[1].szName), std::string(79, 'z'));
    EXPECT_STREQ(list[2].szName, "next"); // the rest of the long line is not an entry
    EXPECT_EQ(list[3].nFirst, -1);
}

TEST_F(GroupFile, AtMostTheListsCapacity) {
    std::string text = "a\r\nb\r\n";
    // Of the 1,600 lines, 1,519 become entries 0 to 1518; entry 1519 is kept for the end mark.
    for (int i = 0; i < 1600; ++i) {
        text += "1," + std::to_string(i) + ",list\r\n";
    }
    ASSERT_EQ(loadWith(text), 0);
    EXPECT_EQ(list[1518].nSecond, 1518);
    EXPECT_EQ(list[1519].nFirst, -1);
}

TEST(EditDerivedData, InitialSetChangeAndDisplayRefresh) {
    tabletest::TableFolder folder;
    auto set = load(folder, influenceTable());
    SPrdFnc_Data& f07 = set->stFunc[1];
    // Set 4 gets a default of its own, 9.0, because a load fills all the initial sets with the
    // same value and a switch would not show. The value 1.0 with bChanged set plays the part of an
    // edited code.
    f07.dInitValue[4] = 9.0;
    f07.dValue = 1.0;
    f07.bChanged = 1;
    EXPECT_EQ(srvPrd_Para_ChangeInitSet(set.get(), 4, 1, 0), 0);
    EXPECT_DOUBLE_EQ(f07.dDefault, 9.0);
    EXPECT_DOUBLE_EQ(f07.dValue, 1.0); // kept
    // With the third argument 0 the new default also replaces the current and reference values and
    // clears the change mark; with 1, as above, only the default moved.
    EXPECT_EQ(srvPrd_Para_ChangeInitSet(set.get(), 4, 0, 0), 0);
    EXPECT_DOUBLE_EQ(f07.dValue, 9.0);
    EXPECT_DOUBLE_EQ(f07.dRefValue, 9.0);
    EXPECT_EQ(f07.bChanged, 0);
    EXPECT_EQ(set->nInitSet, 4);
    // Sets outside 0 to 5 are refused, and the set chosen before stays in force.
    EXPECT_EQ(srvPrd_Para_ChangeInitSet(set.get(), 6, 0, 0), -1);
    EXPECT_EQ(srvPrd_Para_ChangeInitSet(set.get(), -1, 0, 0), -1);
    EXPECT_EQ(srvPrd_Para_ChangeInitSet(nullptr, 0, 0, 0), -1);
    EXPECT_EQ(set->nInitSet, 4);

    SPrdFnc_Data& n03 = set->stFunc[7];
    n03.dValue = 50.0; // back below 600: frequencies in 0.01 Hz
    // The function position counts from 1, so 8 means stFunc[7]. That is also why 0 and 9 are
    // refused below for a table of eight rows.
    EXPECT_EQ(srvPrd_Fnc_Dsp_XChg(set.get(), 8), 0);
    EXPECT_DOUBLE_EQ(set->dN03, 50.0);
    EXPECT_DOUBLE_EQ(set->stFunc[0].dStep, 0.01);
    // F04 has the same attribute 22 as F03, yet a refresh must not bring an untitled code into
    // use.
    EXPECT_EQ(set->stFunc[2].wDispFlags, 0);
    SPrdFnc_Data& u98 = set->stFunc[6];
    u98.dValue = 9.0;
    EXPECT_EQ(srvPrd_Fnc_Dsp_XChg(set.get(), 7), 0);
    EXPECT_DOUBLE_EQ(set->stFunc[3].dStep, 0.01);
    EXPECT_EQ(srvPrd_Fnc_Dsp_XChg(set.get(), 0), -1);
    EXPECT_EQ(srvPrd_Fnc_Dsp_XChg(set.get(), 9), -1);
}

} // namespace
