// Every code of a parameter file on a line of its own: a text field never breaks a line when written, and
// a file whose code lines do not fit the set's codes is refused instead of shifting values.
#include "files_fixture.h"
#include "kestrom/files.h"
#include "kestrom/result.h"
#include "platform/text.h"
#include "table_fixture.h"
#include "unit_text.h"

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Three codes whose first has a unit running over a line end, as a table record may have it (the loader
// keeps the newline); their values are 1, 2 and 3, their table defaults 0.
class UnitOverLineEnd : public filestest::FilesFixture {
protected:
    void SetUp() override {
        FilesFixture::SetUp();
        tabletest::Row f01 = tabletest::code("0", "01", "Data protection");
        f01.unit = "k\nW";
        const std::vector<tabletest::Row> rows = {f01, tabletest::code("0", "02", "Operation method"),
                                                  tabletest::code("0", "03", "Maximum frequency")};
        folder.write("BREAK.fpb", tabletest::tableText(rows));
        set = std::make_unique<SPrdPara_Data>();
        ASSERT_EQ(srvPrd_ParaIni_XRd(0, 0, set.get(), 1, path("BREAK.fpb").c_str(), 0), 0);
        ASSERT_EQ(kestrom::unitText(kestrom::record(*set, 1)), "k\nW");
        for (int i = 1; i <= 3; ++i) {
            kestrom::record(*set, i).dValue = i;
        }
        plat::copyBounded(set->szComment, "kept");
        ASSERT_EQ(srvPrd_Para_Wt(path("U.FPC").c_str(), set.get(), 0, 0), 0);
        written = folder.read("U.FPC");
    }

    std::unique_ptr<SPrdPara_Data> set;
    std::string written;
};

TEST_F(UnitOverLineEnd, EveryCodeKeepsItsLineAndReadsBackItsValue) {
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = written.find('\n', start)) != std::string::npos;
         start = end + 1) {
        ASSERT_GT(end, start);
        ASSERT_EQ(written[end - 1], '\r') << "a lone line feed at " << end;
        lines.push_back(written.substr(start, end - start - 1));
        EXPECT_EQ(lines.back().find('\r'), std::string::npos);
    }
    ASSERT_EQ(lines.size(), 5u) << written; // header, titles, three codes; the comment has no line end
    EXPECT_TRUE(lines[2].ends_with(", k W, 0")) << lines[2];

    auto back = std::make_unique<SPrdPara_Data>();
    ASSERT_EQ(srvPrd_Para_Rd(path("U.FPC").c_str(), 0, back.get(), 0), 0);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(kestrom::record(*back, i).dValue, i) << i;
    }
    EXPECT_STREQ(back->szComment, "kept");
}

TEST_F(UnitOverLineEnd, CodeLinesOfOtherCodesRefuseTheWholeFile) {
    const std::size_t codes = written.find("\r\n", written.find("\r\n") + 2) + 2;
    const std::size_t second = written.find("\r\n", codes) + 2;
    const std::size_t third = written.find("\r\n", second) + 2;
    struct Case {
        const char* name;
        std::string text;
    };
    std::string broken = written; // as the writer once wrote it
    broken.replace(broken.find("k W"), 3, "k\r\nW");
    std::string swapped = written;
    swapped.replace(codes, third - codes,
                    written.substr(second, third - second) + written.substr(codes, second - codes));
    std::string foreign = written;
    foreign.replace(second, 3, "  7");
    const Case cases[] = {
        {"unit over a line end", broken}, {"lines swapped", swapped}, {"another code", foreign}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.write("X.FPC", c.text);
        auto back = std::make_unique<SPrdPara_Data>();
        EXPECT_EQ(srvPrd_Para_Rd(path("X.FPC").c_str(), 0, back.get(), 0), SRVPRD_ERR_FILE);
        EXPECT_EQ(back->nFuncCount, 3) << "the table stays loaded";
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(kestrom::record(*back, i).dValue, 0) << i;
        }
        EXPECT_STREQ(back->szStation, "");
        EXPECT_STREQ(back->szComment, "");
    }
}

// A value field is taken only when it is a number within the code's limits; any other value leaves the
// code at its table value, marked, so that no write sends what the file's text does not say. Padding,
// signs and a minus zero read as the general rule reads them.
TEST_F(UnitOverLineEnd, ValuesAreTakenOnlyWhenTheyAreNumbersWithinTheLimits) {
    const std::size_t firstCode = written.find("\r\n", written.find("\r\n") + 2) + 2;
    const std::size_t valueStart = written.find(',', firstCode) + 1;
    const std::size_t valueEnd = written.find(',', valueStart);
    struct Case {
        const char* value;
        bool taken; // else refused: the table's value 0 and the mark
    };
    // An empty value is no code line at all; the limits of the code are 0 and 65535.
    const Case cases[] = {
        {"       1", true},
        {"  -0", true},
        {"\t12.50", true},
        {"+.5", true},
        {"5.", true},
        {"-0.0", true},
        {"1e3", true},
        {"7 ", true},
        {"65535", true},
        {"1.2.3", false},
        {"0x10", false},
        {"--5", false},
        {"12abc", false},
        {" . ", false},
        {"abc", false},
        {"nan", false},
        {"-1", false},
        {"65535.01", false},
        {"99999999999999999999.5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        std::string text = written;
        text.replace(valueStart, valueEnd - valueStart, c.value);
        folder.write("V.FPC", text);
        auto back = std::make_unique<SPrdPara_Data>();
        ASSERT_EQ(srvPrd_Para_Rd(path("V.FPC").c_str(), 0, back.get(), 0), 0);
        const SPrdFnc_Data& rec = kestrom::record(*back, 1);
        const double expected = c.taken ? plat::parseLeadingDouble(c.value) : 0.0;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(rec.dValue), std::bit_cast<std::uint64_t>(expected))
            << rec.dValue << " against " << expected;
        EXPECT_EQ(rec.dRefValue, rec.dValue);
        EXPECT_EQ(rec.nTransferMark, c.taken ? 0 : SRVPRD_MARK_FILE_VALUE);
        EXPECT_EQ(kestrom::record(*back, 2).dValue, 2);
        EXPECT_EQ(kestrom::record(*back, 2).nTransferMark, 0);
    }
}

// The mark of a refused value is the read's: it is not written into a file, and a file that holds it
// gives it to no code whose value is taken.
TEST_F(UnitOverLineEnd, TheMarkOfARefusedValueStaysOutOfFiles) {
    kestrom::record(*set, 1).nTransferMark = SRVPRD_MARK_FILE_VALUE;
    kestrom::record(*set, 2).nTransferMark = -73;
    ASSERT_EQ(srvPrd_Para_Wt(path("M.FPC").c_str(), set.get(), 0, 0), 0);
    auto back = std::make_unique<SPrdPara_Data>();
    ASSERT_EQ(srvPrd_Para_Rd(path("M.FPC").c_str(), 0, back.get(), 0), 0);
    EXPECT_EQ(kestrom::record(*back, 1).nTransferMark, 0);
    EXPECT_EQ(kestrom::record(*back, 1).dValue, 1);
    EXPECT_EQ(kestrom::record(*back, 2).nTransferMark, -73) << "a transfer's mark is kept";

    std::string text = folder.read("M.FPC");
    const std::size_t mark = text.find(", 0 ,", text.find("\r\n", text.find("\r\n") + 2));
    ASSERT_NE(mark, std::string::npos);
    text.replace(mark, 5, ", -5 ,");
    folder.write("M.FPC", text);
    ASSERT_EQ(srvPrd_Para_Rd(path("M.FPC").c_str(), 0, back.get(), 0), 0);
    EXPECT_EQ(kestrom::record(*back, 1).nTransferMark, 0);
}

// Limits that are no numbers keep the table's, and the value is held against the limits of its line.
TEST_F(UnitOverLineEnd, ALimitThatIsNoNumberKeepsTheTables) {
    std::string text = written;
    const std::size_t firstCode = text.find("\r\n", text.find("\r\n") + 2) + 2;
    // index, value, default, upper limit, lower limit: the line up to its fifth comma
    std::size_t end = firstCode;
    for (int i = 0; i < 5; ++i) {
        end = text.find(',', end) + 1;
    }
    const std::string index = text.substr(firstCode, text.find(',', firstCode) - firstCode);
    text.replace(firstCode, end - 1 - firstCode, index + ", 40, x, 50, 45");
    folder.write("L.FPC", text);
    auto back = std::make_unique<SPrdPara_Data>();
    ASSERT_EQ(srvPrd_Para_Rd(path("L.FPC").c_str(), 0, back.get(), 0), 0);
    const SPrdFnc_Data& rec = kestrom::record(*back, 1);
    EXPECT_EQ(rec.dDefault, 0) << "the table's default";
    EXPECT_EQ(rec.dMax, 50);
    EXPECT_EQ(rec.dMin, 45);
    EXPECT_EQ(rec.dValue, 0) << "40 lies below the line's lower limit";
    EXPECT_EQ(rec.nTransferMark, SRVPRD_MARK_FILE_VALUE);
}

} // namespace
