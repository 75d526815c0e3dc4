// Running part of a test as an ordinary user would: the superuser reads and writes past file permissions,
// so a test of what a refused open does would pass for the wrong reason (or not at all) when the tests run
// as root, as they do in CI.
#pragma once

#include <functional>

namespace testsupport {

// Runs body on a thread of its own that has given up the capabilities that pass file permissions
// (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH; Linux keeps them per thread, so the rest of the test keeps
// them). For an ordinary user that changes nothing. False, without running body, when they could not be
// given up.
[[nodiscard]] bool runWithoutPermissionOverride(const std::function<void()>& body);

// The same for the calling thread, for as long as the object lives, where the body must stay on its
// thread (widgets live on the main thread). The capabilities come back at the end of the scope.
class WithoutPermissionOverride {
public:
    WithoutPermissionOverride();
    WithoutPermissionOverride(const WithoutPermissionOverride&) = delete;
    WithoutPermissionOverride& operator=(const WithoutPermissionOverride&) = delete;
    ~WithoutPermissionOverride();
    // False when they could not be given up; the test should then not go on.
    [[nodiscard]] bool dropped() const { return dropped_; }

private:
    bool dropped_;
};

} // namespace testsupport
