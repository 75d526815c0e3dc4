// drive-sim: serves simulated drives as a Modbus RTU server on a serial device or on a
// pseudo-terminal of its own, until SIGINT or SIGTERM.
#include "drivesim/alarmrecords.h"
#include "drivesim/drivebank.h"
#include "drivesim/rtuserver.h"
#include "drivesimoptions.h"
#include "rtu/modbusport.h"
#include "rtu/pseudoterminal.h"
#include "rtu/stoppipe.h"
#include "servedtable.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

namespace {

// A file-scope pointer, because a signal handler is given nothing but the signal number; while it
// is null the handler does nothing.
const rtu::StopPipe* stopOnSignal = nullptr;

// Runs in signal context, where very few calls are allowed, so it only passes the request to the
// pipe. The server is handed that pipe's descriptor and learns of the stop there.
extern "C" void onStopSignal(int) {
    if (stopOnSignal != nullptr) {
        stopOnSignal->request();
    }
}

void catchStopSignals(const rtu::StopPipe& stop) {
    // Set before the handlers are installed, so that the first signal they catch already finds the
    // pipe.
    stopOnSignal = &stop;
    // The empty initializer zeroes the flags, which leaves SA_RESTART off: a blocking system call
    // interrupted by one of these signals may return with EINTR instead of being resumed.
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // A write to a pipe or socket whose reader has gone then fails with EPIPE instead of ending
    // the process.
    std::signal(SIGPIPE, SIG_IGN);
}

// Makes `link` point at `target`, replacing an older symbolic link but never another kind of file.
bool makeLink(const std::string& link, const std::string& target) {
    std::error_code ec;
    // is_symlink looks at the link itself and does not follow it, so a link left dangling by an
    // earlier run is replaced too.
    if (std::filesystem::is_symlink(link, ec)) {
        std::filesystem::remove(link, ec);
    }
    // Any other kind of file at `link` is still there and makes this call fail. The call sets `ec`
    // afresh, so a failed removal above shows up here as a path that already exists.
    std::filesystem::create_symlink(target, link, ec);
    if (ec) {
        std::fprintf(stderr, "drive-sim: cannot make the link %s: %s\n", link.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

// Gives every station its drive with the table of its model kind, telling on stderr where each table
// came from. False when a named table file cannot be read.
bool fillBank(drivesim::DriveBank& bank, const drivesim::DriveSimOptions& options) {
    // Tables by model kind, so stations of one kind share a single load and its fallback message
    // is printed once. With stations 1:3, 2:3 and 3:0 the loader runs twice.
    std::map<int, drivesim::ServedTable> tables;
    for (const auto& served : options.stations) {
        auto known = tables.find(served.modelKind);
        if (known == tables.end()) {
            std::optional<drivesim::ServedTable> table =
                drivesim::servedTable(served.modelKind, options.table);
            // Without a named file the loader ends in a built-in table, so an empty result can
            // only mean the file given with --table.
            if (!table) {
                std::fprintf(stderr, "drive-sim: cannot read the table file %s\n", options.table.c_str());
                return false;
            }
            // Both fallbacks serve the built-in table; an empty path tells that no file was found,
            // a filled one that the file could not be read.
            if (table->builtin && table->file.empty()) {
                std::fprintf(stderr,
                             "drive-sim: model kind %d has no table file, serving the built-in table\n",
                             served.modelKind);
            } else if (table->builtin) {
                std::fprintf(stderr,
                             "drive-sim: cannot read %s, serving the built-in table of model kind %d\n",
                             table->file.c_str(), served.modelKind);
            }
            known = tables.emplace(served.modelKind, std::move(*table)).first;
        }
        const drivesim::ServedTable& table = known->second;
        drivesim::SimulatedDrive drive(served.modelKind, table.table);
        drive.tuning().setStepTime(std::chrono::milliseconds(options.tuningStepMs));
        drive.tuning().setFailAtStep(options.tuningFail);
        bank.addDrive(served.station, std::move(drive));
        std::fprintf(stderr, "drive-sim: station %d, model kind %d, %zu codes from %s\n", served.station,
                     served.modelKind, table.table.size(),
                     table.builtin ? "the built-in table" : table.file.c_str());
    }
    return true;
}

void describe(const drivesim::DriveSimOptions& options, const rtu::LineSettings& line) {
    std::fprintf(stderr, "drive-sim: %d baud, 8%c%d%s\n", line.baud, line.parity, line.stopBits,
                 options.pace ? ", paced" : "");
}

// The bank is filled and set up completely before the line is opened, so no request can meet a
// half-configured drive. fillBank comes first because withDrive throws for a station without a
// drive; the option parser has already checked that each station named here is served.
int serve(const drivesim::DriveSimOptions& options) {
    drivesim::DriveBank bank;
    if (!fillBank(bank, options)) {
        return 1;
    }
    for (const auto& run : options.runs) {
        bank.withDrive(run.station, [&run](drivesim::SimulatedDrive& drive) {
            // The sign picks the direction and the model gets the magnitude: -20 becomes Reverse
            // at 20, and 0 becomes Stop at 0.
            drive.runModel().setCommand(run.hz > 0   ? drivesim::RunModel::Command::Forward
                                        : run.hz < 0 ? drivesim::RunModel::Command::Reverse
                                                     : drivesim::RunModel::Command::Stop,
                                        std::abs(run.hz));
        });
    }
    for (const auto& inputs : options.inputs) {
        bank.withDrive(inputs.station, [&inputs](drivesim::SimulatedDrive& drive) {
            drive.runModel().setInputs(static_cast<std::uint16_t>(inputs.bits));
        });
    }
    for (const int station : options.busy) {
        bank.withDrive(station, [](drivesim::SimulatedDrive& drive) { drive.setBusy(true); });
    }
    for (const auto& slow : options.slow) {
        drivesim::FaultRule rule;
        rule.station = slow.station;
        rule.kind = drivesim::FaultKind::LateAnswer;
        rule.delay = std::chrono::milliseconds(slow.ms);
        bank.addFault(rule);
    }
    for (const int station : options.silent) {
        drivesim::FaultRule rule;
        rule.station = station;
        rule.kind = drivesim::FaultKind::NoAnswer;
        bank.addFault(rule);
    }
    // Has to come before the trips below: seeding ends by clearing the current alarms, which would
    // wipe out a trip made earlier.
    for (const auto& history : options.histories) {
        bank.withDrive(history.station, [&history](drivesim::SimulatedDrive& drive) {
            drivesim::seedAlarmHistory(drive, history.codes);
        });
    }
    for (const auto& alarm : options.alarms) {
        bank.withDrive(alarm.station, [&alarm](drivesim::SimulatedDrive& drive) {
            drive.linkCommands().trip(drive, static_cast<std::uint16_t>(alarm.code));
        });
    }
    const rtu::StopPipe stop;
    catchStopSignals(stop);

    rtu::ModbusPort port;
    rtu::PseudoTerminal pty;
    rtu::LineSettings line{options.device, options.baud, options.parity, options.stopBits};
    int fd = -1;
    if (!options.device.empty()) {
        if (const int error = port.open(line); error != 0) {
            std::fprintf(stderr, "drive-sim: cannot open %s: %s\n", options.device.c_str(),
                         std::strerror(error));
            return 1;
        }
        fd = port.fd();
        // From here on the printed path, the framing and the timing follow the settings the port
        // reports.
        line = port.settings();
    } else {
        if (const int error = pty.open(); error != 0) {
            std::fprintf(stderr, "drive-sim: cannot create a pseudo-terminal: %s\n", std::strerror(error));
            return 1;
        }
        fd = pty.masterFd();
        line.device = pty.slavePath();
        // Replaces the framing options for a pseudo-terminal. A character still takes 11 bits, as
        // with the default 8E1: 1 start, 8 data and 2 stop bits. The baud rate stays as given and
        // still sets the timing.
        line.parity = 'N';
        line.stopBits = 2;
        if (!options.link.empty() && !makeLink(options.link, line.device)) {
            return 1;
        }
    }
    // The path goes to stdout and the messages around it to stderr, so a calling program can read
    // it alone. The flush matters when stdout is a pipe, where the line would otherwise wait in
    // the buffer. A requested link already exists by now.
    std::printf("%s\n", line.device.c_str());
    std::fflush(stdout);
    describe(options, line);

    drivesim::RtuServer server(bank, fd, rtu::LineTiming::of(line.baud, line.parity, line.stopBits),
                               options.pace);
    const bool stopped = server.run(stop.fd());
    // A link is only present with a pseudo-terminal, since the parser refuses it together with
    // --device. It goes away whether the run was stopped or the line was lost.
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

// Exit status 0 stands for help or a requested stop, 1 for a failure while setting up or serving,
// and 2 for a bad command line.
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
