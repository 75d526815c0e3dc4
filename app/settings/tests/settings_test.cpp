/*
 * Exercises the settings functions on real files in a temporary program folder, with a language
 * scope choosing which "IniFile" entry names the model file. One table runs each value through the
 * application reads, the model reads and ModelIniSection, so that their differing rules stand side
 * by side. A second table covers how GetModelIniName picks an entry and falls back. Single tests
 * add length limits, duplicate keys, writes and the folder buffer. Each test writes TevraINV.ini
 * before it expects a model file to be found.
 */
#include "settings/settings.h"
#include "testsupport/languagescope.h"
#include "testsupport/tempfolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace {

using drovane::GetModelIniName;
using testsupport::LanguageScope;

// One value as every read of both kinds of settings file sees it.
struct ValueCase {
    const char* name;
    // When false, neither file is written, so the model reads have no file name either.
    bool filesExist;
    std::optional<std::string_view> value; // nullopt: the key is missing
    int appInt;                            // ReadAppIniInt with default 77
    int modelInt;                          // ReadModelIniInt with default 77
    std::string_view text;                 // ReadAppIniString and ReadModelIniString
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsValue : public ::testing::TestWithParam<ValueCase> {};

// Both files hold the same section, so any difference between the results comes from the functions
// and not from the input.
TEST_P(SettingsValue, ReadsOfBothFiles) {
    const ValueCase& c = GetParam();
    testsupport::ProgramFolder folder;
    LanguageScope english("ENG");
    if (c.filesExist) {
        std::string section = "[Connect]\r\n";
        // A missing key leaves the section header alone in the file, unlike an empty value, which
        // still writes "C_CheckInterval=".
        if (c.value) {
            section.append("C_CheckInterval=").append(*c.value).append("\r\n");
        }
        folder.write("TevraINV.ini", "[INIFILE]\r\nIniFile0_ENG=model.ini\r\n" + section);
        folder.write("model.ini", section);
    }
    EXPECT_EQ(drovane::ReadAppIniInt("Connect", "C_CheckInterval", 77), c.appInt);
    EXPECT_EQ(drovane::ReadModelIniInt("Connect", "C_CheckInterval", 0, 77), c.modelInt);
    EXPECT_EQ(drovane::ReadAppIniString("Connect", "C_CheckInterval"), c.text);
    // The section and key are spelled in other cases here and below, so these reads also show that
    // case is ignored.
    EXPECT_EQ(drovane::ReadModelIniString("connect", "c_checkinterval", 0), c.text);
    // A section read once gives the same for its keys.
    const drovane::ModelIniSection section("CONNECT", 0);
    EXPECT_EQ(section.readInt("c_CheckInterval", 77), c.modelInt);
    EXPECT_EQ(section.readString("C_CHECKINTERVAL"), c.text);
}

// The application file's integer read treats an empty value as missing; the model file's gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsValue,
                         ::testing::Values(ValueCase{"number", true, "1000", 1000, 1000, "1000"},
                                           ValueCase{"zero", true, "0", 0, 0, "0"},
                                           ValueCase{"empty", true, "", 77, 0, ""},
                                           ValueCase{"blanks", true, "   ", 77, 0, ""},
                                           ValueCase{"unit", true, "12ms", 12, 12, "12ms"},
                                           ValueCase{"unitAfterBlank", true, " 250ms", 250, 250, "250ms"},
                                           ValueCase{"letters", true, "abc", 0, 0, "abc"},
                                           ValueCase{"negative", true, "-40", -40, -40, "-40"},
                                           ValueCase{"quoted", true, "\" 5 \"", 5, 5, " 5 "},
                                           ValueCase{"missingKey", true, std::nullopt, 77, 77, ""},
                                           ValueCase{"missingFiles", false, std::nullopt, 77, 77, ""}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(Settings, LongValuesAreCutToTheirBuffersOnACharacterBoundary) {
    testsupport::ProgramFolder folder;
    LanguageScope english("ENG");
    // 198 ASCII bytes and a 3-byte character: the character does not fit the 199 bytes of a value.
    const std::string appValue = std::string(198, 'a') + "\xE4\xB8\xAD" + "tail";
    const std::string modelValue = std::string(300, 'm');
    folder.write("TevraINV.ini", "[INIFILE]\r\nIniFile0_ENG=model.ini\r\n[S]\r\nK=" + appValue + "\r\n");
    folder.write("model.ini", "[S]\r\nK=" + modelValue + "\r\n");
    EXPECT_EQ(drovane::ReadAppIniString("S", "K"), std::string(198, 'a'));
    // The model buffer holds 260 bytes with its terminator, so 259 of the 300 remain.
    EXPECT_EQ(drovane::ReadModelIniString("S", "K", 0), std::string(259, 'm'));
}

TEST(Settings, ASectionReadOnceFindsTheFirstOfEqualKeys) {
    testsupport::ProgramFolder folder;
    LanguageScope english("ENG");
    folder.write("TevraINV.ini", "[INIFILE]\r\nIniFile0_ENG=model.ini\r\n");
    // "K" and "k" are the same key, and the second [S] repeats the section. The read must give 1,
    // from the first line of the first section; "Other" stands only in the second, so it counts as
    // missing.
    folder.write("model.ini", "[S]\r\nK=1\r\nk=2\r\n[S]\r\nK=3\r\nOther=" + std::string(300, 'm') + "\r\n");
    const drovane::ModelIniSection section("s", 0);
    EXPECT_EQ(section.readInt("K", 77), drovane::ReadModelIniInt("s", "K", 0, 77));
    EXPECT_EQ(section.readInt("K", 77), 1);
    EXPECT_EQ(section.readInt("Other", 77), 77) << "only the first section counts";
    // Kind 5 uses index 0, as every kind but 2 does, and so reaches the same file as kind 0.
    EXPECT_EQ(drovane::ModelIniSection("S", 5).readInt("K", 77), 1);
    // Emptying the application file takes away the name, not model.ini itself, so a section made
    // afterwards is empty.
    folder.write("TevraINV.ini", "");
    EXPECT_EQ(drovane::ModelIniSection("S", 0).readInt("K", 77), 77) << "no file named for the kind";
}

TEST(Settings, WritesCreateTheFileAndReadBack) {
    testsupport::ProgramFolder folder;
    LanguageScope english("ENG");
    EXPECT_TRUE(drovane::WriteAppIniInt("Window", "MainWndW", 1024));
    EXPECT_TRUE(drovane::WriteAppIniString("Language", "Language", "CHS"));
    // The whole file is compared: sections stand in the order of their first write, and lines end
    // in CR LF.
    EXPECT_EQ(folder.read("TevraINV.ini"), "[Window]\r\nMainWndW=1024\r\n[Language]\r\nLanguage=CHS\r\n");
    EXPECT_EQ(drovane::ReadAppIniInt("Window", "MainWndW", 800), 1024);
    EXPECT_EQ(drovane::ReadAppIniString("language", "LANGUAGE"), "CHS");
}

TEST(Settings, ModelWritesGoToTheNamedFileAndFailWithoutOne) {
    testsupport::ProgramFolder folder;
    LanguageScope english("ENG");
    // The folder has no TevraINV.ini yet, so no name is found and both writes must fail.
    EXPECT_FALSE(drovane::WriteModelIniInt("Trial", "Period", 50, 0));
    EXPECT_FALSE(drovane::WriteModelIniString("Trial", "Name", "x", 0));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path())); // nothing written anywhere

    // The name was written for a file system that ignores case.
    folder.write("TevraINV.ini", "[INIFILE]\r\nIniFile0_ENG=MODEL.INI\r\n");
    folder.write("model.ini", "[Trial]\r\nPeriod=20\r\n");
    // Kind 3 uses index 0, whose entry says MODEL.INI; the read must still find model.ini.
    EXPECT_EQ(drovane::ReadModelIniInt("Trial", "Period", 3, 0), 20);
    EXPECT_TRUE(drovane::WriteModelIniInt("Trial", "Period", 50, 3));
    EXPECT_TRUE(drovane::WriteModelIniString("Trial", "Name", "x", 3));
    // The existing key is changed in place and the new one is added after it in the same section.
    EXPECT_EQ(folder.read("model.ini"), "[Trial]\r\nPeriod=50\r\nName=x\r\n");
    // The write must go to the file that was found, not create a second one under the spelling of
    // the entry.
    EXPECT_FALSE(std::filesystem::exists(folder / "MODEL.INI"));
}

TEST(Settings, ExeFolderEndsWithASlashAndNeverOverrunsTheBuffer) {
    testsupport::ProgramFolder folder;
    const std::string expected = folder.path().string() + "/";
    char buffer[260];
    ASSERT_EQ(drovane::GetExeFolder(buffer), 0);
    EXPECT_EQ(std::string(buffer), expected);

    // The buffer is as long as the text, so only the terminator is left out. The fill of 'x' shows
    // whether a failed call wrote anything.
    std::string small(expected.size(), 'x'); // one byte short of the terminator
    EXPECT_EQ(drovane::GetExeFolder(std::span<char>(small.data(), small.size())), -1);
    EXPECT_EQ(small, std::string(expected.size(), 'x'));
}

// One content of TevraINV.ini and one model kind, with the name that GetModelIniName must give for
// them.
struct ModelNameCase {
    const char* name;
    const char* language; // "ENG", "CHS" or "" for no library
    std::string_view iniFile;
    int modelKind;
    std::string_view expected;
};

void PrintTo(const ModelNameCase& c, std::ostream* os) {
    *os << c.name;
}

class ModelIniName : public ::testing::TestWithParam<ModelNameCase> {};

TEST_P(ModelIniName, ChoosesTheEntry) {
    const ModelNameCase& c = GetParam();
    testsupport::ProgramFolder folder;
    // An empty language makes no scope at all, which is how the case without a language library is
    // set up.
    std::optional<LanguageScope> language;
    if (*c.language != '\0') {
        language.emplace(c.language);
    }
    folder.write("TevraINV.ini", c.iniFile);
    EXPECT_EQ(GetModelIniName(c.modelKind), c.expected);
}

// Every index has an entry with and without the suffix, so each name tells which index and which
// language were chosen.
constexpr std::string_view kBothEditions = "[INIFILE]\r\n"
                                           "IniFile0=a.ini\r\nIniFile0_ENG=a_eng.ini\r\n"
                                           "IniFile1=b.ini\r\nIniFile1_ENG=b_eng.ini\r\n";

// The fall-back rows turn on the bounds. A count of 3 excludes IniFile3, and an empty count means
// six, so IniFile5 is still tried. In firstSpellingOfAKeyWins the empty IniFile2 hides
// INIFILE2=c.ini, and the search goes on to IniFile4. In hugeTypeCount the only entry is the last
// index below the count, 2147483646, so trying every index in turn would take very long.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModelIniName,
    ::testing::Values(
        ModelNameCase{"englishKind3", "ENG", kBothEditions, 3, "a_eng.ini"},
        ModelNameCase{"englishKind2", "ENG", kBothEditions, 2, "b_eng.ini"},
        ModelNameCase{"chineseKind0", "CHS", kBothEditions, 0, "a.ini"},
        ModelNameCase{"chineseKind2", "CHS", kBothEditions, 2, "b.ini"},
        ModelNameCase{"noLibraryIsEnglish", "", kBothEditions, 2, "b_eng.ini"},
        ModelNameCase{"englishKind2FallsBackToIniFile0", "ENG", "[INIFILE]\r\nIniFile0=a.ini\r\n", 2,
                      "a.ini"},
        // The fall-back never tries the kind's own index without the suffix.
        ModelNameCase{"englishKind0SkipsItsOwnIndex", "ENG", "[INIFILE]\r\nIniFile0=a.ini\r\n", 0, ""},
        ModelNameCase{"oneTypeNoFallBack", "CHS",
                      "[InverterType]\r\nNumOfInverter=1\r\n[INIFILE]\r\nIniFile0=\r\n"
                      "IniFile1=b.ini\r\n",
                      3, ""},
        ModelNameCase{"lowestIndexWinsNotFileOrder", "CHS",
                      "[INIFILE]\r\nIniFile3=d.ini\r\nIniFile2=c.ini\r\n", 0, "c.ini"},
        ModelNameCase{"indexBelowTypeCount", "CHS",
                      "[InverterType]\r\nNumOfInverter=3\r\n[INIFILE]\r\nIniFile3=d.ini\r\n", 0, ""},
        ModelNameCase{"emptyTypeCountIsSix", "CHS",
                      "[InverterType]\r\nNumOfInverter=\r\n[INIFILE]\r\nIniFile5=f.ini\r\n", 0, "f.ini"},
        ModelNameCase{"keysIgnoreCase", "CHS", "[inifile]\r\ninifile1=b.ini\r\n", 2, "b.ini"},
        ModelNameCase{"firstSpellingOfAKeyWins", "CHS",
                      "[INIFILE]\r\nIniFile2=\r\nINIFILE2=c.ini\r\nIniFile4=e.ini\r\n", 0, "e.ini"},
        ModelNameCase{"negativeIndexIsNotTried", "CHS", "[INIFILE]\r\nIniFile-1=x.ini\r\n", 0, ""},
        ModelNameCase{
            "hugeTypeCount", "CHS",
            "[InverterType]\r\nNumOfInverter=2147483647\r\n[INIFILE]\r\nIniFile2147483646=z.ini\r\n", 0,
            "z.ini"},
        ModelNameCase{"leadingZeroIsAnotherKey", "CHS", "[INIFILE]\r\nIniFile01=x.ini\r\n", 0, ""},
        ModelNameCase{"noFile", "ENG", "", 0, ""}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The limit applies to the name itself, before any path is built from it: 260 bytes with the
// terminator leave 259 of the 300.
TEST(ModelIniName, IsCutTo259Bytes) {
    testsupport::ProgramFolder folder;
    LanguageScope chinese("CHS");
    folder.write("TevraINV.ini", "[INIFILE]\r\nIniFile0=" + std::string(300, 'n') + "\r\n");
    EXPECT_EQ(GetModelIniName(0), std::string(259, 'n'));
}

} // namespace
