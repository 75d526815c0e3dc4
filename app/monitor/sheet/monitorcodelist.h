// MonitorCodeList: codes a page asks of a drive in monitor requests of a few codes each, and the words
// they answered at the same positions. The I/O, data and system pages each build their list and read it
// through their own gate.
#pragma once

#include "drive/getinverterdata.h"
#include "ids/functioncodes.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <vector>

namespace drovane {

enum class BlockReadOutcome {
    Read,
    Failed,     // a block failed
    ShortBlock, // a block answered fewer items than asked
    Stopped,
};

template <std::size_t Capacity>
class MonitorCodeList {
public:
    void clear() noexcept { count_ = 0; }
    // The position of the code added; -1 when the list is full.
    int add(WireCode code) {
        if (count_ >= static_cast<int>(Capacity)) {
            return -1;
        }
        numbers_[static_cast<std::size_t>(count_)] = code.number;
        groups_[static_cast<std::size_t>(count_)] = code.group;
        return count_++;
    }
    // The position of code when the list has it, else -1.
    [[nodiscard]] int find(WireCode code) const {
        for (int i = 0; i < count_; ++i) {
            if (numbers_[static_cast<std::size_t>(i)] == code.number &&
                groups_[static_cast<std::size_t>(i)] == code.group) {
                return i;
            }
        }
        return -1;
    }
    [[nodiscard]] int size() const noexcept { return count_; }
    [[nodiscard]] std::vector<WireCode> codes() const {
        std::vector<WireCode> list;
        for (int i = 0; i < count_; ++i) {
            list.push_back({numbers_[static_cast<std::size_t>(i)], groups_[static_cast<std::size_t>(i)]});
        }
        return list;
    }
    [[nodiscard]] std::uint16_t value(int position) const {
        return values_.at(static_cast<std::size_t>(position));
    }
    // Values answered before the read ended (all of them after a whole read).
    [[nodiscard]] int replyCount() const noexcept { return replyCount_; }

    // Reads the list in blocks of at most block codes from position 0, each through gate; the first block
    // that fails or answers short ends the read. A stop is looked at between blocks.
    BlockReadOutcome read(CGetInverterData& gate, int station, int block, std::stop_token stop) {
        values_.fill(0);
        replyCount_ = 0;
        for (int first = 0; first < count_; first += block) {
            if (stop.stop_requested()) {
                return BlockReadOutcome::Stopped;
            }
            const int items = std::min(block, count_ - first);
            const auto at = static_cast<std::size_t>(first);
            int returned = 0;
            if (gate.ReadMonitorFunctions(station & 0xFFFF, items, &numbers_[at], &groups_[at], &returned,
                                          &status_, &values_[at], &firstWords_[at]) != 0) {
                return BlockReadOutcome::Failed;
            }
            if (returned != items) {
                return BlockReadOutcome::ShortBlock;
            }
            replyCount_ = first + returned;
        }
        return BlockReadOutcome::Read;
    }

private:
    int count_ = 0;
    std::array<std::uint8_t, Capacity> numbers_{};
    std::array<std::uint8_t, Capacity> groups_{};
    std::array<std::uint16_t, Capacity> values_{};
    std::array<std::uint16_t, Capacity> firstWords_{}; // kept, not shown
    int replyCount_ = 0;
    short status_ = 0;
};

} // namespace drovane
