/*
 * Spawns the drive-sim program with its standard output on a pipe and takes the first line it
 * prints as the path. The constructor returns only once that line is complete, so path() is ready
 * from then on. stop() ends and reaps the child; the destructor calls it before closing the read
 * end.
 */
#include "drivesimtest/drivesimprocess.h"

#include "testsupport/tempfolder.h"

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace drivesimtest {

namespace {

constexpr int kStartMs = 10000;

// Reads single bytes, so nothing behind the newline is consumed. The poll limit starts afresh for
// each byte.
std::string readFirstLine(int fd) {
    std::string line;
    for (;;) {
        pollfd in{fd, POLLIN, 0};
        if (::poll(&in, 1, kStartMs) <= 0) {
            throw std::runtime_error("drive-sim printed no path");
        }
        char c = 0;
        const ssize_t n = ::read(fd, &c, 1);
        // Zero is end of file: the constructor closes its own write end, so the child's exit shows
        // here.
        if (n <= 0) {
            throw std::runtime_error("drive-sim ended before it printed a path");
        }
        if (c == '\n') {
            return line;
        }
        line.push_back(c);
    }
}

} // namespace

DriveSimProcess::DriveSimProcess(const std::vector<std::string>& args) {
    int fds[2];
    if (::pipe(fds) != 0) {
        throw std::runtime_error("cannot create a pipe");
    }
    const std::string program = (testsupport::builtProgramFolder() / "drive-sim").string();
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into the strings of all, which must not change before the spawn.
    for (auto& arg : all) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const int rc = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    output_ = fds[0];
    if (rc != 0) {
        pid_ = -1;
        ::close(output_);
        throw std::runtime_error("cannot start " + program);
    }
    // A throwing constructor runs no destructor, so child and pipe are released here.
    try {
        path_ = readFirstLine(output_);
    } catch (...) {
        stop();
        ::close(output_);
        throw;
    }
}

DriveSimProcess::~DriveSimProcess() {
    stop();
    ::close(output_);
}

int DriveSimProcess::stop() {
    if (pid_ < 0) {
        return -1;
    }
    ::kill(pid_, SIGTERM);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // A later call, such as the destructor's, then returns -1 instead of signalling a process id
    // that may be reused.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace drivesimtest
