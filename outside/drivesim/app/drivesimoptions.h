// The command line of the drive-sim program.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace drivesim {

struct ServedStation {
    int station = 0;
    int modelKind = 3;

    friend bool operator==(const ServedStation&, const ServedStation&) = default;
};

// What a station's keypad does from the start: run at hz (negative: reverse), or set X terminals.
struct StationRun {
    int station = 0;
    double hz = 0.0;
    friend bool operator==(const StationRun&, const StationRun&) = default;
};
struct StationInputs {
    int station = 0;
    unsigned bits = 0;
    friend bool operator==(const StationInputs&, const StationInputs&) = default;
};

// A station whose drive answers every request late by ms.
struct StationDelay {
    int station = 0;
    int ms = 0;
    friend bool operator==(const StationDelay&, const StationDelay&) = default;
};

// A station's drive tripped from the start with an alarm code.
struct StationAlarm {
    int station = 0;
    unsigned code = 0;
    friend bool operator==(const StationAlarm&, const StationAlarm&) = default;
};

// A station's drive started with earlier alarms, latest first.
struct StationHistory {
    int station = 0;
    std::vector<std::uint16_t> codes;
    friend bool operator==(const StationHistory&, const StationHistory&) = default;
};

struct DriveSimOptions {
    std::string device; // empty: serve on a pseudo-terminal of our own
    std::string link;   // with a pseudo-terminal: a symbolic link to its path
    std::string table;  // a table file for every station; empty: each model kind's own table file
    int baud = 38400;
    char parity = 'E';
    int stopBits = 1;
    bool pace = false;
    int tuningStepMs = 1000; // every station's auto-tuning step
    int tuningFail = 0;      // the step (1..5) at which every auto-tuning fails; 0 never
    std::vector<ServedStation> stations;
    std::vector<StationRun> runs;
    std::vector<StationInputs> inputs;
    std::vector<int> busy; // drives busy from the start
    std::vector<StationDelay> slow;
    std::vector<int> silent; // drives that take requests and answer none
    std::vector<StationAlarm> alarms;
    std::vector<StationHistory> histories;
};

struct ParsedOptions {
    std::optional<DriveSimOptions> options; // nullopt: see error, or help was asked for
    bool help = false;
    std::string error;
};

// args without the program name.
[[nodiscard]] ParsedOptions parseDriveSimOptions(std::span<const std::string_view> args);

[[nodiscard]] std::string_view driveSimUsage() noexcept;

} // namespace drivesim
