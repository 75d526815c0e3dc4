// The trace library's decoding of a drive's trace answers (fuzz/traceanswers.h): the simulated drive of
// station 256 answers any bytes to each trace request.
//
// Input: byte 0 the request kind (with bit 7: the answer's byte count is made to agree with its length),
// byte 1 its size (words per sample, and for a recording read the samples asked for), then the answer PDU.
#include "fuzz/givenanswer.h"
#include "fuzz/harness.h"
#include "fuzz/traceanswers.h"
#include "lumeqa/lumeqa.h"
#include "lumeqa/simulator.h"

#include <cstdint>
#include <cstring>

namespace {

using namespace fuzz::trace;

int handle = -1;

void prepare(const testsupport::ProgramFolder&) {
    OncOpenBlock block{};
    std::strcpy(block.szTimeOut, "100");
    block.nStation = LUMEQA_SIMULATOR_STATION;
    fuzz::check(Onc_Net_Open_General(&block) == LUMEQA_OK, "the simulator's link opens");
    handle = block.nHandle;
}

void run(std::string_view input) {
    if (input.size() < 2) {
        return;
    }
    const auto head = static_cast<std::uint8_t>(input[0]);
    const auto kind = static_cast<Request>((head & 0x7F) % static_cast<int>(Request::Count));
    Bytes answer(input.begin() + 2, input.end());
    if ((head & 0x80) != 0 && answer.size() >= 2) {
        answer[1] = static_cast<std::uint8_t>(answer.size() - 2);
    }
    fuzz::answerEveryRequest(answer);
    callAndCheck(handle, kind, static_cast<std::uint8_t>(input[1]), Given{.answer = answer});
}

void writeSeeds(const std::filesystem::path& seeds) {
    int n = 0;
    for (const std::string& s : answerSeeds()) {
        fuzz::saveSeed(seeds, "answer" + std::to_string(++n), s);
    }
}

} // namespace

const fuzz::Target fuzz::kTarget{prepare, run, writeSeeds};
