// One running instance per user: a lock file that a running program holds locked. The lock belongs to
// the open file, so the system drops it when the program ends in any way; a lock file left behind by a
// program that crashed is therefore free again at once.
#pragma once

#include <filesystem>
#include <string_view>

namespace plat {

class InstanceLock {
public:
    enum class Result {
        Acquired,    // this object holds the lock now
        HeldByOther, // another instance holds it
        Unavailable, // the lock file cannot be opened or locked for another reason
    };

    InstanceLock() noexcept = default;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock(); // releases a lock it holds

    // Opens (creating it when needed, readable by the user only) and tries to lock file without waiting.
    // A lock this object already holds is released first.
    [[nodiscard]] Result acquire(const std::filesystem::path& file);

    // Releases the lock when this object holds it; otherwise does nothing. The file stays, so that a
    // program starting at that moment never locks a file that is no longer the lock file.
    void release() noexcept;

    [[nodiscard]] bool held() const noexcept { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// The lock file of a lock name in the user's runtime folder.
[[nodiscard]] std::filesystem::path instanceLockFile(std::string_view name);

} // namespace plat
