// A drive that answers after the link's deadline, on the serial line: every call opens a link of its
// own, so the next call comes at once on a new link, and the late answer must never pass for its.
#include "kestrom/link.h"
#include "linktest/drive_line.h"
#include "lumeqa/lumeqa.h"

#include <array>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

using linktest::DriveLine;
using linktest::Line;
using namespace std::chrono_literals;

constexpr int kF = 0;

// What a call gave: its result and the words it read.
struct Outcome {
    short result = -1;
    std::vector<unsigned> words;

    friend bool operator==(const Outcome&, const Outcome&) = default;
};

void PrintTo(const Outcome& o, std::ostream* os) {
    *os << "result " << o.result << ", words";
    for (const unsigned w : o.words) {
        *os << ' ' << w;
    }
}

Outcome oneWordRead(int station, int number) {
    short value = -1;
    short status = -1;
    const short result = srvPrd_Para_OneFuncComRd(station, number, kF, &value, &status);
    return {result, {static_cast<unsigned short>(value)}};
}

Outcome runRead(int station, int number) {
    std::array<unsigned short, 2> words{};
    const short result = srvPrd_Para_FuncComRd(station, number, kF, 2, words.data(), nullptr);
    return {result, {words.begin(), words.end()}};
}

Outcome monitorRead(int station, int number) {
    const std::array<unsigned char, 2> numbers{static_cast<unsigned char>(number),
                                               static_cast<unsigned char>(number + 1)};
    const std::array<unsigned char, 2> groups{kF, kF};
    std::array<unsigned short, 2> values{};
    std::array<unsigned short, 2> states{};
    const short result = srvPrd_Para_MonFuncComRd(station, 2, numbers.data(), groups.data(), nullptr, nullptr,
                                                  values.data(), states.data());
    return {result, {values.begin(), values.end()}};
}

Outcome runWrite(int station, unsigned short word) {
    short status = -1;
    const short result = srvPrd_Para_FuncComWt(station, 10, kF, 1, &word, &status);
    return {result, {static_cast<unsigned short>(status)}};
}

class LateAnswer : public ::testing::Test {
protected:
    LateAnswer() {
        line.setTimeOut(linktest::kShortTimeOut);
        for (int n = 7; n <= 10; ++n) {
            line.setWord(kF, n, static_cast<std::uint16_t>(1000 * n + n));
        }
    }

    // The drive's next answer comes 50 ms after the link's time-out of 100 ms.
    void answerNextLate() {
        drivesim::FaultRule late;
        late.station = line.station();
        late.kind = drivesim::FaultKind::LateAnswer;
        late.delay = 150ms;
        late.times = 1;
        line.bank().addFault(late);
    }

    // Only the late call is about the time-out: the call after it may take its time on a loaded machine, and
    // still gets nothing if it went to a drive that is not listening.
    void nextCallsWaitLong() { line.setTimeOut(linktest::kLongTimeOut); }

    DriveLine line{Line::PseudoTerminal};
};

TEST_F(LateAnswer, IsNeverTakenByTheNextCall) {
    struct Case {
        const char* what;
        std::function<Outcome(int)> late;
        std::function<Outcome(int)> next;
        Outcome expected;
    };
    const Case cases[] = {
        {"one-word read",
         [](int s) { return oneWordRead(s, 7); },
         [](int s) { return oneWordRead(s, 8); },
         {0, {8008}}},
        {"run read",
         [](int s) { return runRead(s, 7); },
         [](int s) { return runRead(s, 9); },
         {0, {9009, 10010}}},
        {"monitor read",
         [](int s) { return monitorRead(s, 7); },
         [](int s) { return monitorRead(s, 9); },
         {0, {9009, 10010}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answerNextLate();
        EXPECT_EQ(c.late(line.station()).result, LUMEQA_ERR_TIMEOUT);
        nextCallsWaitLong();
        EXPECT_EQ(c.next(line.station()), c.expected);
        line.setTimeOut(linktest::kShortTimeOut);
    }
}

TEST_F(LateAnswer, BusyDriveGetsTheNextWriteOnlyOnceItListensAgain) {
    // The drive takes the first word, and hears nothing while it is busy with its late answer.
    answerNextLate();
    EXPECT_EQ(runWrite(line.station(), 100).result, LUMEQA_ERR_TIMEOUT);
    nextCallsWaitLong();
    EXPECT_EQ(runWrite(line.station(), 200), (Outcome{0, {0}}));
    EXPECT_EQ(line.word(kF, 10), 200);
}

TEST_F(LateAnswer, ACallLongAfterAFailureIsMadeAsUsual) {
    // The owed drain has long passed: a user who tries again after a pause gets an answer, not a failure.
    answerNextLate();
    EXPECT_EQ(oneWordRead(line.station(), 7).result, LUMEQA_ERR_TIMEOUT);
    std::this_thread::sleep_for(1500ms);
    nextCallsWaitLong();
    EXPECT_EQ(oneWordRead(line.station(), 8), (Outcome{0, {8008}}));
}

} // namespace
