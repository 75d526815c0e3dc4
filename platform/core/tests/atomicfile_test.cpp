/*
 * Checks that an atomic write changes the target only on commit, and that neither a commit nor an
 * abandoned write leaves a second file in the folder.
 */
#include "platform/atomicfile.h"
#include "testsupport/tempfolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

std::size_t entriesIn(const std::filesystem::path& dir) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

TEST(AtomicFile, ReplacesTargetOnlyOnCommit) {
    testsupport::TempFolder dir;
    dir.write("f.txt", "old");
    {
        plat::AtomicFile file;
        ASSERT_TRUE(file.open(dir / "f.txt"));
        ASSERT_TRUE(file.write("new "));
        // Read between the two writes: code that wrote straight into the target could already show
        // "new " here.
        EXPECT_EQ(dir.read("f.txt"), "old");
        ASSERT_TRUE(file.write("content"));
        ASSERT_TRUE(file.commit());
    }
    EXPECT_EQ(dir.read("f.txt"), "new content");
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

TEST(AtomicFile, AbandonedWriteLeavesOldFileAndNoTemporary) {
    testsupport::TempFolder dir;
    dir.write("f.txt", "old");
    {
        plat::AtomicFile file;
        ASSERT_TRUE(file.open(dir / "f.txt"));
        // No commit follows, so leaving the block destroys the file object, and that alone has to
        // drop the temporary.
        ASSERT_TRUE(file.write("partial"));
    }
    EXPECT_EQ(dir.read("f.txt"), "old");
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

TEST(AtomicFile, MissingFolderFailsWithReason) {
    testsupport::TempFolder dir;
    std::error_code ec;
    EXPECT_FALSE(plat::writeFileAtomic(dir / "no/f.txt", "x", &ec));
    EXPECT_TRUE(ec);
}

} // namespace
