/*
 * Exercises reading, writing, listing and deleting of INI entries on real files in a temporary
 * folder. Reads are driven by a table of cases against the shared text kIni, which one write test
 * also uses to show that the rest of a file stays byte for byte the same. Other tests compare the
 * whole file after an edit, since line endings and blank lines count too. The failure tests take
 * away permissions or put a folder in the way, then check that the old content is still there.
 */
#include "platform/profile.h"
#include "testsupport/tempfolder.h"
#include "testsupport/unprivileged.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/stat.h>

namespace {

// The repeated names are deliberate. Of Dup and dup the first wins, and the later [language]
// section is not merged into the first, so Other is not found there. Lines end in CRLF up to
// [Blank Names] and in a bare LF from there on, so both endings are read.
constexpr std::string_view kIni = "; settings\r\n"
                                  "[Language]\r\n"
                                  "Language = ENG \r\n"
                                  "Quoted=\"  spaced  \"\r\n"
                                  "Single='x'\r\n"
                                  "Empty=\r\n"
                                  "Number=12ms\r\n"
                                  "Word=abc\r\n"
                                  "Neg=-7\r\n"
                                  "Lead= 42\r\n"
                                  "Dup=first\r\n"
                                  "dup=second\r\n"
                                  "[language]\r\n"
                                  "Other=from second section\r\n"
                                  "Language=CHS\r\n"
                                  "[Blank Names]\n"
                                  "  Key With Blanks  =  v  \n";

struct ReadCase {
    const char* section;
    const char* key;
    const char* expected; // nullptr: the default
    // 99, the default the test passes, where the key is absent. A value that is present but has no
    // leading number gives 0, so Word=abc expects 0 and not 99.
    int expectedInt;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << "[" << c.section << "] " << c.key;
}

class ProfileRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ProfileRead, StringAndInteger) {
    testsupport::TempFolder dir;
    const auto file = dir.write("a.ini", kIni);
    const ReadCase& c = GetParam();
    // DEF stands for an absent key only: Empty= is present and must read as an empty string.
    EXPECT_EQ(plat::profileReadString(file, c.section, c.key, "DEF"), c.expected ? c.expected : "DEF");
    EXPECT_EQ(plat::profileReadInt(file, c.section, c.key, 99), c.expectedInt);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRead,
    ::testing::Values(ReadCase{"Language", "Language", "ENG", 0}, ReadCase{"LANGUAGE", "language", "ENG", 0},
                      ReadCase{"Language", "Quoted", "  spaced  ", 0}, ReadCase{"Language", "Single", "x", 0},
                      ReadCase{"Language", "Empty", "", 0}, ReadCase{"Language", "Number", "12ms", 12},
                      ReadCase{"Language", "Word", "abc", 0}, ReadCase{"Language", "Neg", "-7", -7},
                      ReadCase{"Language", "Lead", "42", 42}, ReadCase{"Language", "Dup", "first", 0},
                      ReadCase{"Language", "Other", nullptr, 99},
                      ReadCase{"Missing", "Language", nullptr, 99},
                      ReadCase{"Language", "Missing", nullptr, 99},
                      ReadCase{"Blank Names", "key with blanks", "v", 0}));

TEST(Profile, MissingFileReadsAsEmpty) {
    testsupport::TempFolder dir;
    EXPECT_EQ(plat::profileReadString(dir / "none.ini", "S", "K", "d"), "d");
    EXPECT_EQ(plat::profileReadInt(dir / "none.ini", "S", "K", 5), 5);
    EXPECT_TRUE(plat::profileSectionNames(dir / "none.ini").empty());
}

TEST(Profile, ReadIntoBufferCutsOnCharacterBoundary) {
    testsupport::TempFolder dir;
    // The value is 5 bytes long. buf has room for 4 and the terminator, which would cut the
    // character after its second byte, so only "ab" is copied and 2 returned. With 6 bytes the
    // whole value fits and the result is 5, the terminator not counted.
    const auto file = dir.write("a.ini", "[S]\nK=ab\xE4\xB8\xAD\n"); // "ab" + a 3-byte character
    char buf[5];
    EXPECT_EQ(plat::profileReadString(file, "S", "K", "", buf), 2u);
    EXPECT_STREQ(buf, "ab");
    char big[6];
    EXPECT_EQ(plat::profileReadString(file, "S", "K", "", big), 5u);
}

TEST(Profile, WriteReplacesValueAndKeepsEverythingElse) {
    testsupport::TempFolder dir;
    const auto file = dir.write("a.ini", kIni);
    ASSERT_TRUE(plat::profileWriteString(file, "language", "NEG", "3"));
    std::string expected(kIni);
    // The key line takes the spelling given to the write, NEG, while the header stays [Language]
    // although the call said "language".
    expected.replace(expected.find("Neg=-7"), 6, "NEG=3");
    EXPECT_EQ(dir.read("a.ini"), expected);
}

TEST(Profile, WriteAddsKeyAfterLastLineOfSectionAndNewSectionAtEnd) {
    testsupport::TempFolder dir;
    // The last line has no line ending. The new z goes directly after x=1, before the blank line
    // that parts the sections, and y=2 must be given a CRLF before [C] is appended, or the header
    // would join the value.
    const auto file = dir.write("a.ini", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2");
    ASSERT_TRUE(plat::profileWriteInt(file, "a", "z", -4));
    ASSERT_TRUE(plat::profileWriteInt(file, "C", "w", 7));
    EXPECT_EQ(dir.read("a.ini"), "[A]\r\nx=1\r\nz=-4\r\n\r\n[B]\r\ny=2\r\n[C]\r\nw=7\r\n");
    EXPECT_EQ(plat::profileReadInt(file, "B", "y", 0), 2);
}

TEST(Profile, EveryValueReadsBackAsWritten) {
    testsupport::TempFolder dir;
    const auto file = dir / "a.ini";
    // Reading strips outer blanks and one pair of matching quotes, so most of these would be
    // changed if written plainly: " Accel" would come back as "Accel". The writer has to protect
    // them in a way the reader undoes.
    for (const std::string_view value : {" Accel", "Accel ", " ", "\tx", "\"q\"", "'q'", "\"q'", "a b", ""}) {
        ASSERT_TRUE(plat::profileWriteString(file, "S", "K", value));
        EXPECT_EQ(plat::profileReadString(file, "S", "K", "def"), value);
        // The loop rewrites the same key, so the section's first entry is K. Listing a section
        // must unquote just as reading a single key does.
        EXPECT_EQ(plat::profileReadSection(file, "S").front().second, value);
    }
    ASSERT_TRUE(plat::profileWriteString(file, "S", "K", "Accel"));
    EXPECT_EQ(dir.read("a.ini"), "[S]\r\nK=Accel\r\n") << "a plain value is written as it is";
}

TEST(Profile, WriteCreatesFile) {
    testsupport::TempFolder dir;
    ASSERT_TRUE(plat::profileWriteString(dir / "new.ini", "Sec", "Key", "v"));
    EXPECT_EQ(dir.read("new.ini"), "[Sec]\r\nKey=v\r\n");
}

TEST(Profile, FailedWriteLeavesOldFileWhole) {
    testsupport::TempFolder dir;
    // Mode 0555 on the folder forbids creating or renaming files in it, whatever the mode of a.ini
    // itself.
    const auto file = dir.write("ro/a.ini", "[S]\r\nK=old\r\n");
    ::chmod((dir / "ro").c_str(), 0555);
    const bool ran = testsupport::runWithoutPermissionOverride(
        [&] { EXPECT_FALSE(plat::profileWriteString(file, "S", "K", "new")); });
    ::chmod((dir / "ro").c_str(), 0755);
    // Asserted only after the mode is restored: a failing ASSERT leaves the function at once, and
    // a folder still at 0555 could not be emptied at cleanup.
    ASSERT_TRUE(ran);
    EXPECT_EQ(dir.read("ro/a.ini"), "[S]\r\nK=old\r\n");
}

TEST(Profile, FileThatCannotBeReadIsNotRewritten) {
    testsupport::TempFolder dir;
    const auto file = dir.write("a.ini", "[S]\r\nK=old\r\n[T]\r\nL=1\r\n");
    ::chmod(file.c_str(), 0200);
    // With mode 0200 the file can be written but not read, and its folder still accepts new files.
    // A writer that took the unreadable file for an empty one would succeed here and lose section
    // T.
    const bool ran = testsupport::runWithoutPermissionOverride([&] {
        EXPECT_FALSE(plat::profileWriteString(file, "S", "K", "new"));
        EXPECT_FALSE(plat::profileDelete(file, "T", "L"));
    });
    ::chmod(file.c_str(), 0644);
    ASSERT_TRUE(ran);
    EXPECT_EQ(dir.read("a.ini"), "[S]\r\nK=old\r\n[T]\r\nL=1\r\n");
}

TEST(Profile, FailedRenameLeavesNoTemporaryBehind) {
    testsupport::TempFolder dir;
    // A folder that is not empty stands where the file should go, so a rename onto a.ini must fail
    // at the last step of the write.
    std::filesystem::create_directories(dir / "a.ini" / "inner");
    EXPECT_FALSE(plat::profileWriteString(dir / "a.ini", "S", "K", "new"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a.ini" / "inner"));
    // The one entry left is the folder a.ini itself; a leftover temporary file would make it two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(Profile, WriteIntoMissingFolderFails) {
    testsupport::TempFolder dir;
    EXPECT_FALSE(plat::profileWriteString(dir / "no/such/a.ini", "S", "K", "v"));
}

TEST(Profile, SectionListingAndDelete) {
    testsupport::TempFolder dir;
    const auto file = dir.write("a.ini", "[A]\r\nx=1\r\ny='2'\r\n[B]\r\nz=3\r\n");
    const auto entries = plat::profileReadSection(file, "a");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1], (std::pair<std::string, std::string>{"y", "2"}));
    EXPECT_EQ(plat::profileSectionNames(file), (std::vector<std::string>{"A", "B"}));
    ASSERT_TRUE(plat::profileDelete(file, "A", "x"));
    // An empty key removes the whole section, its header included. The value y='2' keeps its
    // quotes in the file although it is listed as 2.
    ASSERT_TRUE(plat::profileDelete(file, "B", ""));
    EXPECT_EQ(dir.read("a.ini"), "[A]\r\ny='2'\r\n");
}

TEST(Profile, EditMadeOutsideIsSeenAtOnce) {
    testsupport::TempFolder dir;
    const auto file = dir.write("a.ini", "[S]\nK=1\n");
    EXPECT_EQ(plat::profileReadInt(file, "S", "K", 0), 1);
    // The new text has the same length and follows at once, so size or a coarse time stamp could
    // not reveal the change to a cache.
    dir.write("a.ini", "[S]\nK=2\n");
    EXPECT_EQ(plat::profileReadInt(file, "S", "K", 0), 2);
}

} // namespace
