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

// The values of code lines are read where they are taken when they are plain decimals; every field must
// come out as the general rule reads it, padding, signs and a minus zero included.
TEST_F(UnitOverLineEnd, ValuesReadAsTheGeneralRuleReadsThem) {
    const std::size_t firstCode = written.find("\r\n", written.find("\r\n") + 2) + 2;
    const std::size_t valueStart = written.find(',', firstCode) + 1;
    const std::size_t valueEnd = written.find(',', valueStart);
    // An empty value is no code line at all; every other field is a value.
    const char* const values[] = {"       1",
                                  "  -0",
                                  "\t12.50",
                                  "+.5",
                                  "5.",
                                  "-0.0",
                                  "1.2.3",
                                  "1e3",
                                  "0x10",
                                  "--5",
                                  "12abc",
                                  " . ",
                                  "7 ",
                                  "123456789012345",
                                  "1234567890123456",
                                  "99999999999999999999.5"};
    for (const char* value : values) {
        SCOPED_TRACE(value);
        std::string text = written;
        text.replace(valueStart, valueEnd - valueStart, value);
        folder.write("V.FPC", text);
        auto back = std::make_unique<SPrdPara_Data>();
        ASSERT_EQ(srvPrd_Para_Rd(path("V.FPC").c_str(), 0, back.get(), 0), 0);
        const double expected = plat::parseLeadingDouble(value);
        const double got = kestrom::record(*back, 1).dValue;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(expected))
            << got << " against " << expected;
        EXPECT_EQ(kestrom::record(*back, 2).dValue, 2);
    }
}

} // namespace
