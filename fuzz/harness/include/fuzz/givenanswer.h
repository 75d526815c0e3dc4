// For targets whose input is an answer the simulated drive of station 256 gives: byte 0 the request kind,
// byte 1 its size, then the answer's bytes.
#pragma once

#include "drivesim/drivebank.h"
#include "drivesim/faultrule.h"
#include "lumeqa/lumeqa.h"
#include "lumeqa/simulator.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace fuzz {

// The simulated drive answers its next request, and every one after, with answer.
inline void answerEveryRequest(const std::vector<std::uint8_t>& answer) {
    drivesim::FaultRule given;
    given.station = LUMEQA_SIMULATOR_STATION;
    given.kind = drivesim::FaultKind::GivenAnswer;
    given.answer = answer;
    drivesim::DriveBank& bank = lumeqa::simulatorBank();
    bank.clearFaults();
    bank.addFault(given);
}

// A seed: the kind and size bytes, then the answer.
template <typename Kind>
std::string answerSeed(Kind kind, std::uint8_t size, std::initializer_list<std::uint8_t> answer) {
    std::string s{static_cast<char>(kind), static_cast<char>(size)};
    for (const std::uint8_t b : answer) {
        s.push_back(static_cast<char>(b));
    }
    return s;
}

} // namespace fuzz
