// The running program with two K4500 drives on a pseudo-terminal, Pump and Fan, for the tests of what a
// box about one drive leaves the user free to do with the other.
#pragma once

#include "drivesim/tablefile.h"
#include "linktest/drive_line.h"
#include "mainframefixture.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace apptest {

class TwoDrivesTest : public MainFrameTest {
protected:
    static constexpr int kPump = linktest::kLineStation;
    static constexpr int kFan = 6;
    static constexpr int kGroupH = 4;
    static constexpr int kGroupS = 7;

    // shipped: the program's files the test needs besides the K4500's table.
    explicit TwoDrivesTest(std::initializer_list<const char*> shipped) {
        program_.copyShipped("K4500.fpb");
        for (const char* name : shipped) {
            program_.copyShipped(name);
        }
        for (const int station : {kPump, kFan}) {
            auto table = drivesim::loadTableFile(3, program_ / "K4500.fpb");
            EXPECT_TRUE(table.has_value());
            line_.bank().addDrive(station, drivesim::SimulatedDrive(3, std::move(*table)));
        }
        line_.setTimeOut(linktest::kSilenceTimeOut);
    }

    // A word of the drive on the line's station, 0xDEAD when it cannot be read.
    std::uint16_t word(int group, int number) { return line_.word(group, number).value_or(0xDEAD); }

    linktest::DriveLine line_{linktest::Line::PseudoTerminal, program_};
};

} // namespace apptest
