/*
 * Checks the trace lock through its two visible effects: the return codes of the calls and the
 * lock file BREXO_TR.IL in the program folder. The file holds one letter and a zero byte, S for
 * kind 1, J for kind 2 and F for free, while a lock on byte 1 shows that it is held. One test
 * forks and steps two processes through a pair of pipes, since exclusion between processes cannot
 * be seen from one alone.
 */
#include "kestrom/tracelock.h"
#include "platform/paths.h"
#include "testsupport/tempfolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class TraceLock : public ::testing::Test {
protected:
    void TearDown() override {
        // Leave no lock behind for the next test, whatever kind this one took.
        for (int kind = 0; kind <= 2; ++kind) {
            // At most one kind can be held, so the other calls fail with -1 and their results do
            // not matter.
            static_cast<void>(srvPrd_TraceUnlock(kind));
        }
    }
    [[nodiscard]] std::string lockFile() const { return folder.read("BREXO_TR.IL"); }

    testsupport::ProgramFolder folder;
};

// Whether byte 1 of the lock file can be locked through a handle of one's own.
bool lockableThroughNewHandle(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDWR);
    // The zeroing matters: open file description locks require l_pid to be 0.
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 1;
    fl.l_len = 1;
    // This lock belongs to the handle and not to the process, so it collides with a lock that the
    // same process holds through another handle.
    const bool taken = fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
    if (fd >= 0) {
        ::close(fd);
    }
    return taken;
}

TEST_F(TraceLock, TakeProbeAndReleaseInOneProcess) {
    int state = 99;
    ASSERT_EQ(srvPrd_TraceLock(1), 0);
    // The length is passed because the zero byte would otherwise end the string after one
    // character.
    EXPECT_EQ(lockFile(), std::string("S\0", 2));
    EXPECT_FALSE(lockableThroughNewHandle(folder / "BREXO_TR.IL"));
    EXPECT_EQ(srvPrd_TraceLock(1), -18) << "a second lock while one is held";
    EXPECT_EQ(srvPrd_TraceLock(2), -18);
    EXPECT_EQ(srvPrd_TraceLockUnlockCheck(&state), -18);
    EXPECT_EQ(state, 1);
    EXPECT_EQ(srvPrd_TraceUnlock(2), -1) << "another kind";

    ASSERT_EQ(srvPrd_TraceUnlock(1), 0);
    EXPECT_EQ(lockFile(), std::string("F\0", 2)) << "unlock keeps the file and marks it free";
    EXPECT_TRUE(lockableThroughNewHandle(folder / "BREXO_TR.IL"));
    EXPECT_EQ(srvPrd_TraceLockUnlockCheck(&state), 0);
    EXPECT_EQ(state, 0);
    EXPECT_EQ(srvPrd_TraceUnlock(1), -1) << "nothing held any more";

    ASSERT_EQ(srvPrd_TraceLock(2), 0) << "the refused second lock leaked nothing";
    EXPECT_EQ(lockFile(), std::string("J\0", 2));
    EXPECT_EQ(srvPrd_TraceUnlock(2), 0);
}

TEST_F(TraceLock, ArgumentsOutsideTheKinds) {
    EXPECT_EQ(srvPrd_TraceLock(3), -1);
    EXPECT_EQ(srvPrd_TraceLock(-1), -1);
    EXPECT_EQ(srvPrd_TraceUnlock(7), -1);
    EXPECT_EQ(srvPrd_TraceLockUnlockCheck(nullptr), -1);
}

TEST_F(TraceLock, ProbeCreatesAMissingFileFreeAndReadsAnyKind) {
    int state = 99;
    EXPECT_EQ(srvPrd_TraceLockUnlockCheck(&state), 0);
    EXPECT_EQ(state, 0);
    EXPECT_EQ(lockFile(), std::string("F\0", 2));
    folder.write("BREXO_TR.IL", "J");
    // The letter gives the state and the byte lock the result: J without a holder yields state 2
    // and return value 0.
    EXPECT_EQ(srvPrd_TraceLockUnlockCheck(&state), 0);
    EXPECT_EQ(state, 2);
    folder.write("BREXO_TR.IL", "?x");
    EXPECT_EQ(srvPrd_TraceLockUnlockCheck(&state), 0);
    EXPECT_EQ(state, -1);
}

TEST_F(TraceLock, FileThatCannotBeCreated) {
    plat::setProgramFolderOverride(folder / "missing-folder");
    int state = 99;
    EXPECT_EQ(srvPrd_TraceLock(1), -3);
    EXPECT_EQ(srvPrd_TraceLockUnlockCheck(&state), -3);
    EXPECT_EQ(state, 99);
}

// A child process, forked before the parent takes the lock, sees it held and takes it after release.
TEST_F(TraceLock, SecondProcessIsRefusedWhileTheFirstHoldsIt) {
    int toChild[2];
    int toParent[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(toParent), 0);
    // Forking first keeps the parent's lock handle out of the child; a later fork would hand it
    // down and both would share one lock.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        char step = 0;
        int status = 0;
        // Each outcome is one bit of the exit status, so the parent can say which step went wrong.
        status |= ::read(toChild[0], &step, 1) == 1 ? 0 : 1;
        // Bit 1 covers the pipes, 2 and 4 the refusals while the parent holds kind 2, 8 and 16 the
        // lock and unlock afterwards; a status of 10 means that both lock attempts went wrong.
        status |= srvPrd_TraceLock(1) == -18 ? 0 : 2;
        int state = 0;
        status |= (srvPrd_TraceLockUnlockCheck(&state) == -18 && state == 2) ? 0 : 4;
        status |= ::write(toParent[1], "r", 1) == 1 ? 0 : 1;
        // Blocks until the parent has unlocked, so the next lock cannot come too early.
        status |= ::read(toChild[0], &step, 1) == 1 ? 0 : 1;
        status |= srvPrd_TraceLock(1) == 0 ? 0 : 8;
        status |= srvPrd_TraceUnlock(1) == 0 ? 0 : 16;
        ::_exit(status);
    }
    ASSERT_EQ(srvPrd_TraceLock(2), 0);
    ASSERT_EQ(::write(toChild[1], "g", 1), 1);
    char step = 0;
    ASSERT_EQ(::read(toParent[0], &step, 1), 1);
    EXPECT_EQ(srvPrd_TraceUnlock(2), 0);
    ASSERT_EQ(::write(toChild[1], "g", 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]}) {
        ::close(fd);
    }
    EXPECT_EQ(lockFile(), std::string("F\0", 2));
}

} // namespace
