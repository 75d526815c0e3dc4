/*
 * Checks the functions that turn type words, table indexes and whole parameter sets into display
 * texts. The Texts fixture first writes a language library and the settings that select it,
 * because class names and information texts are looked up there; the TextTable tests need neither.
 * Sets are built in memory with SetBuilder, and most output buffers start with a filler so that a
 * text that was never written shows as a failure.
 */
#include "edit_set_fixture.h"
#include "kestrom/edit.h"
#include "kestrom/result.h"
#include "platform/resourcelibrarybuilder.h"
#include "testsupport/tempfolder.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using edittest::SetBuilder;

// An English language library with the strings the texts ask for.
class Texts : public ::testing::Test {
protected:
    void SetUp() override {
        plat::ResourceLibraryBuilder b;
        // Class 1 gets id 23700 and class 15 gets 23714, so "class 3" in a result proves that id
        // 23702 was asked for.
        for (std::uint32_t cls = 1; cls <= 15; ++cls) {
            ASSERT_TRUE(b.addString(23699 + cls, "class " + std::to_string(cls)));
        }
        ASSERT_TRUE(b.addString(27005, "Parameter file"));
        ASSERT_TRUE(b.addString(27006, "Standard parameter file"));
        ASSERT_TRUE(b.addString(27061, "Software version %d"));
        // Only %d may be filled in. Handing this text to printf with one argument would make %s
        // and %n use arguments that are not there, so both must come out as plain characters.
        ASSERT_TRUE(b.addString(27056, "Main ROM %d %s%n"));
        ASSERT_TRUE(b.addString(27057, "Keypad ROM %d"));
        folder.write("resENG.DLL", b.build());
        folder.write("TevraINV.ini", "[Language]\r\nLanguage=ENG\r\n");
    }
    testsupport::ProgramFolder folder;
};

// The word's four hex digits give the four texts from high to low: 0x2453 is series 2, sub type 4,
// region 5 and voltage class 3.
struct TypeCase {
    unsigned short word;
    int variant;
    const char* series;
    const char* subType;
    const char* region;
    const char* voltage;
};

TEST_F(Texts, TypeWordSplitsIntoItsTexts) {
    // A digit of 0 gives "-", as 0x0000 shows for all four texts, while a digit without a text of
    // its own gives an empty one, such as series 9 in 0x9F6F. Variants 2 and 0x12 both give 4500C,
    // so the higher variant bit makes no difference there.
    for (const TypeCase& c :
         {TypeCase{0x2453, 2, "4500C", "", "U:USA", "class 3"},
          TypeCase{0x2453, 0x12, "4500C", "", "U:USA", "class 3"},
          TypeCase{0x2034, 1, "K4500", "-", "C:CHINA", "class 4"}, TypeCase{0x0000, 2, "-", "-", "-", "-"},
          TypeCase{0x4A11, 0, "4200", "", "J:JAPAN", "class 1"},
          TypeCase{0x9F6F, 0, "", "", "T:TAIWAN", "class 15"},
          TypeCase{0xE07E, 0, "", "-", "", "class 14"}}) {
        char series[SRVPRD_TYPE_TEXT_SIZE] = "x", sub[SRVPRD_TYPE_TEXT_SIZE] = "x";
        char region[SRVPRD_TYPE_TEXT_SIZE] = "x", voltage[SRVPRD_TYPE_TEXT_SIZE] = "x";
        EXPECT_EQ(srvPrd_Fnc_GetInvTypeString(c.word, c.variant, series, sub, region, voltage), 0);
        EXPECT_STREQ(series, c.series) << std::hex << c.word;
        EXPECT_STREQ(sub, c.subType) << std::hex << c.word;
        EXPECT_STREQ(region, c.region) << std::hex << c.word;
        EXPECT_STREQ(voltage, c.voltage) << std::hex << c.word;
    }
    EXPECT_EQ(srvPrd_Fnc_GetInvTypeString(0x2453, 2, nullptr, nullptr, nullptr, nullptr), 0);
}

TEST(TextTable, EntriesByRowAndEntry) {
    struct Case {
        int row;
        int entry;
        const char* text;
    };
    // A row or entry outside the table (rows -1 and 9, entries -1 and 16) gives "-", but an unused
    // entry inside it, such as row 0 entry 5, gives an empty text.
    for (const Case& c : {Case{0, 0, "J:JAPAN"}, Case{3, 4, "U:USA"}, Case{3, 5, "T:TAIWAN"}, Case{0, 5, ""},
                          Case{6, 15, "Non-standard"}, Case{7, 1, "4500"}, Case{7, 3, "4200"}, Case{7, 2, ""},
                          Case{8, 1, "4500C"}, Case{8, 6, "-2T"}, Case{8, 7, "-4T"}, Case{8, 8, ""},
                          Case{8, 16, "-"}, Case{9, 0, "-"}, Case{-1, 0, "-"}, Case{0, -1, "-"}}) {
        // Without a buffer the function returns a pointer to the text; with one it fills the
        // buffer and returns that same pointer.
        const char* itself = srvPrd_Fnc_GetLangString(c.row, c.entry, nullptr);
        ASSERT_NE(itself, nullptr);
        EXPECT_STREQ(itself, c.text) << c.row << "/" << c.entry;
        char out[SRVPRD_LANG_TEXT_SIZE] = "x";
        EXPECT_EQ(srvPrd_Fnc_GetLangString(c.row, c.entry, out), out);
        EXPECT_STREQ(out, c.text) << c.row << "/" << c.entry;
    }
}

TEST(TextTable, AlarmNamesAndCapacities) {
    struct Alarm {
        unsigned short code;
        const char* text;
    };
    for (const Alarm& a : {Alarm{0, "---"}, Alarm{1, "OC1"}, Alarm{27, "OS"}, Alarm{40, "Er11"},
                           Alarm{57, "ECF"}, Alarm{58, ""}, Alarm{60, ""}}) {
        char out[SRVPRD_ALARM_TEXT_SIZE] = "x";
        EXPECT_EQ(srvPrd_Fnc_GetAlarmString(a.code, out), 0);
        EXPECT_STREQ(out, a.text) << a.code;
    }
    // Codes 58 and 60 are accepted with an empty name; 61 is the first one refused, and a refusal
    // leaves the buffer alone.
    char out[SRVPRD_ALARM_TEXT_SIZE] = "kept";
    EXPECT_EQ(srvPrd_Fnc_GetAlarmString(61, out), SRVPRD_ERR_GENERAL);
    EXPECT_STREQ(out, "kept");
    EXPECT_EQ(srvPrd_Fnc_GetAlarmString(0, nullptr), SRVPRD_ERR_GENERAL);

    struct Capacity {
        unsigned short index;
        const char* text;
        double value;
    };
    // Indexes 0 and 38 are the ends of the table. The values are compared exactly, so 0.06 has to
    // be the same double as the literal and not a widened float.
    for (const Capacity& c : {Capacity{0, "0.06", 0.06}, Capacity{9, "7.5", 7.5}, Capacity{38, "850", 850}}) {
        char text[SRVPRD_CAPACITY_TEXT_SIZE] = "";
        double value = -1;
        EXPECT_EQ(srvPrd_Para_getCapacityString(c.index, 0, text, &value), 0);
        EXPECT_STREQ(text, c.text);
        EXPECT_EQ(value, c.value);
    }
    char text[SRVPRD_CAPACITY_TEXT_SIZE] = "kept";
    double value = -1;
    EXPECT_EQ(srvPrd_Para_getCapacityString(39, 0, text, &value), SRVPRD_ERR_GENERAL);
    EXPECT_STREQ(text, "kept");
    EXPECT_EQ(value, -1);
    EXPECT_EQ(srvPrd_Para_getCapacityString(5, 0, nullptr, nullptr), 0);
}

struct ModelCase {
    const char* name;
    double u96;
    double u97;
    double u98;
    double q50; // below 0: the set has no q50
    const char* code;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ModelCase; otherwise failures print the struct as raw bytes.
void PrintTo(const ModelCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base next to the one from Texts.
class ModelCode : public Texts, public ::testing::WithParamInterface<ModelCase> {};

TEST_P(ModelCode, IsBuiltFromU96U97U98AndQ50) {
    const ModelCase& c = GetParam();
    SetBuilder b(3);
    b.add({"u96", c.u96, 0, 0xFFFF, 14});
    b.add({"u97", c.u97, 0, 5});
    b.add({"u98", c.u98, 0, 38, 28});
    if (c.q50 >= 0) {
        b.add({"q50", c.q50, 0, 15});
    }
    char out[SRVPRD_INFO_TEXT_SIZE];
    int enabled = 0;
    ASSERT_EQ(srvPrd_Para_Ctl_Inf_Rd(&b.set(), 3, &enabled, out), 0);
    EXPECT_STREQ(out, c.code);
    EXPECT_EQ(enabled, 1);
}

// In variantC, series digit 2 with q50 1 gives 4500C, class digit 4 gives -4T and u98 index 9
// gives 7.5, which makes K4500C-4T7.5G. With u97 at 4 the same index reads 010. A part that cannot
// be found becomes "?", and class 0 loses both the voltage and the capacity.
INSTANTIATE_TEST_SUITE_P(Cases, ModelCode,
                         ::testing::Values(ModelCase{"variantC", 0x2414, 2, 9, 1, "K4500C-4T7.5G"},
                                           ModelCase{"noQ50", 0x2414, 2, 9, -1, "K4500-4T7.5G"},
                                           ModelCase{"unknownQ50", 0x2414, 2, 9, 7, "K4500-4T7.5G"},
                                           ModelCase{"horsepower", 0x2034, 4, 9, 0, "K4500-4T010G"},
                                           ModelCase{"series4In200V", 0x4033, 2, 13, 0, "K4200-2T22G"},
                                           ModelCase{"series9WithoutG", 0x9034, 2, 9, 0, "K?-4T7.5"},
                                           ModelCase{"series0", 0x0034, 2, 9, 0, "K?-4T7.5G"},
                                           ModelCase{"class0", 0x2030, 2, 9, 0, "K4500??G"},
                                           ModelCase{"class1", 0x2031, 2, 9, 0, "K4500?7.5G"},
                                           ModelCase{"capacityPastTable", 0x2034, 2, 39, 0, "K4500-4T?G"}));

TEST_F(Texts, SetInformationItems) {
    SetBuilder b(3);
    b.add({"u96", 0x2034, 0, 0xFFFF, 14});
    // u96 is code 1 and the fillers run up to 209, so that r34 lands on 210, the number the
    // version items read.
    while (b.set().nFuncCount < 209) {
        b.add({"X01", 0});
    }
    b.add({"r34", 123.9}); // code 210
    plat::copyBounded(b.set().szFileName, "/data/sets/pump.fpc");
    plat::copyBounded(b.set().szDateTime, "2024-05-01 - 10:00");
    struct Case {
        int item;
        const char* text;
    };
    // The stored 123.9 is shown as 123, with its fraction dropped. Items without a text, such as 0
    // and 4, still return 0 and empty the buffer.
    for (const Case& c : {Case{1, "Parameter file"}, Case{2, "pump.fpc"}, Case{12, "2024-05-01 - 10:00"},
                          Case{14, "K4500"}, Case{18, "K4500"}, Case{15, "Software version 123"},
                          Case{16, "Main ROM 123 %s%n"}, Case{17, ""}, Case{4, ""}, Case{0, ""}}) {
        char out[SRVPRD_INFO_TEXT_SIZE] = "x";
        EXPECT_EQ(srvPrd_Para_Ctl_Inf_Rd(&b.set(), c.item, nullptr, out), 0);
        EXPECT_STREQ(out, c.text) << c.item;
    }
    char out[SRVPRD_INFO_TEXT_SIZE];
    b.set().nSetKind = 1;
    // The folder part has to go for backslashes as well as for the slashes used above.
    plat::copyBounded(b.set().szFileName, "C:\\sets\\fan.fpc");
    ASSERT_EQ(srvPrd_Para_Ctl_Inf_Rd(&b.set(), 1, nullptr, out), 0);
    EXPECT_STREQ(out, "Standard parameter file");
    ASSERT_EQ(srvPrd_Para_Ctl_Inf_Rd(&b.set(), 2, nullptr, out), 0);
    EXPECT_STREQ(out, "fan.fpc");
    // Lowering the count does not remove the record at 210, so the empty text shows that the count
    // is checked before the record is read.
    b.set().nFuncCount = 100; // shorter than the version codes
    ASSERT_EQ(srvPrd_Para_Ctl_Inf_Rd(&b.set(), 15, nullptr, out), 0);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(srvPrd_Para_Ctl_Inf_Rd(&b.set(), 1, nullptr, nullptr), SRVPRD_ERR_GENERAL);
    EXPECT_EQ(srvPrd_Para_Ctl_Inf_Rd(nullptr, 1, nullptr, out), SRVPRD_ERR_GENERAL);
}

} // namespace
