// Test helper: the drives of a bank served on a new pseudo-terminal by a server thread of the test
// process. A client opens path() as its serial device.
#pragma once

#include "drivesim/drivebank.h"
#include "rtu/pseudoterminal.h"
#include "rtu/stoppipe.h"

#include <string>
#include <thread>

namespace drivesimtest {

class PtyDriveSim {
public:
    explicit PtyDriveSim(drivesim::DriveBank& bank, bool pace = false, int baud = 38400);
    PtyDriveSim(const PtyDriveSim&) = delete;
    PtyDriveSim& operator=(const PtyDriveSim&) = delete;
    ~PtyDriveSim();

    [[nodiscard]] const std::string& path() const noexcept { return path_; }

    // Ends the server and closes the pseudo-terminal: to a client the device is gone.
    void unplug();

private:
    rtu::PseudoTerminal pty_;
    rtu::StopPipe stop_;
    std::string path_;
    std::thread server_;
};

} // namespace drivesimtest
