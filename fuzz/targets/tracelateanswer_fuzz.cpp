// The trace library's drive calls on the real serial path: a drive on a pseudo-terminal answers a few
// requests one after the other, each in time, after the link's time-out, or cut short, and each answer
// different from the one before. A call takes only a whole answer that came in time: the whole frame at the
// head of the bytes that reached the line before it gave up (fuzz/traceanswers.h); an answer that came
// late or cut fails its call and leaves the outputs as they were, and no byte of an answer, late, cut or
// sent after a whole frame, is taken for the next request's, so no sample of a ring read is handed over
// twice.
//
// Input: byte 0 the request kind (with bit 7: the answer's byte count is made to agree with its length),
// byte 1 its size (words per sample, and for a recording read the samples asked for), byte 2 the timing of
// each call in two bits (0 in time, 1 late, 2 cut), then the answer PDU.
#include "fuzz/harness.h"
#include "fuzz/traceanswers.h"
#include "lumeqa/lumeqa.h"
#include "rtu/pseudoterminal.h"
#include "rtu/rtuframe.h"
#include "rtu/serialio.h"
#include "rtu/stoppipe.h"
#include "rtu/wireprotocol.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace {

using namespace fuzz::trace;

constexpr std::uint8_t kStation = 5;
constexpr std::chrono::milliseconds kTimeOut{LUMEQA_TIMEOUT_FLOOR_MS};
constexpr int kCalls = 3;

// How an answer reaches the line.
enum class Timing : std::uint8_t { InTime, Late, Cut };

// A drive on a pseudo-terminal: its thread takes each request frame off the line and answers it as the
// next action says. A late answer is written once the call has returned, failed for want of it, and before
// the link is asked for anything else; a cut answer is the first bytes of its frame and then nothing.
class LineDrive {
public:
    struct Action {
        Bytes frame;
        Timing timing = Timing::InTime;
        std::size_t cut = 0;
    };

    LineDrive() {
        fuzz::check(pty_.open() == 0, "a pseudo-terminal opens");
        thread_ = std::thread([this] { serve(); });
    }
    LineDrive(const LineDrive&) = delete;
    LineDrive& operator=(const LineDrive&) = delete;
    ~LineDrive() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        stop_.request();
        thread_.join();
    }

    [[nodiscard]] const std::string& path() const noexcept { return pty_.slavePath(); }

    void expect(Action action) {
        const std::lock_guard lock(mutex_);
        actions_.push_back(std::move(action));
        callReturned_ = false;
        written_.reset();
    }

    // Whether the answer to the action given last was on the line by then.
    [[nodiscard]] bool wroteBy(std::chrono::steady_clock::time_point when) {
        const std::lock_guard lock(mutex_);
        return written_ && *written_ <= when;
    }

    // The call has returned: a late answer may come now. Then waits until every action given has been
    // carried out; one the link never asked for is dropped.
    void settle() {
        std::unique_lock lock(mutex_);
        callReturned_ = true;
        changed_.notify_all();
        if (!changed_.wait_for(lock, std::chrono::seconds(10), [this] { return actions_.empty(); })) {
            actions_.clear();
        }
    }

private:
    void serve() {
        const rtu::LengthRule rule = [](std::span<const std::uint8_t> head) {
            return rtu::wire::requestFrameLength(head);
        };
        for (;;) {
            const rtu::FrameRead request = rtu::readFrame(pty_.masterFd(), rule, {.stopFd = stop_.fd()});
            if (request.outcome == rtu::ReadOutcome::Stopped || request.outcome == rtu::ReadOutcome::Lost) {
                return;
            }
            Action action;
            {
                const std::lock_guard lock(mutex_);
                if (actions_.empty()) {
                    continue;
                }
                action = actions_.front();
            }
            answer(action);
            {
                const std::lock_guard lock(mutex_);
                if (!actions_.empty()) {
                    actions_.pop_front();
                }
            }
            changed_.notify_all();
        }
    }

    void answer(const Action& action) {
        std::span<const std::uint8_t> bytes = action.frame;
        switch (action.timing) {
        case Timing::InTime:
            break;
        case Timing::Late: {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return callReturned_ || stopping_; });
            if (stopping_) {
                return;
            }
            break;
        }
        case Timing::Cut:
            bytes = bytes.first(std::min(action.cut, bytes.size()));
            break;
        }
        (void)rtu::writeAll(pty_.masterFd(), bytes);
        const std::lock_guard lock(mutex_);
        written_ = std::chrono::steady_clock::now();
    }

    rtu::PseudoTerminal pty_;
    rtu::StopPipe stop_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Action> actions_;
    bool callReturned_ = false;
    std::optional<std::chrono::steady_clock::time_point> written_;
    bool stopping_ = false;
    std::thread thread_;
};

std::unique_ptr<LineDrive> drive;
int handle = -1;

void prepare(const testsupport::ProgramFolder& folder) {
    drive = std::make_unique<LineDrive>();
    folder.write("LUMEQA.INI", "[COM7]\r\nDevice=" + drive->path() + "\r\n");
    OncOpenBlock block{};
    std::strcpy(block.szPort, "COM7");
    std::strcpy(block.szBaud, "38400");
    std::strcpy(block.szTimeOut, std::to_string(kTimeOut.count()).c_str());
    block.nStation = kStation;
    fuzz::check(Onc_Net_Open_General(&block) == LUMEQA_OK, "the pseudo-terminal's link opens");
    handle = block.nHandle;
}

// A few calls over the pseudo-terminal, each answered in its own time with an answer of its own: the last
// byte counts up from call to call, so that an answer taken by the wrong call shows. Each call is judged by
// the bytes of its answer that reach the line while it waits.
void overLine(Request kind, std::uint8_t size, std::uint8_t timings, Bytes answer) {
    answer.resize(std::min(answer.size(), rtu::wire::kMaxFrame - 3));
    for (int i = 0; i < kCalls; ++i) {
        Bytes pdu = answer;
        if (i > 0 && !pdu.empty()) {
            pdu.back() = static_cast<std::uint8_t>(pdu.back() + i);
        }
        LineDrive::Action action;
        if (!pdu.empty()) {
            action.frame = rtu::buildFrame(kStation, pdu);
        }
        action.timing = static_cast<Timing>((timings >> (2 * i)) % 3);
        action.cut = action.frame.empty() ? 0 : (timings + i) % action.frame.size();
        Given g{.overLine = true, .station = kStation};
        switch (action.timing) {
        case Timing::InTime:
            g.answer = action.frame;
            break;
        case Timing::Late:
            break;
        case Timing::Cut:
            g.answer.assign(action.frame.begin(),
                            action.frame.begin() + static_cast<std::ptrdiff_t>(action.cut));
            break;
        }
        // A drive held up past the call's time-out (a busy machine) may answer too late for it.
        const auto start = std::chrono::steady_clock::now();
        g.mayHaveComeLate = [start] { return !drive->wroteBy(start + kTimeOut); };
        drive->expect(std::move(action));
        callAndCheck(handle, kind, size, g);
        drive->settle();
    }
}

void run(std::string_view input) {
    if (input.size() < 3) {
        return;
    }
    const auto head = static_cast<std::uint8_t>(input[0]);
    const auto kind = static_cast<Request>((head & 0x7F) % static_cast<int>(Request::Count));
    Bytes answer(input.begin() + 3, input.end());
    if ((head & 0x80) != 0 && answer.size() >= 2) {
        answer[1] = static_cast<std::uint8_t>(answer.size() - 2);
    }
    overLine(kind, static_cast<std::uint8_t>(input[1]), static_cast<std::uint8_t>(input[2]),
             std::move(answer));
}

// Each kind's whole answer: in time, late, then in time again; and cut, then in time twice. Then answers
// whose bytes on the line hold a whole status frame and more after it: the frame is the answer and the
// bytes after it are dropped, not taken for the next call's.
void writeSeeds(const std::filesystem::path& seeds) {
    const std::vector<std::string> answers = answerSeeds();
    int n = 0;
    for (std::size_t k = 0; k < answers.size(); k += 2) {
        for (const std::uint8_t timings : {0b00'01'00, 0b00'00'10}) {
            std::string s = answers[k];
            s.insert(s.begin() + 2, static_cast<char>(timings));
            fuzz::saveSeed(seeds, "line" + std::to_string(++n), s);
        }
    }
    // Every call's bytes begin with a whole frame, followed by a byte that counts up.
    const Bytes status{rtu::wire::kTraceStatus, 9, 0, 3, 0, 10, 1, 0, 40, 0, 0};
    const Bytes frame = rtu::buildFrame(kStation, status);
    std::string s{static_cast<char>(Request::Status), 0, 0b00'01'00};
    s.append(frame.begin() + 1, frame.end());
    s.push_back(0);
    fuzz::saveSeed(seeds, "frame-then-more", s);
    // The third call's bytes begin with a whole frame: its PDU's byte count is one short of its data, and
    // the data's last byte, counted up by 2, makes with the CRC of the whole a frame of the count's length.
    fuzz::saveSeed(seeds, "shorter-frame-inside",
                   std::string("\x02\x00\x04\x46\x09\xe1\x00\x03\x00\x0a\x01\x00\x28\x02\x00", 15));
}

} // namespace

const fuzz::Target fuzz::kTarget{prepare, run, writeSeeds};
