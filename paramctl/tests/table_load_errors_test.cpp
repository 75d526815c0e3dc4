// How a table load ends: missing files, counts, and records that are cut short.
#include "kestrom/paramset.h"
#include "kestrom/table.h"
#include "platform/text.h"
#include "table_fixture.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using tabletest::Row;

// The number wraps at 100 to stay within two digits, while the title carries the full count. Row
// 1499 is therefore named F99 but titled "Code 1499".
std::vector<Row> rows(int n) {
    std::vector<Row> out;
    for (int i = 0; i < n; ++i) {
        out.push_back(tabletest::code("0", std::to_string(i % 100), "Code " + std::to_string(i)));
    }
    return out;
}

TEST(TableLoadErrors, MissingTableLeavesTheSetUntouched) {
    tabletest::TableFolder folder;
    auto set = tabletest::newSet();
    // A pattern other than zero is needed here: in a zeroed set, a load that cleared it before
    // finding the file missing would go unnoticed.
    std::memset(static_cast<void*>(set.get()), 0x5A, sizeof *set);
    auto before = tabletest::newSet();
    std::memcpy(static_cast<void*>(before.get()), set.get(), sizeof *set);
    const std::string path = (folder / "absent.fpb").string();
    EXPECT_EQ(srvPrd_ParaIni_XRd(3, 0, set.get(), 0, path.c_str(), 0), -3);
    EXPECT_EQ(std::memcmp(set.get(), before.get(), sizeof *set), 0);
}

TEST(TableLoadErrors, BadArgumentsAreRefused) {
    tabletest::TableFolder folder;
    const std::string path = folder.table("T.fpb", tabletest::tableText(rows(2)));
    auto set = tabletest::newSet();
    EXPECT_EQ(srvPrd_ParaIni_XRd(3, 0, nullptr, 0, path.c_str(), 0), -1);
    EXPECT_EQ(srvPrd_ParaIni_XRd(3, 0, set.get(), 0, nullptr, 0), -1);
    // The path has 260 characters. It must give -1 like a null argument, not the -3 of a missing
    // file, so the length is judged before the file is looked for.
    const std::string tooLong = "/" + std::string(259, 'a');
    EXPECT_EQ(srvPrd_ParaIni_XRd(3, 0, set.get(), 0, tooLong.c_str(), 0), -1);
    EXPECT_EQ(set->nFuncCount, 0);
}

TEST(TableLoadErrors, MissingGroupFileAfterAFullLoad) {
    tabletest::TableFolder folder;
    const std::string path = folder.table("T.fpb", tabletest::tableText(rows(3)));
    auto set = tabletest::newSet();
    std::vector<SPrdGrp_Data> list(SRVPRD_GROUP_LIST_SIZE);
    set->pGroupList = list.data();
    // The table is loaded before the group file is looked for, so here -3 comes with a filled set.
    // A caller cannot take -3 to mean that nothing changed, as it does when the table itself is
    // missing.
    EXPECT_EQ(srvPrd_ParaIni_XRd(3, 0, set.get(), 0, path.c_str(), 0), -3);
    EXPECT_EQ(set->nFuncCount, 3);
    EXPECT_EQ(plat::bufferText(set->stFunc[2].szTitle), "Code 2");
    set->pGroupList = nullptr;
    EXPECT_EQ(srvPrd_ParaIni_XRd(3, 0, set.get(), 0, path.c_str(), 0), 0); // no list, no group file needed
}

// The expected name belongs to the last record loaded, not the last one in the text, so it also
// shows where a load stopped early. It is not compared when nothing is loaded.
struct CountCase {
    const char* name;
    std::string text; // the table file
    int loaded;       // nFuncCount after the load
    const char* lastName;
};

void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.name;
}

class TableLoadCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(TableLoadCount, CountsTheRecordsRead) {
    const CountCase& c = GetParam();
    tabletest::TableFolder folder;
    const std::string path = folder.table("T.fpb", c.text);
    auto set = tabletest::newSet();
    ASSERT_EQ(srvPrd_ParaIni_XRd(3, 0, set.get(), 0, path.c_str(), 0), 0);
    EXPECT_EQ(set->nFuncCount, c.loaded);
    if (c.loaded > 0) {
        EXPECT_EQ(plat::bufferText(set->stFunc[c.loaded - 1].szName), c.lastName);
    }
    // With a full set of 1,500 records there is no slot behind the last one to look at.
    if (c.loaded < SRVPRD_MAX_FUNC) { // nothing is left of a dropped record
        EXPECT_EQ(set->stFunc[c.loaded].szName[0], '\0');
        // A loaded record is listed even when it has no title, so 0 here means that the slot was
        // never filled.
        EXPECT_EQ(set->stFunc[c.loaded].bListed, 0);
    }
}

// Cuts the text at the last comma and end mark, which takes the final line end along. The last
// record then breaks off inside its last column.
std::string withoutLastEndMark(std::string text) {
    const auto at = text.rfind(",$");
    return text.erase(at);
}

// Puts 600 blanks and two more numbers at the end of the count line. If the loader read only part
// of that line, the rest would pass for the column titles and the real titles for a record.
std::string longCountLine() {
    std::string t = tabletest::tableText(rows(2));
    return t.insert(t.find("\r\n"), std::string(600, ' ') + ",7,8");
}

std::string shortRecordInTheMiddle() {
    std::string t = tabletest::tableText(rows(4));
    // the third record loses its last columns
    const auto start = t.find("\r\n3,");
    const auto end = t.find("\r\n", start + 2);
    // Thirteen columns and the end mark stand where 22 columns belong. The load ends at this
    // record, so the complete fourth one is not taken either.
    return t.replace(start + 2, end - start - 2, "3,0,02,x,x,x,x,1,0,0,9,1,s,$");
}

std::string overlongRecord() {
    std::vector<Row> r = rows(3);
    // With the other columns, the commas and the end mark this record comes to 8,071 bytes. The
    // load stops there and keeps only the first record.
    r[1].helpEn = std::string(7990, 'h');
    return tabletest::tableText(r);
}

// Position 5 follows "TEST," and is the count's single digit, so replacing one character works
// only for tables of fewer than ten rows. Names start at F00: three records end with F02, and
// 1,500 end with row 1499, which is F99.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableLoadCount,
    ::testing::Values(
        CountCase{"DeclaredCountAboveTheRecords", tabletest::tableText(rows(3), 2000), 3, "F02"},
        CountCase{"DeclaredCountBelowTheRecords", tabletest::tableText(rows(5), 2), 2, "F01"},
        CountCase{"HexadecimalCount", tabletest::tableText(rows(5)).replace(5, 1, "0x3"), 3, "F02"},
        CountCase{"NegativeCount", tabletest::tableText(rows(3)).replace(5, 1, "-5"), 0, ""},
        CountCase{"AtMost1500Records", tabletest::tableText(rows(1600)), 1500, "F99"},
        CountCase{"TruncatedLastRecord", withoutLastEndMark(tabletest::tableText(rows(3))), 2, "F01"},
        CountCase{"RecordWithTooFewColumns", shortRecordInTheMiddle(), 2, "F01"},
        CountCase{"RecordLongerThanItsLimit", overlongRecord(), 1, "F00"},
        CountCase{"LongCountLineIsReadWhole", longCountLine(), 2, "F01"},
        CountCase{"BlankLinesBetweenRecords",
                  "T,2\r\ntitles\r\n\r\n" + tabletest::code("0", "01", "a").text() + "\r\n \r\n" +
                      tabletest::code("0", "02", "b").text() + "\r\n\r\n",
                  2, "F02"},
        CountCase{"EmptyFile", "", 0, ""}),
    [](const auto& p) { return std::string(p.param.name); });

// Whatever a set held before, a load leaves the same bytes as a load into a clear set: the records past
// the count, the dropped record and every field the table does not fill are cleared.
TEST(TableLoadErrors, LoadOverAUsedSetClearsWhatItDoesNotFill) {
    tabletest::TableFolder folder;
    const std::string path = folder.table("T.fpb", shortRecordInTheMiddle());
    auto clear = tabletest::newSet();
    // Both loads use the same file on purpose: the set stores its table path, and two different
    // paths would make the byte comparison below fail.
    ASSERT_EQ(srvPrd_ParaIni_XRd(3, 0, clear.get(), 0, path.c_str(), 0), 0);
    auto used = tabletest::newSet();
    // The fill also turns the pointers into meaningless addresses. They must be reset before the
    // load, which follows a group list pointer that is not null.
    std::memset(static_cast<void*>(used.get()), 0x5A, sizeof *used);
    used->pGroupList = nullptr; // kept across a load, as are the work area and the group options
    used->pWorkArea = nullptr;
    std::memset(used->nGroupOption, 0, sizeof used->nGroupOption);
    ASSERT_EQ(srvPrd_ParaIni_XRd(3, 0, used.get(), 0, path.c_str(), 0), 0);
    EXPECT_EQ(used->nFuncCount, 2);
    EXPECT_EQ(std::memcmp(used.get(), clear.get(), sizeof *used), 0);
    // Comparing the two sets cannot reveal something that both loads leave behind, such as pieces
    // of the dropped third record. The bytes after the two loaded records are therefore checked
    // for zero as well.
    const auto* rest = reinterpret_cast<const unsigned char*>(used->stFunc + used->nFuncCount);
    const std::size_t restSize = sizeof(SPrdFnc_Data) * (SRVPRD_MAX_FUNC - 2);
    EXPECT_TRUE(std::all_of(rest, rest + restSize, [](unsigned char b) { return b == 0; }));
}

TEST(TableLoadErrors, ColumnTitlesAreCutAndCounted) {
    tabletest::TableFolder folder;
    std::string titles;
    for (int i = 0; i < 60; ++i) {
        // The first title is 53 bytes long and is cut to 39; the others carry their position, so a
        // shifted column would show at once. The titles beyond the last one checked must not spill
        // into the record that follows.
        titles += (i == 0 ? std::string(50, 'T') + "时" : "t" + std::to_string(i)) + ",";
    }
    const std::string body = tabletest::code("0", "01", "a").text();
    const std::string path = folder.table("T.fpb", "T,1\r\n" + titles + "\r\n" + body + "\r\n");
    auto set = tabletest::newSet();
    ASSERT_EQ(srvPrd_ParaIni_XRd(3, 0, set.get(), 0, path.c_str(), 0), 0);
    EXPECT_EQ(plat::bufferText(set->szColumnTitle[0]), std::string(39, 'T'));
    EXPECT_EQ(plat::bufferText(set->szColumnTitle[1]), "t1");
    EXPECT_EQ(plat::bufferText(set->szColumnTitle[49]), "t49");
    EXPECT_EQ(set->nFuncCount, 1);
}

} // namespace
