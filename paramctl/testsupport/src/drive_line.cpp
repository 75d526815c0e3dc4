/*
 * Sets up one drive for a link test and lets the test inspect and alter it. Every constructor ends
 * in start(), which writes the link settings and puts a fresh drive either into the simulator's
 * bank or into the line's own bank behind a pseudo-terminal. The accessors then reach the drive
 * through bank() and station(), so a test reads the same for both lines.
 */
#include "linktest/drive_line.h"

#include "drivesim/builtintables.h"
#include "drivesim/codedef.h"
#include "lumeqa/lumeqa.h"
#include "lumeqa/simulator.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace linktest {

namespace {

constexpr int kModelKind = 3;

drivesim::SimulatedDrive freshDrive() {
    return drivesim::SimulatedDrive(kModelKind, drivesim::builtinTable(kModelKind));
}

// Both parts are narrowed to eight bits, so they must lie in 0 to 255: a group of 256 would
// address group 0.
std::uint16_t reg(int group, int number) {
    return drivesim::registerOf(static_cast<std::uint8_t>(group), static_cast<std::uint8_t>(number));
}

} // namespace

std::string linkSettings(std::chrono::milliseconds timeOut) {
    return "Link settings\r\n0,COM7,38400,2," + std::to_string(timeOut.count()) + "ms,0,0,0,0,0,0\r\n";
}

DriveLine::DriveLine(Line line) : DriveLine(line, std::make_unique<testsupport::ProgramFolder>()) {}

DriveLine::DriveLine(Line line, const testsupport::TempFolder& programFolder)
    : line_(line), folder_(programFolder) {
    start();
}

// ownFolder_ is declared before folder_ and so is initialised first; in the other order folder_
// would be bound through a null pointer.
DriveLine::DriveLine(Line line, std::unique_ptr<testsupport::ProgramFolder> ownFolder)
    : line_(line), ownFolder_(std::move(ownFolder)), folder_(*ownFolder_) {
    start();
}

void DriveLine::start() {
    folder_.write("KORV.SET", linkSettings());
    if (line_ == Line::Simulator) {
        lumeqa::simulatorBank().clearFaults();
        lumeqa::simulatorBank().addDrive(LUMEQA_SIMULATOR_STATION, freshDrive());
        // The bank may have counted requests before this line: with 40 then and 43 now, requests()
        // gives 3.
        simulatorRequestsBefore_ = lumeqa::simulatorBank().requestCount();
        return;
    }
    lineBank_.addDrive(kLineStation, freshDrive());
    sim_ = std::make_unique<drivesimtest::PtyDriveSim>(lineBank_);
    // Written last because the device path comes from sim_; the section name must match the port
    // in KORV.SET.
    folder_.write("LUMEQA.INI", "[COM7]\r\nDevice=" + sim_->path() + "\r\n");
}

DriveLine::~DriveLine() {
    if (line_ == Line::Simulator) {
        lumeqa::simulatorBank().clearFaults();
    }
}

drivesim::DriveBank& DriveLine::bank() {
    return line_ == Line::Simulator ? lumeqa::simulatorBank() : lineBank_;
}

std::optional<std::uint16_t> DriveLine::word(int group, int number) {
    return bank().withDrive(station(),
                            [&](drivesim::SimulatedDrive& d) { return d.word(reg(group, number)); });
}

void DriveLine::setWord(int group, int number, std::uint16_t value) {
    const bool stored = bank().withDrive(
        station(), [&](drivesim::SimulatedDrive& d) { return d.setWord(reg(group, number), value); });
    if (!stored) {
        throw std::out_of_range("the drive has no such code");
    }
}

void DriveLine::removeCode(int group, int number) {
    bank().withDrive(station(), [&](drivesim::SimulatedDrive& d) {
        const auto codes = d.table().codes();
        std::vector<drivesim::CodeDef> kept;
        // Filters by register address into a separate list, which then replaces the whole table;
        // removing an absent code changes nothing.
        std::copy_if(codes.begin(), codes.end(), std::back_inserter(kept),
                     [&](const drivesim::CodeDef& c) { return c.address() != reg(group, number); });
        d.loadTable(drivesim::CodeTable(std::move(kept)));
    });
}

void DriveLine::addFault(drivesim::FaultKind kind, rtu::wire::Exception exception) {
    drivesim::FaultRule rule;
    rule.station = station();
    rule.kind = kind;
    rule.exception = exception;
    bank().addFault(rule);
}

std::size_t DriveLine::requests() {
    return bank().requestCount() - simulatorRequestsBefore_;
}

void DriveLine::setTimeOut(std::chrono::milliseconds timeOut) {
    folder_.write("KORV.SET", linkSettings(timeOut));
}

} // namespace linktest
