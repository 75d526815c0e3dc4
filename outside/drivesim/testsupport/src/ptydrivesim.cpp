/*
 * Opens a pseudo-terminal and answers for the bank's drives from a thread that borrows bank, pty_
 * and stop_, so the bank must outlive that thread.
 */
#include "drivesimtest/ptydrivesim.h"

#include "drivesim/rtuserver.h"
#include "rtu/linetiming.h"

#include <cstring>
#include <stdexcept>

namespace drivesimtest {

PtyDriveSim::PtyDriveSim(drivesim::DriveBank& bank, bool pace, int baud) {
    if (const int error = pty_.open(); error != 0) {
        throw std::runtime_error(std::string("cannot create a pseudo-terminal: ") + std::strerror(error));
    }
    path_ = pty_.slavePath();
    server_ = std::thread([this, &bank, pace, baud] {
        drivesim::RtuServer server(bank, pty_.masterFd(), rtu::LineTiming::of(baud, 'N', 2), pace);
        (void)server.run(stop_.fd());
    });
}

PtyDriveSim::~PtyDriveSim() {
    unplug();
}

void PtyDriveSim::unplug() {
    // A second call finds no thread to join. The terminal closes only after the join, since the
    // server uses its descriptor.
    if (server_.joinable()) {
        stop_.request();
        server_.join();
    }
    pty_.close();
}

} // namespace drivesimtest
