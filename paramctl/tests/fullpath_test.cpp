/*
 * Asks srvPrd_FullPath_Get for the path behind a file id and checks it against a temporary program
 * folder. Fixed ids give the folder plus a set name, ids 90 and 92 create a new temporary file,
 * and an id without a file fails. On failure the caller's buffer must stay as it was, so the tests
 * fill it with a known word first.
 */
#include "kestrom/services.h"
#include "platform/paths.h"
#include "testsupport/tempfolder.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

struct PathCase {
    int id;
    const char* name; // nullptr: no file
};

// googletest finds this by its name and prints the id for a failed case instead of the raw bytes
// of the struct.
void PrintTo(const PathCase& c, std::ostream* os) {
    *os << "id " << c.id;
}

class FixedFilePath : public ::testing::TestWithParam<PathCase> {};

TEST_P(FixedFilePath, IsTheFolderAndTheFileName) {
    const PathCase& c = GetParam();
    testsupport::ProgramFolder folder;
    char out[SRVPRD_PATH_SIZE];
    std::strcpy(out, "untouched");
    if (c.name == nullptr) {
        EXPECT_EQ(srvPrd_FullPath_Get(c.id, out), -1);
        EXPECT_STREQ(out, "untouched");
    } else {
        EXPECT_EQ(srvPrd_FullPath_Get(c.id, out), 0);
        EXPECT_EQ(std::string(out), folder.path().string() + "/" + c.name);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FixedFilePath,
                         ::testing::Values(PathCase{0, "KORV.SET"}, PathCase{121, "FP_GROUP.INI"},
                                           PathCase{103, "BREXO_TR.IL"}, PathCase{1021, "PRDLOG.APW"},
                                           PathCase{3000, ""}, PathCase{5, nullptr}, PathCase{-1, nullptr},
                                           PathCase{3001, nullptr}));

TEST(FixedFilePathTemporary, NamesANewFileEachTime) {
    testsupport::ProgramFolder folder;
    char first[SRVPRD_PATH_SIZE];
    char second[SRVPRD_PATH_SIZE];
    ASSERT_EQ(srvPrd_FullPath_Get(90, first), 0);
    ASSERT_EQ(srvPrd_FullPath_Get(90, second), 0);
    EXPECT_STRNE(first, second);
    for (const std::filesystem::path p : {first, second}) {
        EXPECT_EQ(p.parent_path(), folder.path());
        EXPECT_TRUE(p.filename().string().starts_with("SdpTemp")) << p;
        EXPECT_EQ(p.extension(), ".fpc");
        // The file already exists when the call returns; this reserves the name, so the second
        // call has to pick another.
        EXPECT_TRUE(std::filesystem::exists(p));
    }
    ASSERT_EQ(srvPrd_FullPath_Get(92, first), 0);
    EXPECT_TRUE(std::string(first).ends_with(".pld"));
}

// A folder so deep that its paths pass 259 bytes: refused whole, never cut, no temporary file left.
TEST(FixedFilePathLong, DoesNotFitAndIsNotCut) {
    testsupport::ProgramFolder folder;
    std::filesystem::path deep = folder.path();
    // Each step adds 11 bytes, so the length ends between 255 and 265. Even at 255, a slash and
    // the 8 bytes of KORV.SET make 264, too long for any start.
    while (deep.string().size() < 255) {
        deep /= "dddddddddd";
    }
    std::filesystem::create_directories(deep);
    plat::setProgramFolderOverride(deep);
    char out[SRVPRD_PATH_SIZE];
    std::strcpy(out, "untouched");
    EXPECT_EQ(srvPrd_FullPath_Get(0, out), -1);
    EXPECT_EQ(srvPrd_FullPath_Get(90, out), -1);
    EXPECT_STREQ(out, "untouched");
    EXPECT_TRUE(std::filesystem::is_empty(deep));
    // The folder alone needs room for a slash and the terminating null, so whether it fits depends
    // on the length the loop reached.
    EXPECT_EQ(srvPrd_FullPath_Get(3000, out), deep.string().size() < SRVPRD_PATH_SIZE - 1 ? 0 : -1);
    EXPECT_EQ(srvPrd_FullPath_Get(0, nullptr), -1);
}

} // namespace
