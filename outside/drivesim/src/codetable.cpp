/*
 * Keeps function-code definitions sorted by register with one entry per register, which find
 * relies on for its binary search.
 */
#include "drivesim/codetable.h"

#include <algorithm>

namespace drivesim {

CodeTable::CodeTable(std::vector<CodeDef> codes) {
    // The sort has to be stable: it keeps equal registers in the order given, and that order
    // decides which definition survives.
    std::stable_sort(codes.begin(), codes.end(),
                     [](const CodeDef& a, const CodeDef& b) { return a.address() < b.address(); });
    // Of equal registers the later definition wins: keep the last of each run.
    for (auto& code : codes) {
        if (!codes_.empty() && codes_.back().address() == code.address()) {
            codes_.back() = std::move(code);
        } else {
            codes_.push_back(std::move(code));
        }
    }
}

// The pointer refers into the table itself; nullptr means no code has this register.
const CodeDef* CodeTable::find(std::uint16_t reg) const noexcept {
    const auto it = std::lower_bound(codes_.begin(), codes_.end(), reg,
                                     [](const CodeDef& code, std::uint16_t r) { return code.address() < r; });
    return it != codes_.end() && it->address() == reg ? &*it : nullptr;
}

} // namespace drivesim
