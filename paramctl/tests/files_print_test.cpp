/*
 * Builds the printed parameter list and the CSV file from small sets and compares the result with
 * expected text, cell by cell. Most cases take the set the fixture loads, change one or two
 * records, call srvPrd_ParaPrint_Mak and read back the header, lines and counters. The expected
 * lines come from two helpers that repeat the column layout, so a change of widths in the list
 * must be made there too. Later tests cover the CSV writers, the splitting of a file name into
 * title parts and the lookup of print selections.
 */
#include "files_fixture.h"
#include "kestrom/files.h"
#include "kestrom/print.h"
#include "kestrom/result.h"
#include "platform/text.h"
#include "table_fixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using filestest::FilesFixture;

// With left true the blanks go before the text, which right-aligns values; otherwise they follow
// it. Width counts bytes, so it equals screen cells only for ASCII text, and text that is already
// wide enough comes back uncut.
std::string pad(const std::string& s, std::size_t width, bool left) {
    if (s.size() >= width) {
        return s;
    }
    return left ? std::string(width - s.size(), ' ') + s : s + std::string(width - s.size(), ' ');
}

// A full-form line: mark, code number, title in 59, value in 9 (10), default in 15 (comparison in 10).
std::string fullLine(char mark, const std::string& number, const std::string& title, const std::string& value,
                     const std::string& other, bool compare) {
    // The mark takes 1 cell, a number such as 00.07 takes 5 because padding to 3 leaves it alone,
    // and the title with its two blanks takes 61. The value column therefore starts at cell 67,
    // and a line is 93 cells long, or 91 in a comparison.
    std::string line = std::string(1, mark) + pad(number, 3, false) + " " + pad(title, 59, false) + " ";
    return line + (compare ? pad(value, 10, true) + "    " + pad(other, 10, true)
                           : pad(value, 9, true) + "  " + pad(other, 15, true));
}

// googletest builds a new fixture object for each test, so a record changed in one test does not
// reach the next. Within one test the same list is filled repeatedly, which also shows that a call
// resets the counters left by the previous one.
class PrintList : public FilesFixture {
protected:
    void SetUp() override {
        FilesFixture::SetUp();
        set = loadedSet();
        list = std::make_unique<SPrdPrint_Data>();
        // A marker the list maker must leave alone; the first test reads it back after the call.
        list->nReserved = 77;
    }

    // Copies just the lines the list counts, so text left behind by a longer earlier list is not
    // compared.
    [[nodiscard]] std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (int i = 0; i < list->nLineCount; ++i) {
            out.emplace_back(list->szLine[i]);
        }
        return out;
    }

    std::unique_ptr<SPrdPara_Data> set;
    std::unique_ptr<SPrdPrint_Data> list;
};

TEST_F(PrintList, FullFormWithGroupBreaksAndMarks) {
    // 7.5 against a default of 6.00 is what earns the first line its asterisk. Records are
    // numbered from 1 in the order of the set, so this is code 00.07.
    kestrom::record(*set, 1).dValue = 7.5;
    ASSERT_EQ(srvPrd_ParaPrint_Mak(set.get(), list.get(), 0, 0, 0, 0, 80), 0);
    // 24 characters of heading and 43 blanks put "Set value" at cell 67, right above the value
    // column.
    EXPECT_STREQ(list->szHeader,
                 (" FNo. Function code Name" + std::string(43, ' ') + "Set value  Factory Setting").c_str());
    // A change of group adds three empty lines. The groups run 00, 00, 04, 90, so there are two
    // breaks and 4 + 3 * 2 = 10 lines.
    const std::vector<std::string> expected = {
        fullLine('*', "00.07", "Acceleration time 1", "   7.50", "   6.00", false),
        fullLine(' ', "00.14", "Restart mode", "1Ah", "1Ah", false),
        "",
        "",
        "",
        fullLine(' ', "04.43", "Fan running time", "      0", "      0", false),
        "",
        "",
        "",
        fullLine(' ', "90.97", "Initial values", "      0", "      0", false),
    };
    EXPECT_EQ(lines(), expected);
    EXPECT_EQ(list->nCodeLines, 4);
    EXPECT_EQ(list->nGroupBreaks, 2);
    // This counts the codes of the set, not the four that were listed: two are held back by the
    // access levels.
    EXPECT_EQ(list->nFuncCount, 6);
    EXPECT_EQ(list->nReserved, 77);
    EXPECT_STREQ(list->szTitle, "(No file name)");
    EXPECT_STREQ(list->szComment, "Comment: ");
}

TEST_F(PrintList, AccessLevelsDecideWhichCodesAreListed) {
    struct Case {
        // The first level adds one code, which brings its own group and so a third break. The
        // second level alone already lists all six codes, and adding the first changes nothing. At
        // 6 codes and 4 breaks the list has 6 + 3 * 4 = 18 lines.
        int level1, level2, codes, breaks;
    } const cases[] = {{0, 0, 4, 2}, {1, 0, 5, 3}, {0, 1, 6, 4}, {1, 1, 6, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level1 << "," << c.level2);
        ASSERT_EQ(srvPrd_ParaPrint_Mak(set.get(), list.get(), c.level1, c.level2, 0, 0, 80), 0);
        EXPECT_EQ(list->nCodeLines, c.codes);
        EXPECT_EQ(list->nGroupBreaks, c.breaks);
        EXPECT_EQ(list->nLineCount, c.codes + 3 * c.breaks);
    }
    // A code that Drovane's filter cleared is not listed.
    kestrom::record(*set, 2).bListed = 0;
    ASSERT_EQ(srvPrd_ParaPrint_Mak(set.get(), list.get(), 0, 0, 0, 0, 80), 0);
    EXPECT_EQ(list->nCodeLines, 3);
}

TEST_F(PrintList, SpecialValuesShowTheirText) {
    kestrom::record(*set, 3).dValue = 32767;
    ASSERT_EQ(srvPrd_ParaPrint_Mak(set.get(), list.get(), 1, 0, 3, 0, 80), 0);
    // Compare form 3 makes no group breaks, so the third code sits at index 2; with breaks, that
    // index would hold an empty line. The value 32767 differs from the default 0, hence the mark.
    EXPECT_EQ(lines()[2], fullLine('*', "01.01", "Terminal X1", "OFF", "      0", false));
}

TEST_F(PrintList, BriefAndCompareForms) {
    // The second column of compare form 2 comes from dCellValue, while the first still shows
    // dValue, 6.00.
    kestrom::record(*set, 1).dCellValue = 12.5;
    struct Case {
        int compare, brief;
        std::string header, first;
        int breaks;
    } const cases[] = {
        {0, 1, "FNo. Set value", pad("00.07", 3, false) + " " + pad("   6.00", 10, true), 2},
        {2, 1, "FNo.     Source Destination",
         pad("00.07", 4, false) + " " + pad("   6.00", 10, true) + "  " + pad("  12.50", 10, true), 2},
        {2, 0, " FNo. Function code Name" + std::string(47, ' ') + "Source   Destination",
         fullLine(' ', "00.07", "Acceleration time 1", "   6.00", "  12.50", true), 2},
        {3, 0, " FNo. Function code Name" + std::string(43, ' ') + "Set value  Factory Setting",
         fullLine(' ', "00.07", "Acceleration time 1", "   6.00", "   6.00", false), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "compare " << c.compare << " brief " << c.brief);
        ASSERT_EQ(srvPrd_ParaPrint_Mak(set.get(), list.get(), 0, 0, c.compare, c.brief, 40), 0);
        EXPECT_EQ(std::string(list->szHeader), c.header);
        // The checked access throws on an empty list, which fails the test instead of reading past
        // the end.
        EXPECT_EQ(lines().at(0), c.first);
        EXPECT_EQ(list->nGroupBreaks, c.breaks);
    }
}

// The title column is 59 cells of a fixed-pitch face, where a Chinese character takes two: the value
// column starts in the same cell whatever the title's language, and a long title is cut on a character.
TEST_F(PrintList, ChineseTitlesFillTheirColumnByCells) {
    // Four characters of two cells and one digit make 9 cells but 13 bytes in UTF-8, so a column
    // padded by bytes would come out too short.
    const std::string chinese = "加速时间1";
    std::string tooLong;
    for (int i = 0; i < 30; ++i) {
        tooLong += "数"; // 60 cells
    }
    plat::copyBounded(kestrom::record(*set, 1).szTitle, chinese);
    plat::copyBounded(kestrom::record(*set, 2).szTitle, tooLong);
    ASSERT_EQ(srvPrd_ParaPrint_Mak(set.get(), list.get(), 0, 0, 0, 0, 80), 0);
    const std::vector<std::string> printed = lines();
    ASSERT_GE(printed.size(), 2u);
    const std::string head = " 00.07 ";
    EXPECT_EQ(printed[0].substr(1, head.size() - 1 + chinese.size()), "00.07 " + chinese);
    // 9 cells of the title, 50 blanks, then the blank before the value.
    EXPECT_EQ(printed[0].substr(head.size() + chinese.size(), 51), std::string(51, ' '));
    std::string cut;
    for (int i = 0; i < 29; ++i) {
        cut += "数";
    }
    // The 30th character would need cells 59 and 60. The title stops after 29 characters, 58
    // cells, and one blank fills the column before the separating blank.
    EXPECT_EQ(printed[1].substr(head.size(), cut.size() + 2), cut + "  ") << "58 cells and a blank";
    const std::string asciiLine = fullLine(' ', "00.14", "Restart mode", "1Ah", "1Ah", false);
    // The two lines are compared at different byte offsets for the same cell: 7 + 87 + 1 = 95 in
    // the Chinese line, whose 29 characters take three bytes each, and 7 + 59 = 66 in the ASCII
    // one.
    EXPECT_EQ(printed[1].substr(head.size() + cut.size() + 1), asciiLine.substr(head.size() + 59))
        << "value and default in the same cells as beside an English title";
}

// A group column of a table file prints as its own group number again: the table loader and the list
// read one group table. Numbers without a letter load as '-', which prints as group 95.
TEST(PrintCodeNumber, EveryGroupColumnPrintsAsItself) {
    struct Case {
        const char* column;
        // The columns 19, 86 and 94 lie just outside the ranges that have letters. 0x5A shows that
        // hexadecimal is read, as 90, and 4294967296 would become 0 if it were cut to 32 bits, so
        // it must end as 95 and not as 00.
        const char* number;
    } const cases[] = {
        {"0", "00.07"},  {"5", "05.07"},    {"13", "13.07"},         {"18", "18.07"}, {"19", "95.07"},
        {"86", "95.07"}, {"87", "87.07"},   {"92", "92.07"},         {"93", "93.07"}, {"94", "95.07"},
        {"-1", "95.07"}, {"0x5A", "90.07"}, {"4294967296", "95.07"},
    };
    std::vector<tabletest::Row> rows;
    for (const Case& c : cases) {
        rows.push_back(tabletest::code(c.column, "07", std::string("Code of column ") + c.column));
    }
    tabletest::TableFolder folder;
    const std::string path = folder.table("GROUPS.fpb", tabletest::tableText(rows));
    const auto set = tabletest::newSet();
    ASSERT_EQ(srvPrd_ParaIni_XRd(3, 0, set.get(), 1, path.c_str(), 0), 0);
    const auto list = std::make_unique<SPrdPrint_Data>();
    // Brief form without breaks gives one line for each code, with the number in its first five
    // characters. The comparisons below rely on both: line i belongs to case i.
    ASSERT_EQ(srvPrd_ParaPrint_Mak(set.get(), list.get(), 0, 0, 3, 1, 40), 0);
    ASSERT_EQ(list->nLineCount, static_cast<int>(std::size(cases)));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(std::string(list->szLine[i]).substr(0, 5), cases[i].number) << cases[i].column;
    }
}

TEST_F(PrintList, TitleAndCommentAreCutToTheirFields) {
    std::string name = "/some/folder/";
    // Thirteen bytes of folder and 122 two-byte characters make exactly 257 bytes.
    while (name.size() < 257) {
        name += "\xC3\xA9";
    }
    plat::copyBounded(set->szFileName, name);
    plat::copyBounded(set->szComment, std::string(2047, 'c'));
    ASSERT_EQ(srvPrd_ParaPrint_Mak(set.get(), list.get(), 0, 0, 0, 0, 80), 0);
    // The limit of 78 is in bytes, and the cut must not split a two-byte character, which the
    // UTF-8 check would catch.
    EXPECT_EQ(std::strlen(list->szTitle), 78u);
    EXPECT_TRUE(plat::isValidUtf8(list->szTitle));
    // The comment passes whole: 9 bytes of label and 2047 of text, 2056 in all.
    EXPECT_EQ(std::strlen(list->szComment), std::strlen("Comment: ") + 2047);
}

TEST(PrintListBounds, NeverHoldsMoreThan1500LinesAndDropsBreaksBeforeCodes) {
    auto set = std::make_unique<SPrdPara_Data>();
    static constexpr char kLetters[] = "FECPHAbrJdUyoLSMWXZ";
    for (int i = 0; i < SRVPRD_MAX_FUNC; ++i) {
        SPrdFnc_Data& rec = set->stFunc[i];
        rec.nIndex = i + 1;
        // Fifty codes in a row share a letter, then the next letter follows, so neighbouring
        // blocks differ in group even where the letters start over after 950 codes. The
        // subtraction keeps the terminating null out of the cycle.
        rec.szName[0] = kLetters[(i / 50) % (sizeof kLetters - 1)];
        rec.szName[1] = '0' + static_cast<char>(i % 10);
        rec.szName[2] = '0';
        // Attribute and listed flag together make each code visible at access levels 0 and 0, so
        // the counts depend on the line limit alone.
        rec.wAttribute = 1;
        rec.bListed = 1;
    }
    auto list = std::make_unique<SPrdPrint_Data>();
    struct Case {
        int codes, breaks, lines;
    } const cases[] = {{1500, 0, 1500}, {1480, 6, 1498}, {100, 1, 103}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codes);
        set->nFuncCount = c.codes;
        ASSERT_EQ(srvPrd_ParaPrint_Mak(set.get(), list.get(), 0, 0, 0, 0, 80), 0);
        EXPECT_EQ(list->nCodeLines, c.codes);
        EXPECT_EQ(list->nGroupBreaks, c.breaks);
        EXPECT_EQ(list->nLineCount, c.lines);
    }
}

TEST_F(PrintList, CsvFileHoldsHeaderAndCodeLines) {
    // The percent signs must reach the file unchanged, which fails if a title is ever used as a
    // format string.
    plat::copyBounded(kestrom::record(*set, 1).szTitle, "50%s %n load");
    ASSERT_EQ(srvPrd_ParaCsvType_Wt(path("P.CSV").c_str(), set.get(), 0, 0), 0);
    // The CSV lines have neither marks nor group breaks, and the values keep the leading blanks of
    // their display text.
    EXPECT_EQ(folder.read("P.CSV"), "Code,Name,Value,Factory setting\r\n"
                                    "00.07,\"50%s %n load\",   6.00,   6.00\r\n"
                                    "00.14,\"Restart mode\",1Ah,1Ah\r\n"
                                    "04.43,\"Fan running time\",      0,      0\r\n"
                                    "90.97,\"Initial values\",      0,      0\r\n");
    // The parameter-file writer writes a .CSV target the same way, with its access levels.
    ASSERT_EQ(srvPrd_Para_Wt(path("W.csv").c_str(), set.get(), 0, 0), 0);
    EXPECT_EQ(folder.read("W.csv"), folder.read("P.CSV"));
    ASSERT_EQ(srvPrd_Para_Wt(path("W.csv").c_str(), set.get(), 0, 1), 0);
    EXPECT_NE(folder.read("W.csv").find("01.01,\"Terminal X1\""), std::string::npos);

    // An empty path is refused as a general error, while a path whose folder does not exist gives
    // the file error.
    EXPECT_EQ(srvPrd_ParaCsvType_Wt("", set.get(), 0, 0), SRVPRD_ERR_GENERAL);
    EXPECT_EQ(srvPrd_ParaCsvType_Wt(path("no/P.CSV").c_str(), set.get(), 0, 0), SRVPRD_ERR_FILE);
}

// A title with quotes and commas stays one field: its quotes are doubled inside the quoted field, and a
// title too long for the line once escaped is shortened rather than the line cut inside the field.
TEST_F(PrintList, CsvTitlesAreEscaped) {
    struct Case {
        const char* name;
        std::string title;
        std::string field;
    } const cases[] = {
        {"plain", "Acceleration time 1", "\"Acceleration time 1\""},
        {"comma", "Speed, maximum", "\"Speed, maximum\""},
        {"quotes", "Mode \"A\", then \"B\"", "\"Mode \"\"A\"\", then \"\"B\"\"\""},
        {"only a quote", "\"", "\"\"\"\""},
        // 86 doubled quotes fill the line's 197 bytes before its CR LF.
        {"quotes beyond the line", std::string(99, '"'), "\"" + std::string(2 * 86, '"') + "\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::copyBounded(kestrom::record(*set, 1).szTitle, c.title);
        ASSERT_EQ(srvPrd_ParaCsvType_Wt(path("Q.CSV").c_str(), set.get(), 0, 0), 0);
        const std::string text = folder.read("Q.CSV");
        // Skips the header line; the text up to the next CR LF is then the line of record 1. In
        // the longest case that line has 6 + 174 + 16 = 196 bytes, and one more doubled quote
        // would make 198, past the 197 allowed.
        const std::size_t start = text.find("\r\n") + 2;
        EXPECT_EQ(text.substr(start, text.find("\r\n", start) - start),
                  "00.07," + c.field + ",   6.00,   6.00");
    }
}

TEST_F(PrintList, TitleNamesTheKindOfSetAndTheFile) {
    struct Case {
        int setKind;
        const char* fileName;
        const char* drive;
        const char* dir;
        const char* name;
        const char* title;
    } const cases[] = {
        {0, "C:\\data\\sets\\pump.fpc", "C:", "\\data\\sets\\", "pump.fpc", "Parameter file    pump.fpc"},
        {1, "/home/user/fan.SYP", "", "/home/user/", "fan.SYP", "Standard parameter file    fan.SYP"},
        {2, "", "", "", "", "Parameter data"},
        {0, "bare.FPC", "", "", "bare.FPC", "Parameter file    bare.FPC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        set->nSetKind = c.setKind;
        plat::copyBounded(set->szFileName, c.fileName);
        // The drive needs three bytes: letter, colon and terminating null.
        char drive[3], dir[SRVPRD_PATH_SIZE], name[SRVPRD_PATH_SIZE], title[SRVPRD_PATH_SIZE];
        ASSERT_EQ(srvPrd_ParaTitle_Rd(set.get(), drive, dir, name, nullptr, nullptr, title), 0);
        EXPECT_STREQ(drive, c.drive);
        EXPECT_STREQ(dir, c.dir);
        EXPECT_STREQ(name, c.name);
        EXPECT_STREQ(title, c.title);
    }
    // Each output may be null when the caller does not want it; the set itself may not.
    EXPECT_EQ(srvPrd_ParaTitle_Rd(set.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(srvPrd_ParaTitle_Rd(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              SRVPRD_ERR_GENERAL);
}

TEST(PrintSelection, FindsAnEnabledKey) {
    SPrdPrintSel_Data sel[SRVPRD_PRINT_SELECTIONS] = {};
    // Zeroed slots before and between the entries show that the search goes on past empty ones.
    // Key 8 is present but its second field is 0, so it counts as not found, just like key 5,
    // which has no entry.
    sel[3] = {7, 1};
    sel[4] = {8, 0};
    sel[19] = {9, 1};
    EXPECT_EQ(srvPrd_PrintChk_Func(7, sel), 1);
    EXPECT_EQ(srvPrd_PrintChk_Func(8, sel), 0);
    EXPECT_EQ(srvPrd_PrintChk_Func(9, sel), 1);
    EXPECT_EQ(srvPrd_PrintChk_Func(5, sel), 0);
    EXPECT_EQ(srvPrd_PrintChk_Func(7, nullptr), 0);
}

} // namespace
