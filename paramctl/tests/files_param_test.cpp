/*
 * Checks that a parameter file holds a set completely: what the writer puts into each part, what
 * the reader takes back, and what both do with cancels, failing writes and oversized or missing
 * input. The fixture loads a set from TEST.fpb and changes values, flags, groups and comment, so
 * that file content can be told from table content. Most tests write this set first and then read
 * the file, or an edited copy of it, into a new set. The reader loads the table named in the
 * file's header before it applies the code lines, so TEST.fpb must stay in the folder.
 */
#include "files_fixture.h"
#include "kestrom/files.h"
#include "kestrom/result.h"
#include "platform/text.h"
#include "unit_text.h"

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using filestest::FilesFixture;

// Counts the entries directly in the folder, whatever their names, so a leftover temporary file
// shows without knowing what it is called. The empty braces make the end iterator.
std::size_t entriesIn(const std::filesystem::path& dir) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

// Splits at CR LF only; a lone line feed stays inside its line. The rest after the last line end
// is added even when empty, so "a\r\n" gives "a" and "".
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

// The sets point into the two group vectors without owning them, so these must not be resized
// while a set is in use.
class ParameterFile : public FilesFixture {
protected:
    void SetUp() override {
        FilesFixture::SetUp();
        set = loadedSet();
        plat::copyBounded(set->szDateTime, "2024-01-02 - 10:11:12");
        // Seventeen different words, 0x100 to 0x110, so that a word shifted by one place in the
        // header shows.
        for (int i = 0; i < 17; ++i) {
            set->wHeadWord[i] = static_cast<std::uint16_t>(0x100 + i);
        }
        set->wSeries = 0xA;
        set->wVoltClass = 4;
        set->wU98Word = 0xBEEF;
        // F07 selected with changed flags and unit; H43 selected but not read-only in the file;
        // P02 not selected, so its changed visibility must not come back.
        SPrdFnc_Data& f07 = kestrom::record(*set, 1);
        f07.dValue = 12.34;
        f07.bChanged = 1;
        f07.bSelected = 1;
        f07.bVisible = 0;
        f07.bStopOnly = 1;
        f07.bReadOnly = 1;
        kestrom::setUnitText(f07, "min");
        kestrom::record(*set, 4).bSelected = 1;
        kestrom::record(*set, 5).bVisible = 0;
        // Unlike the visibility above, the mark is expected back although the code is not
        // selected.
        kestrom::record(*set, 5).nTransferMark = -43;
        plat::copyBounded(set->szComment, "first line\r\nsecond line");
        groups[0] = {0, 3, "Fav"};
        groups[1] = {5, 1, "My list"};
        // The first number -1 ends the list. The zeroed entries behind it would otherwise count as
        // groups, since 0 is a valid first number, as "Fav" shows.
        groups[2] = {-1, 0, ""};
        set->pGroupList = groups.data();
    }

    [[nodiscard]] std::unique_ptr<SPrdPara_Data> readBack(const std::string& file) {
        auto back = std::make_unique<SPrdPara_Data>();
        // The list must be given before the read, because a set without one skips the group
        // section. Each call uses the same vector, so a second call overwrites the groups of the
        // first.
        back->pGroupList = readGroups.data();
        // An EXPECT, since an ASSERT returns without a value and cannot stand in a function that
        // returns one.
        EXPECT_EQ(srvPrd_Para_Rd(file.c_str(), 0, back.get(), 0), 0);
        return back;
    }

    std::unique_ptr<SPrdPara_Data> set;
    std::vector<SPrdGrp_Data> groups = std::vector<SPrdGrp_Data>(SRVPRD_GROUP_LIST_SIZE);
    std::vector<SPrdGrp_Data> readGroups = std::vector<SPrdGrp_Data>(SRVPRD_GROUP_LIST_SIZE);
};

TEST_F(ParameterFile, WritesEveryPartWithCrLf) {
    ASSERT_EQ(srvPrd_Para_Wt(path("A.FPC").c_str(), set.get(), 0, 0), 0);
    const std::string text = folder.read("A.FPC");
    const auto lines = linesOf(text);
    // Header, titles, six codes, two groups between their two marker lines, and two comment lines.
    // The comment gets no line end of its own, or there would be an empty fifteenth line.
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0], "INVERTER,K4100, -,2024-01-02 - 10:11:12,0100,0101,0102,0103,0104,0105,0106,0107,"
                        "0108,0109,010A,010B,010C,010D,010E,010F,0110,000A,0004,BEEF,TEST.fpb");
    // The split took the line end off, and the constant includes it.
    EXPECT_EQ(lines[1] + "\r\n", filestest::kColumnTitles);
    // The upper limit stands before the lower one, the reverse of the table's columns. Numbers
    // carry the decimals of the code, here two.
    EXPECT_EQ(lines[2], "  1,   12.34,    6.00, 3600.00,    0.00, 0 ,1, 1, 0, 1, 1, min, 0");
    // A hexadecimal code is written as a decimal number, so that it reads back.
    EXPECT_EQ(lines[3], "  2,      26,      26,     255,       0, 0 ,0, 0, 1, 0, 0, -, 0");
    // An empty unit is written (and set) as "-"; the special flags 0x84 are written as they are.
    EXPECT_EQ(lines[4], "  3,       0,       0,     100,       0, 0 ,0, 0, 1, 1, 0, -, 132");
    EXPECT_EQ(kestrom::unitText(kestrom::record(*set, 3)), "-");
    // Code n stands in lines[n + 1], so this is P02. Its visibility 0 is written although the code
    // is not selected; it is the reader that ignores it.
    EXPECT_EQ(lines[6], "  5,    -1.5,    -1.5,   100.0,  -100.0, -43 ,0, 0, 0, 1, 0, A, 0");
    EXPECT_EQ(lines[8], "[GRP_START]");
    EXPECT_EQ(lines[9], "0,3,Fav");
    EXPECT_EQ(lines[10], "5,1,My list");
    EXPECT_EQ(lines[11], "[GRP_END]");
    EXPECT_EQ(lines[12], "first line");
    EXPECT_EQ(lines[13], "second line");
    // A lone line feed, for instance inside the comment, would raise only one of the two counts.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(text.begin(), text.end(), '\r'));
    EXPECT_EQ(set->nProgressTotal, 6);
    EXPECT_EQ(set->nProgressDone, 6);
}

TEST_F(ParameterFile, ReadsBackWhatWasWrittenByteForByte) {
    ASSERT_EQ(srvPrd_Para_Wt(path("A.FPC").c_str(), set.get(), 0, 0), 0);
    const auto back = readBack(path("A.FPC"));

    EXPECT_STREQ(back->szStation, "-");
    EXPECT_STREQ(back->szDateTime, "2024-01-02 - 10:11:12");
    EXPECT_EQ(back->wHeadWord[16], 0x110);
    EXPECT_EQ(back->wU98Word, 0xBEEF);
    EXPECT_STREQ(back->szTableName, "TEST.fpb");
    const SPrdFnc_Data& f07 = kestrom::record(*back, 1);
    EXPECT_DOUBLE_EQ(f07.dValue, 12.34);
    // Reading sets the reference value along with the value, so a set just read shows no
    // difference between them.
    EXPECT_DOUBLE_EQ(f07.dRefValue, 12.34);
    EXPECT_EQ(f07.bChanged, 1);
    EXPECT_EQ(f07.bVisible, 0);
    EXPECT_EQ(f07.bStopOnly, 1);
    EXPECT_EQ(f07.bReadOnly, 1);
    EXPECT_EQ(kestrom::unitText(f07), "min");
    // Only the unit comes from the file; the category is still the one in the table's unit column.
    EXPECT_EQ(kestrom::categoryText(f07), "KK");
    EXPECT_EQ(kestrom::record(*back, 2).dValue, 26);
    EXPECT_EQ(kestrom::record(*back, 4).bReadOnly, 1) << "H43 is read-only once it is selected";
    EXPECT_EQ(kestrom::record(*back, 5).bVisible, 1) << "an unselected code keeps the table's flags";
    EXPECT_EQ(kestrom::record(*back, 5).nTransferMark, -43);
    EXPECT_EQ(readGroups[0].nSecond, 3);
    EXPECT_STREQ(readGroups[1].szName, "My list");
    EXPECT_EQ(readGroups[2].nFirst, -1);
    EXPECT_STREQ(back->szComment, "first line\r\nsecond line");
    EXPECT_EQ(back->nProgressDone, 6);

    // What the reading leaves as the table gave it goes back as it was written, and the second file
    // equals the first.
    kestrom::record(*back, 4).bReadOnly = 0;
    kestrom::record(*back, 5).bVisible = 0;
    ASSERT_EQ(srvPrd_Para_Wt(path("B.FPC").c_str(), back.get(), 0, 0), 0);
    EXPECT_EQ(folder.read("B.FPC"), folder.read("A.FPC"));
}

TEST_F(ParameterFile, ReadsLfLineEndsLikeCrLf) {
    ASSERT_EQ(srvPrd_Para_Wt(path("A.FPC").c_str(), set.get(), 0, 0), 0);
    std::string text = folder.read("A.FPC");
    std::erase(text, '\r');
    folder.write("L.FPC", text);
    const auto back = readBack(path("L.FPC"));
    EXPECT_DOUBLE_EQ(kestrom::record(*back, 1).dValue, 12.34);
    // The line feeds of the comment come back as CR LF, so the text in the set does not depend on
    // the file's line ends.
    EXPECT_STREQ(back->szComment, "first line\r\nsecond line");
    EXPECT_STREQ(readGroups[1].szName, "My list");
}

TEST_F(ParameterFile, AnotherSeriesIsWrittenAsOtherAndReadWithModelKindZero) {
    set->nModelKind = 9;
    ASSERT_EQ(srvPrd_Para_Wt(path("O.SCP").c_str(), set.get(), 0, 0), 0);
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(folder.read("O.SCP").rfind("INVERTER,OTHER, -,", 0), 0u);
    set->nModelKind = 0;
    ASSERT_EQ(srvPrd_Para_Wt(path("O.SCP").c_str(), set.get(), 0, 0), 0);
    const auto back = readBack(path("O.SCP"));
    EXPECT_EQ(back->nModelKind, 0);
    EXPECT_DOUBLE_EQ(kestrom::record(*back, 1).dValue, 12.34);
}

TEST_F(ParameterFile, WritesToTheSetsFileNameWhenNoPathIsGiven) {
    plat::copyBounded(set->szFileName, path("N.SYP"));
    EXPECT_EQ(srvPrd_Para_Wt(nullptr, set.get(), 0, 0), 0);
    EXPECT_EQ(srvPrd_Para_Wt("", set.get(), 0, 0), 0);
    EXPECT_FALSE(folder.read("N.SYP").empty());
}

// An empty path falls back to the set's file name, so the first case needs that name to be empty
// as well. The ending is checked before the file is created: /tmp exists, yet .PLD and .TXT are
// refused by kind, while a proper ending in a missing folder gets as far as the creation error.
TEST_F(ParameterFile, RefusesTargetsItCannotWrite) {
    struct Case {
        const char* target;
        short result;
    } const cases[] = {
        {"", SRVPRD_ERR_NO_TARGET},
        {"A.FP", SRVPRD_ERR_KIND},
        {"/tmp/x.PLD", SRVPRD_ERR_KIND},
        {"/tmp/x.TXT", SRVPRD_ERR_KIND},
        {"/no/such/folder/x.FPC", SRVPRD_ERR_CREATE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(srvPrd_Para_Wt(c.target, set.get(), 0, 0), c.result);
    }
    // The ending is right here, so only the length can be the reason for the refusal.
    const std::string tooLong = path(std::string(300, 'x') + ".FPC");
    EXPECT_EQ(srvPrd_Para_Wt(tooLong.c_str(), set.get(), 0, 0), SRVPRD_ERR_KIND);
    EXPECT_EQ(srvPrd_Para_Wt("a.fpc", nullptr, 0, 0), SRVPRD_ERR_GENERAL);
}

TEST_F(ParameterFile, CancelLeavesTheOldFileWhole) {
    folder.write("A.FPC", "old");
    set->nCancel = SRVPRD_ERR_CANCEL;
    EXPECT_EQ(srvPrd_Para_Wt(path("A.FPC").c_str(), set.get(), 0, 0), SRVPRD_ERR_CANCEL);
    EXPECT_EQ(folder.read("A.FPC"), "old");
    // The cancel is looked at after a code line is done, not before the first, so one step is
    // counted.
    EXPECT_EQ(set->nProgressDone, 1);
    // The five are the fixture's four files (language library, TevraINV.ini, FP_GROUP.INI,
    // TEST.fpb) and A.FPC; a file added to the fixture changes this number.
    EXPECT_EQ(entriesIn(folder.path()), 5u) << "no temporary file is left behind";
}

// Writing past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. With the signal
// ignored the write returns an error instead, and the writer has to handle it.
TEST_F(ParameterFile, FailedWriteLeavesTheOldFileWhole) {
    folder.write("A.FPC", "old");
    // A file size limit below the file's size makes a write fail, also for a superuser.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Header, titles and six code lines come to well over 300 bytes. Only the soft limit is
    // lowered, because a process may raise that again up to the hard limit without special rights.
    small.rlim_cur = 300;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked only after the old limit is back, so that neither a failed
    // check nor the test's own output runs under the small limit.
    const short result = srvPrd_Para_Wt(path("A.FPC").c_str(), set.get(), 0, 0);
    ::setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(result, SRVPRD_ERR_WRITE);
    EXPECT_EQ(folder.read("A.FPC"), "old");
    EXPECT_EQ(entriesIn(folder.path()), 5u);
}

// A set reused after an earlier transfer counts afresh: done never passes total, and a cancel after the
// first line leaves one step done.
TEST_F(ParameterFile, ProgressStartsAfreshOnAReusedSet) {
    ASSERT_EQ(srvPrd_Para_Wt(path("A.FPC").c_str(), set.get(), 0, 0), 0);
    struct Case {
        const char* name;
        bool read;
        int cancel;
        int done;
    } const cases[] = {
        {"write", false, 0, 6},
        {"cancelled write", false, SRVPRD_ERR_CANCEL, 1},
        {"read", true, 0, 6},
        {"cancelled read", true, SRVPRD_ERR_CANCEL, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto back = std::make_unique<SPrdPara_Data>();
        SPrdPara_Data& target = c.read ? *back : *set;
        target.nProgressTotal = 3;
        // Left over from an earlier transfer, and deliberately above the total: a count that went
        // on from here would end at 46 instead of 6.
        target.nProgressDone = 40;
        target.nCancel = c.cancel;
        const short result = c.read ? srvPrd_Para_Rd(path("A.FPC").c_str(), 0, &target, 0)
                                    : srvPrd_Para_Wt(path("B.FPC").c_str(), &target, 0, 0);
        // A cancelled transfer returns the cancel code and a completed one 0, so the case's cancel
        // value is also its expected result.
        EXPECT_EQ(result, c.cancel);
        // The total is 6 for a cancelled transfer too, so it is set before the code lines are
        // worked through.
        EXPECT_EQ(target.nProgressTotal, 6);
        EXPECT_EQ(target.nProgressDone, c.done);
        target.nCancel = 0;
    }
}

// Adds nothing to the fixture; GoogleTest names the suite after the class, so the reading tests
// get a suite of their own.
class ParameterFileReading : public ParameterFile {};

TEST_F(ParameterFileReading, AnEmptyFileIsNoParameterFile) {
    folder.write("E.FPC", "");
    auto back = std::make_unique<SPrdPara_Data>();
    // The file exists and can be opened, so the error is about its kind; a missing file gives
    // SRVPRD_ERR_FILE.
    EXPECT_EQ(srvPrd_Para_Rd(path("E.FPC").c_str(), 0, back.get(), 0), SRVPRD_ERR_KIND);
}

TEST_F(ParameterFileReading, CancelStopsAfterTheCurrentLine) {
    ASSERT_EQ(srvPrd_Para_Wt(path("A.FPC").c_str(), set.get(), 0, 0), 0);
    // A cancel given before the reading survives the table load, which clears the rest of the set.
    auto back = std::make_unique<SPrdPara_Data>();
    back->nCancel = SRVPRD_ERR_CANCEL;
    EXPECT_EQ(srvPrd_Para_Rd(path("A.FPC").c_str(), 0, back.get(), 0), SRVPRD_ERR_CANCEL);
    EXPECT_EQ(back->nProgressDone, 1);
    // Values taken before the cancel stay in the set; a cancelled read is not rolled back.
    EXPECT_DOUBLE_EQ(kestrom::record(*back, 1).dValue, 12.34);
    EXPECT_DOUBLE_EQ(kestrom::record(*back, 2).dValue, 26) << "the table's value: the line was not read";
    // The file holds -43 for this code, so 0 shows that its line was never reached.
    EXPECT_EQ(kestrom::record(*back, 5).nTransferMark, 0);
}

TEST_F(ParameterFileReading, BoundsTheGroupSectionAndSkipsItWithoutAList) {
    ASSERT_EQ(srvPrd_Para_Wt(path("A.FPC").c_str(), set.get(), 0, 0), 0);
    const auto lines = linesOf(folder.read("A.FPC"));
    std::string text;
    // The first eight lines are header, titles and the six codes; the file's own groups and
    // comment are left out and replaced below.
    for (int i = 0; i < 8; ++i) {
        text += lines[static_cast<std::size_t>(i)] + "\r\n";
    }
    text += "[GRP_START]\r\n";
    for (int i = 0; i < 2000; ++i) {
        text += std::to_string(i) + ",1,g\r\n";
    }
    text += "[GRP_END]\r\nthe comment";
    folder.write("G.FPC", text);

    const auto back = readBack(path("G.FPC"));
    // Group i has i as its first number, so the number tells the place. Entries 0 to 1518 are
    // taken and entry 1519 holds the end mark; the remaining groups are passed over up to
    // [GRP_END], or they would end up in the comment.
    EXPECT_EQ(readGroups[1518].nFirst, 1518);
    EXPECT_EQ(readGroups[1519].nFirst, -1);
    EXPECT_STREQ(back->szComment, "the comment");

    auto noList = std::make_unique<SPrdPara_Data>();
    ASSERT_EQ(srvPrd_Para_Rd(path("G.FPC").c_str(), 0, noList.get(), 0), 0);
    // Without a list the section must still be skipped as a whole for the comment to start at the
    // right line.
    EXPECT_STREQ(noList->szComment, "the comment");
}

TEST_F(ParameterFileReading, AFileWithoutGroupSectionEmptiesTheList) {
    // With no list the writer leaves out the whole group section, markers included.
    set->pGroupList = nullptr;
    ASSERT_EQ(srvPrd_Para_Wt(path("A.FPC").c_str(), set.get(), 0, 0), 0);
    const auto back = readBack(path("A.FPC"));
    // The vector starts zeroed, so -1 here was put in by the reader.
    EXPECT_EQ(readGroups[0].nFirst, -1);
    EXPECT_STREQ(back->szComment, "first line\r\nsecond line");
}

TEST_F(ParameterFileReading, BoundsEveryFieldToItsBuffer) {
    ASSERT_EQ(srvPrd_Para_Wt(path("A.FPC").c_str(), set.get(), 0, 0), 0);
    auto lines = linesOf(folder.read("A.FPC"));
    const std::string longText(400, 'x');
    lines[0] = "INVERTER,K4100, " + longText + "," + longText;
    // Twenty words fill the places of the 17 head words and the three words after them, so the
    // table name still falls into its own field.
    for (int i = 0; i < 20; ++i) {
        lines[0] += ",0001";
    }
    lines[0] += "," + std::string(300, 'T') + "TEST.fpb";
    lines[2] = "  1, 1, 2, 3, 4, 0 ,0, 1, 1, 0, 0, " + std::string(60, 'u') + ", 0";
    std::string text;
    // No group section follows the codes here, so the comment begins right after the last code
    // line.
    for (std::size_t i = 0; i < 8; ++i) {
        text += lines[i] + "\r\n";
    }
    // A comment of 1,100 two-byte characters in lines of ten: more than 2,047 bytes after the conversion.
    for (int i = 0; i < 110; ++i) {
        for (int j = 0; j < 10; ++j) {
            text += "\xC3\xA9";
        }
        text += "\n";
    }
    // A table name that cannot be a file of the program folder.
    folder.write("F.FPC", text);
    auto back = std::make_unique<SPrdPara_Data>();
    EXPECT_EQ(srvPrd_Para_Rd(path("F.FPC").c_str(), 0, back.get(), 0), SRVPRD_ERR_KIND);
    // A table in another folder: only its name counts, so the program folder's TEST.fpb is loaded.

    lines[0].replace(lines[0].rfind(',') + 1, std::string::npos, "../../TEST.fpb");
    // Only the header is exchanged; the first CR LF gives the length of the old one.
    text.replace(0, text.find("\r\n"), lines[0]);
    folder.write("F.FPC", text);
    ASSERT_EQ(srvPrd_Para_Rd(path("F.FPC").c_str(), 0, back.get(), 0), 0);
    EXPECT_EQ(std::strlen(back->szStation), sizeof back->szStation - 1);
    EXPECT_EQ(std::strlen(back->szDateTime), sizeof back->szDateTime - 1);
    EXPECT_EQ(kestrom::unitText(kestrom::record(*back, 1)).size(), std::size_t{SRVPRD_UNIT_SIZE - 1});
    // An overlong unit must not run into the category, which the table keeps in the same column.
    EXPECT_EQ(kestrom::categoryText(kestrom::record(*back, 1)), "KK");
    const std::string comment = back->szComment;
    // A line of ten characters takes 22 bytes once its line feed is CR LF, so 93 lines make 2,046
    // bytes. The one byte left cannot hold a two-byte character; cutting there anyway would leave
    // half of one and fail the UTF-8 check below.
    EXPECT_LE(comment.size(), 2047u);
    EXPECT_GT(comment.size(), 2030u);
    EXPECT_TRUE(plat::isValidUtf8(comment));
    EXPECT_EQ(comment.substr(comment.size() - 2), "\r\n");
}

TEST_F(ParameterFileReading, TableOnlyLoadsTheTableOfTheSet) {
    auto only = std::make_unique<SPrdPara_Data>();
    plat::copyBounded(only->szLoadTablePath, path("TEST.fpb"));
    // With the last argument 1 no parameter file is needed: the table comes from szLoadTablePath
    // and the model kind from the second argument.
    ASSERT_EQ(srvPrd_Para_Rd(nullptr, 3, only.get(), 1), 0);
    EXPECT_EQ(only->nFuncCount, 6);
    EXPECT_EQ(only->nModelKind, 3);
    EXPECT_STREQ(only->szTablePath, path("TEST.fpb").c_str());
}

TEST_F(ParameterFileReading, FailsWhenTheFileOrItsTableCannotBeRead) {
    EXPECT_EQ(srvPrd_Para_Rd(path("missing.FPC").c_str(), 0, set.get(), 0), SRVPRD_ERR_FILE);
    // C.CON itself can be read, but its header ends after three fields and names no table.
    folder.write("C.CON", "INVERTER,K4100, 1\r\n");
    EXPECT_EQ(srvPrd_Para_Rd(path("C.CON").c_str(), 0, set.get(), 0), SRVPRD_ERR_FILE);
    // The same null path is accepted above only because the table alone was asked for.
    EXPECT_EQ(srvPrd_Para_Rd(nullptr, 0, set.get(), 0), SRVPRD_ERR_GENERAL);
}

} // namespace
