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

} // namespace testsupport
