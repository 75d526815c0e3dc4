// Every function-code table that an installation ships, loaded and checked whole, and the single-definition
// file.
#include "kestrom/convert.h"
#include "kestrom/paramset.h"
#include "kestrom/query.h"
#include "kestrom/table.h"
#include "platform/lineio.h"
#include "platform/text.h"
#include "table_fixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

// One table with what its load must produce: the model kind is handed to the loader, the series
// value is compared with the loaded set, and the lift flag additionally demands code L31.
struct Shipped {
    const char* file;
    int modelKind;
    int seriesNibble; // series of u96 that names this model kind
    bool lift;
};

void PrintTo(const Shipped& s, std::ostream* os) {
    *os << s.file;
}

// Attributes that the main coding knows (every other number reads the word as hexadecimal).
bool knownAttribute(int a) {
    // Static, so the set is built once and not again for every code of every table.
    static const std::set<int> known = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,  11,  12, 13, 14, 15,
                                        16, 17, 18, 19, 20, 21, 22, 23, 24, 25,  26,  27, 28, 29, 33,
                                        35, 37, 40, 41, 42, 43, 44, 45, 60, 61,  62,  63, 64, 65, 66,
                                        67, 68, 69, 70, 71, 72, 73, 74, 75, 125, 126, 127};
    return known.contains(a);
}

// What the special-value flags allow outside the limits.
bool allowedOutsideLimits(const SPrdFnc_Data& r, double v) {
    // The value 32767 needs bit 0x80 together with 0x01 or 0x04: flags 0x81 allow it, 0x80 alone
    // does not. Zero outside the limits needs only bit 0x02.
    return (v == 32767 && (r.bSpecial & 0x80) && (r.bSpecial & 0x05)) || (v == 0 && (r.bSpecial & 0x02));
}

// Codes that other parts of the system read or write by name.
const std::vector<std::string> kNamedCodes = {"F03", "F07", "F80", "C21", "P01", "P04", "H03", "H43", "y97",
                                              "y99", "S01", "M14", "M16", "M23", "W87", "r34", "r35", "r39",
                                              "r40", "r41", "r42", "r43", "r67", "q50", "u96", "u97", "u98",
                                              "u99", "n00", "n03", "K21", "K23", "K50", "K54"};

class ShippedTable : public ::testing::TestWithParam<Shipped> {};

// Loads each table once per language through the same loader as the other tests, then checks every
// record by itself, the records against each other, and the set's totals against the table.
TEST_P(ShippedTable, LoadsWholeAndConsistent) {
    const Shipped& s = GetParam();
    for (const char* language : {"ENG", "CHS"}) {
        SCOPED_TRACE(language);
        tabletest::TableFolder folder(language);
        folder.copyShipped(s.file);
        folder.copyShipped("FP_GROUP.INI");
        const std::string path = (folder / s.file).string();
        const auto bytes = plat::readFileBytes(path);
        ASSERT_TRUE(bytes);
        const auto firstLine = plat::LineReader(*bytes).next();
        // The expected count is read from the table's first line, independently of the loader, so
        // codes dropped while loading are noticed. Should the line have no comma, npos + 1 wraps
        // to 0 and the number is read from the start of the line.
        const int declared = plat::parseLeadingInt(firstLine->substr(firstLine->find(',') + 1));

        auto set = tabletest::newSet();
        std::vector<SPrdGrp_Data> list(SRVPRD_GROUP_LIST_SIZE);
        // The list has to be attached before the load and must live as long as the set uses it,
        // since the set holds just a pointer.
        set->pGroupList = list.data();
        ASSERT_EQ(srvPrd_ParaIni_XRd(s.modelKind, 0, set.get(), 1, path.c_str(), 0), 0);
        EXPECT_GE(declared, 300);
        EXPECT_EQ(set->nFuncCount, declared);
        EXPECT_EQ(list[0].nFirst, -1);

        std::set<std::string> names;
        // A run is a stretch of neighbouring codes with the same letter. The letter starts at 0,
        // which matches no name, so the first code opens a run; F, F, E counts two. A letter that
        // came back later would count again, so scattered groups raise the total.
        int runs = 0;
        char letter = 0;
        for (int i = 1; i <= set->nFuncCount; ++i) {
            const SPrdFnc_Data& r = kestrom::record(*set, i);
            const std::string name(plat::bufferText(r.szName));
            SCOPED_TRACE(name);
            EXPECT_EQ(r.nIndex, i);
            EXPECT_EQ(name.size(), 3u);
            EXPECT_TRUE(names.insert(name).second) << "twice";
            // Looking the name up must lead back to the same index, which ties the search order to
            // the 1-based numbering.
            EXPECT_EQ(srvPrd_Func_Get(set.get(), name.c_str()), i);
            unsigned char wire = 0;
            ASSERT_EQ(srvPrd_getAdrH(name[0], &wire), 0);
            EXPECT_EQ(r.nGroupCode, wire);
            // std::stoi reads in base 10 by default, so the leading zero of "08" does no harm and
            // gives 8.
            EXPECT_EQ(r.nNumber, std::stoi(name.substr(1)));
            EXPECT_NE(r.szTitle[0], '\0');
            EXPECT_NE(r.szHelp[0], '\0');
            EXPECT_NE(r.wDispFlags, 0);
            EXPECT_FALSE(kestrom::unitText(r).empty());
            int category = -1;
            ASSERT_EQ(srvPrd_Para_No_Skubun_Rd(set.get(), i, &category), 0);
            EXPECT_NE(category, SRVPRD_CATEGORY_OTHER) << kestrom::categoryText(r);
            EXPECT_TRUE(knownAttribute(r.wAttribute)) << r.wAttribute;
            // The hexadecimal flag must agree with bit 2 of the display flags, because the record
            // states the same fact twice.
            EXPECT_EQ(r.bHex != 0, (r.wDispFlags & 2) != 0);
            EXPECT_LE(r.dMin, r.dMax);
            EXPECT_TRUE((r.dDefault >= r.dMin && r.dDefault <= r.dMax) || allowedOutsideLimits(r, r.dDefault))
                << r.dDefault;
            // the default fits the code's word and reads back as itself
            short word = 0;
            // This direction turns the default into a word, so the value output is null. The call
            // after it passes the word back in and takes the value out. Both get the same settings
            // from the set and the same special flags, without which the round trip would compare
            // different scalings.
            EXPECT_EQ(srvPrd_wZokusei_XRd(static_cast<short>(r.wAttribute), 0, nullptr, r.dDefault, &word,
                                          nullptr, nullptr, nullptr, set->dN03, set->nInitSet, set->dU98,
                                          r.bSpecial),
                      0);
            double back = 0;
            // The cast to unsigned short keeps the 16 bits of a negative word, so -1 goes in as
            // 65535.
            srvPrd_wZokusei_XRd(static_cast<short>(r.wAttribute), static_cast<unsigned short>(word), &back, 0,
                                nullptr, nullptr, nullptr, nullptr, set->dN03, set->nInitSet, set->dU98,
                                r.bSpecial);
            // A value may move by half a step through rounding: with a step of 0.1 up to 0.05 is
            // accepted.
            EXPECT_NEAR(back, r.dDefault, r.dStep / 2) << "word " << word;
            if (r.bReadOnly != 0) {
                // The refusal can be expected for every table, as the model kinds listed below are
                // 0 to 6, the range in which the read-only check applies.
                EXPECT_EQ(srvPrd_Fnc_Chk(set.get(), i), -41);
            }
            if (name[0] != letter) {
                ++runs;
                letter = name[0];
            }
        }
        EXPECT_EQ(set->nGroupCount, runs);
        // The group selection treats a group count above 30 as 30, so codes in a further run could
        // not be chosen.
        EXPECT_LE(runs, 30);

        for (const std::string& name : kNamedCodes) {
            EXPECT_TRUE(names.contains(name)) << name;
        }
        if (s.lift) {
            EXPECT_TRUE(names.contains("L31"));
        }
        EXPECT_EQ(set->wSeries, s.seriesNibble);
        EXPECT_EQ(set->wVoltClass, 4);
        const SPrdFnc_Data& u97 = kestrom::record(*set, srvPrd_Func_Get(set.get(), "u97"));
        // The set keeps its own copy of the value of u97, taken during the load, and the two must
        // agree because the conversions above use the copy.
        EXPECT_EQ(set->nInitSet, static_cast<int>(u97.dValue));
        const SPrdFnc_Data& h43 = kestrom::record(*set, srvPrd_Func_Get(set.get(), "H43"));
        EXPECT_NE(h43.bReadOnly, 0);
        const SPrdFnc_Data& m23 = kestrom::record(*set, srvPrd_Func_Get(set.get(), "M23"));
        EXPECT_EQ(m23.nGroupCode, 8);
        EXPECT_EQ(m23.nNumber, 23);
    }
}

// The part of the file name before the dot becomes the test name, as GoogleTest allows no dot
// there.
INSTANTIATE_TEST_SUITE_P(
    Series, ShippedTable,
    ::testing::Values(Shipped{"K4100.fpb", 0, 5, false}, Shipped{"K4300.fpb", 1, 11, false},
                      Shipped{"K4200.fpb", 2, 4, false}, Shipped{"K4500.fpb", 3, 2, false},
                      Shipped{"K4400.fpb", 4, 14, true}, Shipped{"K6100.fpb", 5, 7, false},
                      Shipped{"K6300.fpb", 6, 9, false}),
    [](const auto& p) { return std::string(p.param.file).substr(0, 5); });

// Each task time is fetched singly by name, without loading a table. The step of 0.01 and the unit
// "ms" are checked for each, so a changed attribute or unit column is noticed.
TEST(SingleDefinition, ShippedFileHoldsTheTaskTimes) {
    tabletest::TableFolder folder;
    folder.copyShipped("FNC_HN2.CSV");
    for (const char* name : {"r34", "r35", "r39", "r40", "r41", "r42", "r43"}) {
        SPrdFnc_Data rec{};
        int found = 0;
        ASSERT_EQ(srvPrd_1Fnc_Ini_Rd(5, name, &rec, &found), 0);
        EXPECT_EQ(found, 1) << name;
        EXPECT_EQ(plat::bufferText(rec.szName), name);
        EXPECT_EQ(rec.nGroupCode, 10);
        EXPECT_EQ(rec.nNumber, std::stoi(name + 1));
        EXPECT_NE(rec.wDispFlags, 0);
        EXPECT_DOUBLE_EQ(rec.dStep, 0.01);
        EXPECT_EQ(kestrom::unitText(rec), "ms");
    }
}

TEST(SingleDefinition, RecordColumnsAndTheSearch) {
    tabletest::TableFolder folder("CHS");
    // The three numbers after the two flag columns are default, upper limit and lower limit. Row 1
    // has 5, 100, 10, so its default lies below the lower limit on purpose; row 2 has 0x10, read
    // as hexadecimal 16.
    folder.write("FNC_HN2.CSV", "3,FNC\r\ntitles\r\n"
                                "1,r,7,中文,English,2,1,x,1,1,5,100,10,帮助,help,x,x,ms,ZZ,$\r\n"
                                "2,u,96,,Type,9,1,x,0,0,0x10,0xFFFF,0,帮助,help,x,x,-,KK,$\r\n"
                                "3,b,01,,,0,1,x,0,0,0,1,0,,,x,x,-,,$\r\n");
    SPrdFnc_Data rec{};
    int found = -1;
    // The file holds the number as plain 7, yet the name asked for is "r07", so the comparison
    // works on the two-digit form.
    ASSERT_EQ(srvPrd_1Fnc_Ini_Rd(5, "r07", &rec, &found), 0);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(plat::bufferText(rec.szTitle), "中文");
    EXPECT_EQ(plat::bufferText(rec.szHelp), "帮助");
    EXPECT_EQ(rec.nNumber, 7);
    EXPECT_EQ(rec.nGroupCode, 10);
    EXPECT_DOUBLE_EQ(rec.dDefault, 10.0); // raised to the lower limit
    EXPECT_DOUBLE_EQ(rec.dValue, 10.0);
    EXPECT_DOUBLE_EQ(rec.dRefValue, 10.0);
    EXPECT_DOUBLE_EQ(rec.dMax, 100.0);
    EXPECT_DOUBLE_EQ(rec.dStep, 0.1); // single-write attribute 2
    EXPECT_EQ(rec.bStopOnly, 1);
    EXPECT_EQ(rec.bReadOnly, 1);
    EXPECT_EQ(kestrom::categoryText(rec), "ZZ");

    ASSERT_EQ(srvPrd_1Fnc_Ini_Rd(21, "u96", &rec, &found), 0);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(plat::bufferText(rec.szTitle), "Type"); // a Chinese load falls back on the English title
    EXPECT_EQ(rec.nGroupCode, 250);
    EXPECT_DOUBLE_EQ(rec.dDefault, 16.0);

    ASSERT_EQ(srvPrd_1Fnc_Ini_Rd(6, "b01", &rec, &found), 0);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(rec.nGroupCode, -1); // the file knows no wire group code for b
    EXPECT_EQ(rec.wDispFlags, 0);  // no title: not in use
    EXPECT_EQ(rec.bVisible, 0);

    // An unknown name is no error: the call returns 0 and reports the miss through found alone, so
    // callers must look at both.
    ASSERT_EQ(srvPrd_1Fnc_Ini_Rd(6, "zz9", &rec, &found), 0);
    EXPECT_EQ(found, 0);
}

TEST(SingleDefinition, KindsWithoutTheFileAndMissingFile) {
    tabletest::TableFolder folder;
    SPrdFnc_Data rec{};
    // Starts at -1 so that the 0 expected below must have been written by a call. A model kind
    // that does not use the file gives -1, whereas a fitting kind with the file absent gives -3.
    int found = -1;
    EXPECT_EQ(srvPrd_1Fnc_Ini_Rd(4, "r34", &rec, &found), -1);
    EXPECT_EQ(srvPrd_1Fnc_Ini_Rd(0, "r34", &rec, &found), -1);
    EXPECT_EQ(srvPrd_1Fnc_Ini_Rd(5, "r34", &rec, &found), -3);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(srvPrd_1Fnc_Ini_Rd(5, nullptr, &rec, &found), -1);
    EXPECT_EQ(srvPrd_1Fnc_Ini_Rd(5, "r34", nullptr, &found), -1);
    EXPECT_EQ(srvPrd_1Fnc_Ini_Rd(5, "r34", &rec, nullptr), -1);
}

} // namespace
