// The CSV file class on real files: what it opens, what it keeps and how it refuses a bad path.
#include "testsupport/messageboxanswerer.h"
#include "testsupport/tempfolder.h"
#include "ui/dialogs/csvfilesave.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using drovane::CCsvFileSave;

// Opens CSV files in a temporary folder and looks at the disk, the stored path and the message
// boxes afterwards. A path can come in whole or as folder and name, and a refusal leaves no open
// file and shows one box. The box answerer has to exist before the first open, so that it catches
// the message.
TEST(CsvFileSave, OpenCreatesOrKeepsTheFile) {
    testsupport::TempFolder dir;
    testsupport::MessageBoxAnswerer boxes;
    CCsvFileSave created((dir / "new.csv").string());
    EXPECT_NE(created.file(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(dir / "new.csv"));

    dir.write("old.csv", "1,2,3\n");
    {
        // The inner block destroys the object before the file is read back, so the check sees what
        // remains after closing.
        CCsvFileSave kept(dir.path().string(), "old.csv");
        ASSERT_NE(kept.file(), nullptr);
        EXPECT_EQ(kept.path(), dir.path().string() + "/old.csv");
    }
    EXPECT_EQ(dir.read("old.csv"), "1,2,3\n");
    EXPECT_EQ(boxes.count(), 0U);
}

TEST(CsvFileSave, OpenTakesARelativePath) {
    testsupport::TempFolder dir;
    testsupport::MessageBoxAnswerer boxes;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    CCsvFileSave file;
    EXPECT_EQ(file.Open("rel.csv"), 1);
    // The working folder belongs to the whole process, so it is put back before the check, which
    // uses a full path.
    std::filesystem::current_path(previous);
    EXPECT_TRUE(std::filesystem::exists(dir / "rel.csv"));
}

TEST(CsvFileSave, RefusalsShowTheSystemText) {
    testsupport::TempFolder dir;
    testsupport::MessageBoxAnswerer boxes;
    CCsvFileSave file;
    EXPECT_EQ(file.Open((dir / "a*.csv").string()), 0);
    EXPECT_EQ(file.file(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(dir / "a*.csv"));
    ASSERT_EQ(boxes.count(), 1U);
    // The wording comes from the system and can differ, so only its presence is checked.
    EXPECT_FALSE(boxes.last().text.empty());

    // A missing folder: the constructor opens nothing, shows the error and does not throw.
    CCsvFileSave missing((dir / "none").string(), "x.csv");
    EXPECT_EQ(missing.file(), nullptr);
    EXPECT_EQ(missing.folder(), (dir / "none").string() + "/");
    EXPECT_EQ(boxes.count(), 2U);
}

TEST(CsvFileSave, SetFolderAndNameNeedsBoth) {
    CCsvFileSave file;
    // With an empty name nothing is stored, not even the folder, and the path stays empty.
    file.SetFolderAndName("/data", "");
    EXPECT_EQ(file.path(), "");
    file.SetFolderAndName("/data", "r?.csv");
    EXPECT_EQ(file.path(), "/data/r.csv");
    file.SetPath("/other/x|.csv");
    EXPECT_EQ(file.folder(), "/other/");
    EXPECT_EQ(file.name(), "x.csv");
    file.SetPath("plain.csv");
    EXPECT_EQ(file.path(), "plain.csv");
}

} // namespace
