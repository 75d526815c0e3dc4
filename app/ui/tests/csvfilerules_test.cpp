// The CSV file classes' name rules and the file dialog's rewrite of the typed name on a type change.
#include "ui/dialogs/csvfilerules.h"

#include <gtest/gtest.h>

namespace {

// Checks the text rules that apply before a CSV file is opened: characters dropped from names and
// folders, the extension that follows the chosen file type, and a cut by length in bytes. The
// functions take strings and return strings, so no file is touched.
TEST(CsvFileRules, NamesAndFoldersLoseBadCharacters) {
    EXPECT_EQ(drovane::csvCleanName("a|b?.csv"), "ab.csv");
    EXPECT_EQ(drovane::csvCleanName("x/y*<z>\".csv"), "xyz.csv");
    struct Case {
        const char* folder;
        const char* stored;
    };
    // A folder gets its closing slash after the cleaning, and only if something is left. "*?"
    // therefore ends up empty and does not become "/", the root folder.
    for (const Case c : {Case{"/data", "/data/"}, Case{"/data/", "/data/"}, Case{"", ""}, Case{"*?", ""},
                         Case{"rel/a|b", "rel/ab/"}}) {
        EXPECT_EQ(drovane::csvCleanFolder(c.folder), c.stored) << c.folder;
    }
    EXPECT_TRUE(drovane::csvPathHasBadCharacter("/tmp/a*.csv"));
    EXPECT_FALSE(drovane::csvPathHasBadCharacter("/tmp/a b.csv"));
}

TEST(CsvFileRules, TypeChangeRewritesTheName) {
    struct Case {
        const char* name;
        const char* type;
        const char* result;
    };
    // The first pattern in the brackets decides, and only the last extension is replaced.
    for (const Case c : {
             Case{"report.txt", "CSV files (*.csv)", "report.csv"},
             Case{"", "CSV files (*.csv)", "*.csv"},
             Case{"report", "CSV files (*.csv)", "report.csv"},
             Case{"report.old.txt", "Text (*.txt)", "report.txt"},
             Case{"report.txt", "Tables (*.csv;*.txt)", "report.csv"},
             Case{"report.txt", "All files", "report.txt"},
             Case{"report.txt", "Open (*.dat", "report.dat"},
         }) {
        EXPECT_EQ(drovane::nameForFileType(c.name, c.type), c.result) << c.name << " / " << c.type;
    }
}

TEST(CsvFileRules, CutKeepsWholeCharacters) {
    EXPECT_EQ(drovane::cutUtf8("abc", 255), "abc");
    // The text has 2 + 3 bytes. A limit of 4 falls inside the last character, so the cut goes back
    // to 2.
    EXPECT_EQ(drovane::cutUtf8("ab\xE6\x96\x87", 4), "ab"); // a three-byte character is not split
    EXPECT_EQ(drovane::cutUtf8("ab\xE6\x96\x87", 5), "ab\xE6\x96\x87");
    EXPECT_EQ(drovane::cutUtf8("abcd", 2), "ab");
}

} // namespace
