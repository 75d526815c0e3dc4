/*
 * Checks how CICMCountry picks a language from TevraINV.ini and what follows from that choice. The
 * entry CHS or ENG leads to an id, 81 or 1, and to the name of a resource library from which
 * strings are loaded; for a library that is not found there is a message, built from country.ini
 * or from a fixed English sentence. The tests write the files first and create the object
 * afterwards, so that it meets the setting under test. Text goes into the caller's buffer within
 * the size given.
 */
#include "icmcountry.h"
#include "platform/resourcelibrarybuilder.h"
#include "testsupport/tempfolder.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace {

// languageId is the language in use, while readResult and reread tell whether the file really
// named one. A missing or unknown entry falls back to 1 (ENG) but gives 0 for both.
struct SettingCase {
    const char* name;
    std::optional<std::string> ini; // nullopt: no TevraINV.ini at all
    int languageId;
    int readResult;
    int reread; // GetLanguageId(1)
    const char* dllName;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// its type. Without it a failing case would be shown as raw bytes.
void PrintTo(const SettingCase& c, std::ostream* os) {
    *os << c.name;
}

class LanguageSetting : public ::testing::TestWithParam<SettingCase> {};

TEST_P(LanguageSetting, ChoosesLanguageAndLibrary) {
    const SettingCase& c = GetParam();
    testsupport::ProgramFolder folder;
    if (c.ini) {
        folder.write("TevraINV.ini", *c.ini);
    }
    CICMCountry country;
    // Asked before ReadLanguage, so it shows the language the object has without an explicit read.
    EXPECT_EQ(country.GetLanguage(), c.languageId);
    EXPECT_EQ(country.ReadLanguage(), c.readResult);
    EXPECT_EQ(country.GetLanguageId(1), c.reread);
    EXPECT_EQ(country.GetLanguageId(0), 0);
    char name[32];
    ASSERT_EQ(country.GetResourceDllName(name, sizeof name), 1);
    EXPECT_STREQ(name, c.dllName);
    EXPECT_EQ(country.GetLanguageCount(), 2);
    // Positions count from 1; one past the count gives 0.
    EXPECT_EQ(country.GetLanguageAt(1), 81);
    EXPECT_EQ(country.GetLanguageAt(2), 1);
    EXPECT_EQ(country.GetLanguageAt(3), 0);
}

// The entry must match exactly: lower-case chs falls back to English just as FRA does.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageSetting,
    ::testing::Values(SettingCase{"CHS", "[Language]\r\nLanguage=CHS\r\n", 81, 1, 81, "resCHS.DLL"},
                      SettingCase{"ENG", "[Language]\r\nLanguage=ENG\r\n", 1, 1, 1, "resENG.DLL"},
                      SettingCase{"other text", "[Language]\r\nLanguage=FRA\r\n", 1, 0, 0, "resENG.DLL"},
                      SettingCase{"lower case", "[Language]\r\nLanguage=chs\r\n", 1, 0, 0, "resENG.DLL"},
                      SettingCase{"missing key", "[Language]\r\nOther=CHS\r\n", 1, 0, 0, "resENG.DLL"},
                      SettingCase{"missing file", std::nullopt, 1, 0, 0, "resENG.DLL"}));

class Selector : public ::testing::Test {
protected:
    // Writes the whole ini anew, so a second call in one test switches the language for objects
    // created after it.
    void useLanguage(const char* language) {
        folder.write("TevraINV.ini", std::string("[Language]\r\nLanguage=") + language + "\r\n");
    }
    testsupport::ProgramFolder folder;
};

// String 65000 holds the language name of its library and so tells which of the two libraries
// answered. The 3 returned is the length of that text.
TEST_F(Selector, LoadsStringsFromTheChosenLibrary) {
    folder.copyShipped("resENG.DLL");
    folder.copyShipped("resCHS.DLL");
    char buf[64];
    useLanguage("CHS");
    CICMCountry chinese;
    EXPECT_EQ(chinese.LoadString(65000, buf, sizeof buf), 3);
    EXPECT_STREQ(buf, "CHS");
    useLanguage("ENG");
    CICMCountry english;
    EXPECT_EQ(english.LoadString(65000, buf, sizeof buf), 3);
    EXPECT_STREQ(buf, "ENG");
    EXPECT_TRUE(english.LoadResourceLibrary().isOpen());
}

TEST_F(Selector, LoadStringBoundsAndMisses) {
    {
        plat::ResourceLibraryBuilder b;
        ASSERT_TRUE(b.addString(100, "中文字"));
        ASSERT_TRUE(b.addString(30005, "x"));
        folder.write("resCHS.DLL", b.build());
    }
    useLanguage("CHS");
    CICMCountry country;
    char buf[8] = "garbage";
    // Size 8 leaves seven bytes beside the terminating null. Each character takes three, so two
    // fit and 6 is returned.
    EXPECT_EQ(country.LoadString(100, buf, 8), 6); // 9 bytes cut to whole characters
    EXPECT_STREQ(buf, "中文");
    // A miss empties the buffer, so the text of the load before does not remain in it.
    EXPECT_EQ(country.LoadString(101, buf, 8), 0);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(country.LoadString(-1, buf, 8), 0);
    EXPECT_EQ(country.LoadString(100, nullptr, 8), 0);
    EXPECT_EQ(country.LoadString(100, buf, 0), 0);
    // HasString counts from 30000: 5 finds the string stored as 30005.
    EXPECT_EQ(country.HasString(5), 1);
    EXPECT_EQ(country.HasString(6), 0);
}

// The setting names a library, but no library file is put into the folder.
TEST_F(Selector, WithoutLibraryEveryLoadFails) {
    useLanguage("ENG");
    CICMCountry country;
    char buf[8] = "garbage";
    EXPECT_EQ(country.LoadString(65000, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");
    EXPECT_FALSE(country.LoadResourceLibrary().isOpen());
}

// Reading the setting again must not drop the library a selector already holds.
TEST_F(Selector, RereadKeepsTheLoadedLibrary) {
    folder.copyShipped("resCHS.DLL");
    useLanguage("CHS");
    CICMCountry country;
    char buf[8];
    // Has to succeed before the setting changes, as proof that the Chinese library is already
    // held. After the reread the id is 1, yet strings still come from resCHS.DLL.
    ASSERT_EQ(country.LoadString(65000, buf, sizeof buf), 3);
    useLanguage("ENG");
    EXPECT_EQ(country.GetLanguageId(1), 1);
    EXPECT_EQ(country.LoadString(65000, buf, sizeof buf), 3);
    EXPECT_STREQ(buf, "CHS");
}

TEST_F(Selector, NameThatDoesNotFitIsRefused) {
    // With no ini written, the name is that of the English library.
    CICMCountry country;
    char name[11] = "untouched";
    EXPECT_EQ(country.GetResourceDllName(name, 10), 0); // "resENG.DLL" needs 11 bytes
    EXPECT_STREQ(name, "untouched");
    EXPECT_EQ(country.GetResourceDllName(name, 11), 1);
    EXPECT_STREQ(name, "resENG.DLL");
    EXPECT_EQ(country.GetResourceDllName(nullptr, 11), 0);
}

// size is what the call is told, in bytes with the terminating null; result is 1 for a whole text
// and 0 for one that was cut.
struct LoadErrorCase {
    const char* name;
    const char* language;
    std::optional<std::string> countryIni;
    int size;
    const char* expected;
    int result;
};

void PrintTo(const LoadErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class LoadErrorText : public ::testing::TestWithParam<LoadErrorCase> {};

TEST_P(LoadErrorText, IsFilledSafelyAndBounded) {
    const LoadErrorCase& c = GetParam();
    testsupport::ProgramFolder folder;
    folder.write("TevraINV.ini", std::string("[Language]\r\nLanguage=") + c.language + "\r\n");
    if (c.countryIni) {
        folder.write("country.ini", *c.countryIni);
    }
    CICMCountry country;
    // Four marker bytes lie beyond the size passed to the call, so a write past it would change
    // them.
    std::string out(static_cast<std::size_t>(c.size) + 4, '#');
    EXPECT_EQ(country.GetLoadErrorText(out.data(), c.size), c.result);
    EXPECT_STREQ(out.c_str(), c.expected);
    EXPECT_EQ(out.substr(static_cast<std::size_t>(c.size)), "####") << "written past the size";
}

// The key is LoadErr plus the language id, so CHS ignores LoadErr1 and gets the fixed sentence.
// The text is not treated as a printf format: the first %s becomes the library name, and the rest,
// a second %s and %% included, stays as written. Size 6 leaves five bytes for text, room for one
// three-byte character.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadErrorText,
    ::testing::Values(LoadErrorCase{"no country.ini", "ENG", std::nullopt, 100,
                                    "The Resource DLL(resENG.DLL) is not found", 1},
                      LoadErrorCase{"no key for the language", "CHS", "[COUNTRY]\r\nLoadErr1=English %s\r\n",
                                    100, "The Resource DLL(resCHS.DLL) is not found", 1},
                      LoadErrorCase{"Chinese text", "CHS", "[COUNTRY]\r\nLoadErr81=找不到 %s。\r\n", 100,
                                    "找不到 resCHS.DLL。", 1},
                      LoadErrorCase{"hostile format", "ENG", "[COUNTRY]\r\nLoadErr1=%n%x %s %s %d %%s\r\n",
                                    100, "%n%x resENG.DLL %s %d %%s", 1},
                      LoadErrorCase{"cut to size", "ENG", std::nullopt, 17, "The Resource DLL", 0},
                      LoadErrorCase{"cut on a character", "CHS", "[COUNTRY]\r\nLoadErr81=找不到\r\n", 6, "找",
                                    0}));

// A refused call must not write even a terminating null, so buf keeps its text.
TEST(LoadErrorTextArguments, NullOrEmptyBufferIsRefused) {
    testsupport::ProgramFolder folder;
    CICMCountry country;
    char buf[4] = "abc";
    EXPECT_EQ(country.GetLoadErrorText(nullptr, 10), 0);
    EXPECT_EQ(country.GetLoadErrorText(buf, 0), 0);
    EXPECT_STREQ(buf, "abc");
}

} // namespace
