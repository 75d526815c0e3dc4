// The drives Kestrom's link is tested against, by Kestrom's own tests and by the program's: the link
// library's simulated drive (station 256) and a drive served on a pseudo-terminal at 38,400 baud (the
// real serial path). Both are a drive of model kind 3 with its built-in table, in a program folder whose
// KORV.SET and LUMEQA.INI lead to it: a folder of the line's own, or one the test already has.
#pragma once

#include "drivesim/drivebank.h"
#include "drivesimtest/ptydrivesim.h"
#include "testsupport/tempfolder.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace linktest {

inline constexpr int kLineStation = 5;

// The link time-outs of the tests. A drive on a pseudo-terminal answers within a few milliseconds, but a
// test process on a loaded machine can be kept off its cores for longer than the link's floor: a test
// whose subject is not a time-out waits long, so that a slow machine never reads as a silent drive. Only
// a test about a silent or late drive takes the floor, which keeps its waits short.
inline constexpr std::chrono::milliseconds kLongTimeOut{2000};
inline constexpr std::chrono::milliseconds kShortTimeOut{100};
// For a window's test where a drive goes silent beside drives that answer: the window tells the silence
// within a few ticks, and a loaded machine still never reads an answering drive as silent, which would
// open a box the test does not expect.
inline constexpr std::chrono::milliseconds kSilenceTimeOut{500};

// KORV.SET with port index 6 (COM7), 38,400 baud and a time-out.
[[nodiscard]] std::string linkSettings(std::chrono::milliseconds timeOut = kLongTimeOut);

// A connection file of 32 rows whose row 1, enabled and selected, names station (the others empty).
inline std::string connectionFileOf(int station) {
    std::string text = "INV:FLAG:CONNECTED SETTING:0001,1,0,0,0\r\nInverter connection list\r\n";
    text += "1,1," + std::to_string(station) + ",0,0,Drive,2\r\n";
    for (int row = 2; row <= 32; ++row) {
        text += std::to_string(row) + ",0,0,0,0,,0\r\n";
    }
    return text;
}

enum class Line { Simulator, PseudoTerminal };

inline void PrintTo(Line line, std::ostream* os) {
    *os << (line == Line::Simulator ? "Simulator" : "PseudoTerminal");
}

class DriveLine {
public:
    // The line in a program folder of its own.
    explicit DriveLine(Line line);
    // The line in programFolder, which must outlive it; KORV.SET and LUMEQA.INI are written there.
    DriveLine(Line line, const testsupport::TempFolder& programFolder);
    DriveLine(const DriveLine&) = delete;
    DriveLine& operator=(const DriveLine&) = delete;
    ~DriveLine();

    [[nodiscard]] int station() const noexcept { return line_ == Line::Simulator ? 256 : kLineStation; }
    [[nodiscard]] drivesim::DriveBank& bank();
    [[nodiscard]] const testsupport::TempFolder& folder() const noexcept { return folder_; }

    // The drive's word of a code (nullopt when it lacks the code), and setting one.
    [[nodiscard]] std::optional<std::uint16_t> word(int group, int number);
    void setWord(int group, int number, std::uint16_t value);
    // Removes a code from the drive.
    void removeCode(int group, int number);
    // Makes the drive answer every request to it with a fault.
    void addFault(drivesim::FaultKind kind,
                  rtu::wire::Exception exception = rtu::wire::Exception::DeviceFailure);
    // Requests the drive has taken.
    [[nodiscard]] std::size_t requests();
    // Rewrites KORV.SET with another time-out; every link opened afterwards takes it.
    void setTimeOut(std::chrono::milliseconds timeOut);

private:
    DriveLine(Line line, std::unique_ptr<testsupport::ProgramFolder> ownFolder);
    void start();

    Line line_;
    std::unique_ptr<testsupport::ProgramFolder> ownFolder_;
    const testsupport::TempFolder& folder_;
    drivesim::DriveBank lineBank_;
    std::unique_ptr<drivesimtest::PtyDriveSim> sim_;
    std::size_t simulatorRequestsBefore_ = 0;
};

} // namespace linktest
