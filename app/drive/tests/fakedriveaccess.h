// A scripted drive in place of Kestrom's transfers: words by (group, number), a code it lacks answers
// with inverter status 4; results forced for the next exchanges or for every link open; exchanges held
// inside the drive until the test lets them go; and a count of exchanges running at once, so that a
// test sees two transfers overlap. It notes the station of every exchange; made for one station, it
// leaves the others unanswered, as a line without a drive there would.
#pragma once

#include "drive/driveaccess.h"
#include "kestrom/link.h"
#include "kestrom/result.h"
#include "lumeqa/lumeqa.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace monitortest {

class FakeDriveAccess final : public drovane::DriveAccess {
public:
    static constexpr std::uint16_t kStatusAbsent = 0x4000; // inverter status 4

    // The drive of station, or of every station (0).
    explicit FakeDriveAccess(int station = 0) : station_(station) {}

    void setWord(int group, int number, std::uint16_t word) {
        const std::lock_guard lock(lock_);
        words_[{group, number}] = word;
    }
    void removeCode(int group, int number) {
        const std::lock_guard lock(lock_);
        words_.erase({group, number});
    }
    // The next exchange fails with result (after its outputs are cleared).
    void failNext(short result) {
        const std::lock_guard lock(lock_);
        forced_.push_back(result);
    }
    // The next monitor read answers one item fewer than asked.
    void shortNextMonitor() {
        const std::lock_guard lock(lock_);
        shortNext_ = true;
    }
    // The item counts of the monitor reads so far.
    [[nodiscard]] std::vector<int> monitorBlocks() const {
        const std::lock_guard lock(lock_);
        return blocks_;
    }
    // Every link open fails with result (0: opens).
    void failOpens(short result) {
        const std::lock_guard lock(lock_);
        openResult_ = result;
    }

    // Exchanges from now on stay inside the drive until release().
    void hold() {
        const std::lock_guard lock(lock_);
        held_ = true;
    }
    void release() {
        {
            const std::lock_guard lock(lock_);
            held_ = false;
        }
        changed_.notify_all();
    }
    // Waits until count exchanges have begun; false after a minute.
    bool waitEntered(int count) {
        std::unique_lock lock(lock_);
        return changed_.wait_for(lock, std::chrono::minutes(1), [&] { return entered_ >= count; });
    }

    // The station of each exchange so far, in order.
    [[nodiscard]] std::vector<int> stations() const {
        const std::lock_guard lock(lock_);
        return stations_;
    }
    [[nodiscard]] int exchanges() const {
        const std::lock_guard lock(lock_);
        return entered_;
    }
    // Exchanges that have ended.
    [[nodiscard]] int finished() const {
        const std::lock_guard lock(lock_);
        return finished_;
    }
    [[nodiscard]] int maxOverlap() const {
        const std::lock_guard lock(lock_);
        return maxActive_;
    }
    [[nodiscard]] int opens() const {
        const std::lock_guard lock(lock_);
        return opens_;
    }
    [[nodiscard]] int closes() const {
        const std::lock_guard lock(lock_);
        return closes_;
    }
    // The word last written to (group, number), or -1.
    [[nodiscard]] int written(int group, int number) const {
        const std::lock_guard lock(lock_);
        const auto found = writes_.find({group, number});
        return found != writes_.end() ? found->second : -1;
    }

    short readOne(int station, int number, int group, short* value, short* status) override {
        clear(value, status);
        return exchange(station, [&](std::unique_lock<std::mutex>&) {
            const auto found = words_.find({group, number});
            if (found == words_.end()) {
                set(status, static_cast<short>(kStatusAbsent));
                return SRVPRD_ERR_ABSENT;
            }
            set(value, static_cast<short>(found->second));
            return short{0};
        });
    }

    short readMonitor(int station, int n, const unsigned char* numbers, const unsigned char* groups,
                      int* count, short* status, unsigned short* values, unsigned short* states) override {
        if (n < 0 || n > SRVPRD_MAX_MONITOR_ITEMS ||
            (n > 0 && (numbers == nullptr || groups == nullptr || values == nullptr || states == nullptr))) {
            return SRVPRD_ERR_GENERAL;
        }
        clear(count, status);
        std::fill_n(values, n, 0);
        std::fill_n(states, n, 0);
        return exchange(station, [&](std::unique_lock<std::mutex>&) {
            for (int i = 0; i < n; ++i) {
                const auto found = words_.find({groups[i], numbers[i]});
                if (found != words_.end()) {
                    values[i] = found->second;
                    states[i] = LUMEQA_ITEM_VALID;
                }
            }
            blocks_.push_back(n);
            set(count, std::exchange(shortNext_, false) ? n - 1 : n);
            return short{0};
        });
    }

    short writeOne(int station, const SPrdFnc_Data& record, short* status) override {
        set(status, 0);
        return exchange(station, [&](std::unique_lock<std::mutex>&) {
            if (!words_.contains({record.nGroupCode, record.nNumber})) {
                set(status, static_cast<short>(kStatusAbsent));
                return SRVPRD_ERR_ABSENT;
            }
            writes_[{record.nGroupCode, record.nNumber}] = static_cast<int>(record.dValue);
            return short{0};
        });
    }

    short openLink(short /*station*/, int* link) override {
        const std::lock_guard lock(lock_);
        ++opens_;
        *link = openResult_ == 0 ? opens_ : -1;
        return openResult_;
    }

    short primitiveAccess(int /*link*/, int station, int access, int op, int unit, int count, int number,
                          int group, int, int, int writeBytes, const void* writeData, int responseBytes,
                          void* response) override {
        if (access != LUMEQA_ACCESS_FUNCTION_CODE || op != LUMEQA_OP_WRITE || unit != LUMEQA_UNIT_WORD ||
            count != 1 || writeBytes < 2 || writeData == nullptr || responseBytes < 2 ||
            response == nullptr) {
            return LUMEQA_ERR_ARGUMENT;
        }
        std::memset(response, 0, 2);
        return exchange(station, [&](std::unique_lock<std::mutex>&) {
            auto* bytes = static_cast<unsigned char*>(response);
            if (!words_.contains({group, number})) {
                bytes[1] = kStatusAbsent >> 8;
                return short{0};
            }
            std::uint16_t word = 0;
            std::memcpy(&word, writeData, sizeof word);
            writes_[{group, number}] = word;
            return short{0};
        });
    }

    short closeLink(int /*link*/) override {
        const std::lock_guard lock(lock_);
        ++closes_;
        return 0;
    }

private:
    template <class A, class B>
    static void clear(A* a, B* b) {
        set(a, A{});
        set(b, B{});
    }
    template <class T, class V>
    static void set(T* out, V value) {
        if (out != nullptr) {
            *out = static_cast<T>(value);
        }
    }

    template <class Body>
    short exchange(int station, Body&& body) {
        std::unique_lock lock(lock_);
        stations_.push_back(station);
        ++entered_;
        maxActive_ = std::max(maxActive_, ++active_);
        changed_.notify_all();
        changed_.wait(lock, [this] { return !held_; });
        short result = 0;
        if (station_ != 0 && station != station_) {
            result = LUMEQA_ERR_TIMEOUT;
        } else if (!forced_.empty()) {
            result = forced_.front();
            forced_.pop_front();
        } else {
            result = body(lock);
        }
        --active_;
        ++finished_;
        return result;
    }

    const int station_;
    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::vector<int> stations_;
    std::map<std::pair<int, int>, std::uint16_t> words_;
    std::map<std::pair<int, int>, int> writes_;
    std::deque<short> forced_;
    bool shortNext_ = false;
    std::vector<int> blocks_;
    short openResult_ = 0;
    bool held_ = false;
    int entered_ = 0;
    int active_ = 0;
    int maxActive_ = 0;
    int finished_ = 0;
    int opens_ = 0;
    int closes_ = 0;
};

} // namespace monitortest
