#include "platform/instancelock.h"
#include "testsupport/tempfolder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Result = plat::InstanceLock::Result;

TEST(InstanceLock, SecondHolderIsRefusedUntilTheFirstReleases) {
    testsupport::TempFolder dir;
    const auto file = dir / "lock";
    plat::InstanceLock first;
    plat::InstanceLock second;
    EXPECT_EQ(first.acquire(file), Result::Acquired);
    EXPECT_EQ(second.acquire(file), Result::HeldByOther);
    EXPECT_FALSE(second.held());
    second.release(); // holds nothing: must not free the first one's lock
    plat::InstanceLock third;
    EXPECT_EQ(third.acquire(file), Result::HeldByOther);
    first.release();
    EXPECT_EQ(third.acquire(file), Result::Acquired);
    EXPECT_TRUE(std::filesystem::exists(file)); // the file stays for the next start
}

TEST(InstanceLock, FileLeftByAnEndedProgramIsFree) {
    testsupport::TempFolder dir;
    const auto file = dir / "lock";
    // A child takes the lock and dies without releasing it, as a crashed instance would.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        plat::InstanceLock lock;
        ::_exit(lock.acquire(file) == Result::Acquired ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(std::filesystem::exists(file));
    plat::InstanceLock lock;
    EXPECT_EQ(lock.acquire(file), Result::Acquired);
}

TEST(InstanceLock, FileThatCannotBeCreatedIsUnavailable) {
    testsupport::TempFolder dir;
    plat::InstanceLock lock;
    EXPECT_EQ(lock.acquire(dir / "missing" / "lock"), Result::Unavailable);
    EXPECT_FALSE(lock.held());
}

} // namespace
