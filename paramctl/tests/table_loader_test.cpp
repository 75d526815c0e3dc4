// The table loader on small fixture tables: one case per column rule.
#include "kestrom/paramset.h"
#include "kestrom/table.h"
#include "platform/text.h"
#include "table_fixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using tabletest::Row;

// Taking the array by reference lets the template deduce the buffer's size. The view points into
// the set and is valid only as long as the set lives.
template <std::size_t N>
std::string_view text(const char (&buffer)[N]) {
    return plat::bufferText(buffer);
}

bool validUtf8Prefix(std::string_view s) {
    return plat::utf8FitLength(s, s.size()) == s.size();
}

// One load described as data: the language goes into the folder's settings file, convertSpecial is
// passed on to the load, and check looks at the finished set.
struct LoaderCase {
    const char* name;
    const char* language;
    int convertSpecial;
    std::vector<Row> rows;
    std::function<void(const SPrdPara_Data&)> check;
};

void PrintTo(const LoaderCase& c, std::ostream* os) {
    *os << c.name;
}

class TableLoader : public ::testing::TestWithParam<LoaderCase> {};

TEST_P(TableLoader, LoadsTheColumns) {
    const LoaderCase& c = GetParam();
    tabletest::TableFolder folder(c.language);
    const std::string path = folder.table("T.fpb", tabletest::tableText(c.rows));
    auto set = tabletest::newSet();
    ASSERT_EQ(srvPrd_ParaIni_XRd(3, 0, set.get(), c.convertSpecial, path.c_str(), 0), 0);
    // Stops the test before check runs, since the checks index records by their row position and
    // would otherwise read slots that were not filled.
    ASSERT_EQ(set->nFuncCount, static_cast<int>(c.rows.size()));
    c.check(*set);
}

Row withHelp(std::string en) {
    Row r;
    r.helpEn = std::move(en);
    return r;
}

Row withGroup(std::string group, std::string number) {
    Row r;
    r.group = std::move(group);
    r.number = std::move(number);
    return r;
}

Row withTitles(std::string cn, std::string en) {
    Row r;
    r.titleCn = std::move(cn);
    r.titleEn = std::move(en);
    return r;
}

// The special column matters only in a load with convertSpecial set, so a case has to set both.
Row withSpecial(std::string special) {
    Row r;
    r.special = std::move(special);
    return r;
}

Row withUnit(std::string unit) {
    Row r;
    r.unit = std::move(unit);
    return r;
}

const SPrdFnc_Data& first(const SPrdPara_Data& s) {
    return s.stFunc[0];
}

// Must be defined above the instantiation at the end: ValuesIn reads it during static
// initialisation, which follows the order of definition within one source file.
const std::vector<LoaderCase> kCases = {
    {"RecordOverThreeLines",
     "ENG",
     0,
     {withHelp("first line\nsecond line\nthird line"), withGroup("0", "08")},
     [](const SPrdPara_Data& s) {
         // The fixture wrote the inner breaks as CR LF, but the help text comes back with plain
         // newlines.
         EXPECT_EQ(text(first(s).szHelp), "first line\nsecond line\nthird line");
         EXPECT_EQ(text(s.stFunc[1].szName), "F08"); // the next record starts after the end mark
         EXPECT_DOUBLE_EQ(s.stFunc[1].dDefault, 6.0);
     }},
    {"GroupColumnThirteenIsL",
     "ENG",
     0,
     {withGroup("13", "31")},
     [](const SPrdPara_Data& s) { EXPECT_EQ(text(first(s).szName), "L31"); }},
    {"GroupColumnEightySevenIsBang",
     "ENG",
     0,
     {withGroup("87", "01")},
     [](const SPrdPara_Data& s) { EXPECT_EQ(text(first(s).szName), "!01"); }},
    {"GroupColumnNineteenIsDash",
     "ENG",
     0,
     {withGroup("19", "01")},
     [](const SPrdPara_Data& s) { EXPECT_EQ(text(first(s).szName), "-01"); }},
    {"GroupColumnNinetyThreeIsK",
     "ENG",
     0,
     {withGroup("93", "54")},
     [](const SPrdPara_Data& s) {
         EXPECT_EQ(text(first(s).szName), "K54");
         EXPECT_EQ(first(s).nNumber, 54);
     }},
    {"OneDigitNumberGetsLeadingZero",
     "ENG",
     0,
     {withGroup("0", "7")},
     [](const SPrdPara_Data& s) {
         // The zero is added to the name only; the number itself stays 7.
         EXPECT_EQ(text(first(s).szName), "F07");
         EXPECT_EQ(first(s).nNumber, 7);
     }},
    {"EmptyNumberGivesTheLetterAlone",
     "ENG",
     0,
     {withGroup("0", "")},
     [](const SPrdPara_Data& s) {
         // An empty number counts as 0 but is not written out, so the name is "F" and not "F00".
         EXPECT_EQ(text(first(s).szName), "F");
         EXPECT_EQ(first(s).nNumber, 0);
     }},
    {"ChineseLoadTakesChineseTexts",
     "CHS",
     0,
     {Row{}},
     [](const SPrdPara_Data& s) {
         EXPECT_EQ(text(first(s).szTitle), "加速时间1");
         EXPECT_EQ(text(first(s).szHelp), "设定加速时间。");
     }},
    {"ChineseTitleFallsBackOnEnglish",
     "CHS",
     0,
     {withTitles("", "Acceleration time 1")},
     [](const SPrdPara_Data& s) { EXPECT_EQ(text(first(s).szTitle), "Acceleration time 1"); }},
    {"EnglishTitleFallsBackOnChinese",
     "ENG",
     0,
     {withTitles("加速时间1", "")},
     [](const SPrdPara_Data& s) { EXPECT_EQ(text(first(s).szTitle), "加速时间1"); }},
    {"EmptyTitleIsNotInUse",
     "ENG",
     0,
     {withTitles("", ""), Row{}},
     [](const SPrdPara_Data& s) {
         // Both rows have "1" in the visible column, but the one without a title ends up invisible
         // and without display flags. It is still listed and keeps its place, so the second row
         // remains record 1.
         EXPECT_EQ(first(s).wDispFlags, 0);
         EXPECT_EQ(first(s).bVisible, 0);
         EXPECT_EQ(first(s).bListed, 1);
         EXPECT_EQ(s.stFunc[1].wDispFlags, 0x0201);
     }},
    {"SpecialCodeConverted",
     "ENG",
     1,
     {withSpecial("1"), withSpecial("2"), withSpecial("3"), withSpecial("4"), withSpecial("5"),
      withSpecial("6")},
     [](const SPrdPara_Data& s) {
         // The entries belong to special codes 1 to 6 in order. Code 6 has no conversion and gives
         // 0.
         const int want[] = {0x81, 0x03, 0x83, 0x84, 0x86, 0};
         for (int i = 0; i < 6; ++i) {
             EXPECT_EQ(s.stFunc[i].bSpecial, want[i]) << i;
         }
     }},
    {"SpecialCodeIgnoredWithoutConversion",
     "ENG",
     0,
     {withSpecial("2")},
     [](const SPrdPara_Data& s) { EXPECT_EQ(first(s).bSpecial, 0); }},
    {"AccessLevel255IsMinusOne",
     "ENG",
     0,
     {[] {
         Row r;
         r.access = "255";
         return r;
     }()},
     [](const SPrdPara_Data& s) { EXPECT_EQ(first(s).nAccessLevel, -1); }},
    {"LongCategoryText",
     "ENG",
     0,
     {withUnit("Hz                        DDAI")},
     [](const SPrdPara_Data& s) {
         // The unit column is split by position: the first 26 bytes are the unit, shown without
         // the blanks that pad it, and what follows is the category.
         EXPECT_EQ(kestrom::unitText(first(s)), "Hz");
         EXPECT_EQ(kestrom::categoryText(first(s)), "DDAI"); // the last four of thirty characters
     }},
    {"ShortUnitHasNoCategory",
     "ENG",
     0,
     {withUnit("r/min")},
     [](const SPrdPara_Data& s) {
         EXPECT_EQ(kestrom::unitText(first(s)), "r/min");
         EXPECT_EQ(kestrom::categoryText(first(s)), "");
     }},
    {"UnitTextCutAtFortyFiveBytes",
     "ENG",
     0,
     {withUnit(std::string(26, 'u') + std::string(30, 'c'))},
     [](const SPrdPara_Data& s) {
         // Of the 56 bytes, 45 are kept. The unit takes 26 of them, which leaves 19 of the 30
         // bytes of category.
         EXPECT_EQ(kestrom::categoryText(first(s)), std::string(19, 'c'));
         EXPECT_EQ(kestrom::unitText(first(s)), std::string(26, 'u'));
     }},
    {"TitleCutOnCharacterBoundary",
     "CHS",
     0,
     {withTitles(std::string(40, 'x') + std::string(20, ' ') +
                     "加速时间加速时间加速时间加速时间加速时间加速时间",
                 "")},
     [](const SPrdPara_Data& s) {
         const std::string_view t = text(first(s).szTitle);
         // The title has 132 bytes: 60 of letters and blanks and 24 characters of three bytes
         // each. Giving up a character that does not fit loses at most two bytes, hence 97 to 99.
         EXPECT_LE(t.size(), 99u);
         EXPECT_GE(t.size(), 97u);
         EXPECT_TRUE(validUtf8Prefix(t));
     }},
    {"HelpCutOnCharacterBoundary",
     "ENG",
     0,
     {withHelp("a" +
               [] {
                   std::string h;
                   // 2,000 characters of three bytes after the "a" make 6,001 bytes. That is more
                   // than the help field takes, yet the record is still short enough to be loaded.
                   for (int i = 0; i < 2000; ++i) {
                       h += "时";
                   }
                   return h;
               }())},
     [](const SPrdPara_Data& s) {
         const std::string_view h = text(first(s).szHelp);
         EXPECT_EQ(h.size(), 4999u); // "a" and 1,666 characters of three bytes
         EXPECT_TRUE(validUtf8Prefix(h));
     }},
    {"BlankShortFieldIsEmptyNotTheEnd",
     "ENG",
     0,
     {[] {
         Row r;
         // Blanks alone must read as an empty field, and thus 0, without being taken for the end
         // of the record. The "1" set in a later column shows that reading went on.
         r.stopOnly = "   ";
         r.readOnly = "1";
         return r;
     }()},
     [](const SPrdPara_Data& s) {
         EXPECT_EQ(first(s).bStopOnly, 0);
         EXPECT_DOUBLE_EQ(first(s).dMin, 0.0);
         EXPECT_DOUBLE_EQ(first(s).dMax, 600.0);
         EXPECT_EQ(first(s).bReadOnly, 1);
     }},
    {"ShortFieldEndsAtAByteBelowBlankAndTheNextColumnStaysInPlace",
     "ENG",
     0,
     {[] {
         Row r;
         // Four fields with a byte that ends them early. A tab does so, and so does a byte above
         // 0x7F: "1", tab, "7" reads as 1, while a field that begins with such a byte is empty.
         r.stopOnly = "1\t7";
         r.min = "\t5";
         r.hex = "1\xC3\xA9";
         // The literal is split because a hexadecimal escape takes in every hexadecimal digit
         // behind it; written in one piece, the "1" would become part of the last escape.
         r.visible = std::string("\xC3\xA9") + "1";
         return r;
     }()},
     [](const SPrdPara_Data& s) {
         EXPECT_EQ(first(s).bStopOnly, 1);
         EXPECT_DOUBLE_EQ(first(s).dMin, 0.0);
         // The maximum, group code, read-only mark and attribute stand behind the damaged fields.
         // Their usual values show that the rest of a field is skipped up to its comma and not
         // read as the next column.
         EXPECT_DOUBLE_EQ(first(s).dMax, 600.0);
         EXPECT_EQ(first(s).bHex, 1);
         EXPECT_EQ(first(s).nGroupCode, 0);
         EXPECT_EQ(first(s).bVisible, 0);
         EXPECT_EQ(first(s).bReadOnly, 0);
         EXPECT_EQ(first(s).wAttribute, 5);
     }},
    {"NumbersAndValuesInHexadecimal",
     "ENG",
     0,
     {[] {
         Row r = tabletest::code("90", "96", "Inverter type", "0x0E", "0x2034");
         r.wireGroup = "0xFA";
         r.hex = "1";
         return r;
     }()},
     [](const SPrdPara_Data& s) {
         // 0x0E is 14 and 0xFA is 250, so the prefix is understood in whole-number columns as well
         // as in the default value.
         EXPECT_EQ(first(s).wAttribute, 14);
         EXPECT_EQ(first(s).nGroupCode, 250);
         EXPECT_DOUBLE_EQ(first(s).dDefault, 0x2034);
         EXPECT_EQ(first(s).wDispFlags, 0x0003); // defined, hexadecimal
     }},
    {"NarrowFieldsTakeLowBits",
     "ENG",
     0,
     {[] {
         Row r;
         // 257 is 0x101, whose low byte is 1; 0x10005 keeps its low 16 bits, 5; and -1 becomes
         // 0xFFFF in 16 bits. Values too large are cut, not refused.
         r.visible = "257";
         r.attribute = "0x10005";
         r.editKind = "-1";
         return r;
     }()},
     [](const SPrdPara_Data& s) {
         EXPECT_EQ(first(s).bVisible, 1);
         EXPECT_EQ(first(s).wAttribute, 5);
         EXPECT_EQ(first(s).nEditKind, 0xFFFF);
     }},
    {"ValuesFillEveryInitialSetAndTheCurrentValues",
     "ENG",
     0,
     {Row{}},
     [](const SPrdPara_Data& s) {
         const SPrdFnc_Data& r = first(s);
         // The table has a single default column, so its value is copied to each initial set as
         // well as to the current, previous and reference values.
         for (const double v : r.dInitValue) {
             EXPECT_DOUBLE_EQ(v, 6.0);
         }
         EXPECT_DOUBLE_EQ(r.dValue, 6.0);
         EXPECT_DOUBLE_EQ(r.dPrevValue, 6.0);
         EXPECT_DOUBLE_EQ(r.dRefValue, 6.0);
         EXPECT_DOUBLE_EQ(r.dStep, 0.01); // from the attribute, not the table's step
         EXPECT_EQ(r.bChanged, 0);
         EXPECT_EQ(r.nIndex, 1);
     }},
    {"MalformedNumbersReadAsFarAsDigits",
     "ENG",
     0,
     {[] {
         Row r;
         // Reading stops at the first character that does not fit: "12abc" gives 12, "x" has no
         // digits and gives 0, and the "e" without an exponent is left out of 1.5.
         r.min = "12abc";
         r.max = "x";
         r.def = "1.5e";
         return r;
     }()},
     [](const SPrdPara_Data& s) {
         EXPECT_DOUBLE_EQ(first(s).dMin, 12.0);
         EXPECT_DOUBLE_EQ(first(s).dMax, 0.0);
         EXPECT_DOUBLE_EQ(first(s).dDefault, 1.5);
     }},
};

// The case names become part of the test names, so they must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Cases, TableLoader, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
