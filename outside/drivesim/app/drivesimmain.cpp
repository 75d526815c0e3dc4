// drive-sim: serves simulated drives as a Modbus RTU server on a serial device or on a
// pseudo-terminal of its own, until SIGINT or SIGTERM.
#include "drivesim/builtintables.h"
#include "drivesim/drivebank.h"
#include "drivesim/modbusport.h"
#include "drivesim/pseudoterminal.h"
#include "drivesim/rtuserver.h"
#include "drivesim/stoppipe.h"
#include "drivesimoptions.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

const drivesim::StopPipe* stopOnSignal = nullptr;

extern "C" void onStopSignal(int) {
    if (stopOnSignal != nullptr) {
        stopOnSignal->request();
    }
}

void catchStopSignals(const drivesim::StopPipe& stop) {
    stopOnSignal = &stop;
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

// Makes `link` point at `target`, replacing an older symbolic link but never another kind of file.
bool makeLink(const std::string& link, const std::string& target) {
    std::error_code ec;
    if (std::filesystem::is_symlink(link, ec)) {
        std::filesystem::remove(link, ec);
    }
    std::filesystem::create_symlink(target, link, ec);
    if (ec) {
        std::fprintf(stderr, "drive-sim: cannot make the link %s: %s\n", link.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

void describe(const drivesim::DriveSimOptions& options, const drivesim::LineSettings& line) {
    for (const auto& served : options.stations) {
        std::fprintf(stderr, "drive-sim: station %d, model kind %d\n", served.station, served.modelKind);
    }
    std::fprintf(stderr, "drive-sim: %d baud, 8%c%d%s\n", line.baud, line.parity, line.stopBits,
                 options.pace ? ", paced" : "");
}

int serve(const drivesim::DriveSimOptions& options) {
    drivesim::DriveBank bank;
    for (const auto& served : options.stations) {
        bank.addDrive(served.station,
                      drivesim::SimulatedDrive(served.modelKind, drivesim::builtinTable(served.modelKind)));
    }
    const drivesim::StopPipe stop;
    catchStopSignals(stop);

    drivesim::ModbusPort port;
    drivesim::PseudoTerminal pty;
    drivesim::LineSettings line{options.device, options.baud, options.parity, options.stopBits};
    int fd = -1;
    if (!options.device.empty()) {
        if (const int error = port.open(line); error != 0) {
            std::fprintf(stderr, "drive-sim: cannot open %s: %s\n", options.device.c_str(),
                         std::strerror(error));
            return 1;
        }
        fd = port.fd();
        line = port.settings();
    } else {
        if (const int error = pty.open(); error != 0) {
            std::fprintf(stderr, "drive-sim: cannot create a pseudo-terminal: %s\n", std::strerror(error));
            return 1;
        }
        fd = pty.masterFd();
        line.device = pty.slavePath();
        line.parity = 'N';
        line.stopBits = 2;
        if (!options.link.empty() && !makeLink(options.link, line.device)) {
            return 1;
        }
    }
    std::printf("%s\n", line.device.c_str());
    std::fflush(stdout);
    describe(options, line);

    drivesim::RtuServer server(bank, fd, drivesim::LineTiming::of(line.baud, line.parity, line.stopBits),
                               options.pace);
    const bool stopped = server.run(stop.fd());
    if (!options.link.empty()) {
        std::error_code ec;
        std::filesystem::remove(options.link, ec);
    }
    stopOnSignal = nullptr;
    if (!stopped) {
        std::fprintf(stderr, "drive-sim: the line %s is gone\n", line.device.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const drivesim::ParsedOptions parsed = drivesim::parseDriveSimOptions(args);
    if (parsed.help) {
        std::fputs(drivesim::driveSimUsage().data(), stdout);
        return 0;
    }
    if (!parsed.options) {
        std::fprintf(stderr, "drive-sim: %s\n%s", parsed.error.c_str(), drivesim::driveSimUsage().data());
        return 2;
    }
    return serve(*parsed.options);
}
