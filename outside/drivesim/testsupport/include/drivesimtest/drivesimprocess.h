// Test helper: the drive-sim program of the build, started on a pseudo-terminal of its own.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace drivesimtest {

class DriveSimProcess {
public:
    // Starts drive-sim with the arguments and waits for the path it prints. Throws std::runtime_error
    // when it does not start or prints nothing within a few seconds.
    explicit DriveSimProcess(const std::vector<std::string>& args);
    DriveSimProcess(const DriveSimProcess&) = delete;
    DriveSimProcess& operator=(const DriveSimProcess&) = delete;
    ~DriveSimProcess();

    [[nodiscard]] const std::string& path() const noexcept { return path_; }

    // Sends SIGTERM and waits: the exit status, or -1 when it did not exit normally.
    int stop();

private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string path_;
};

} // namespace drivesimtest
