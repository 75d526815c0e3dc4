// How the bulk read groups a set's codes into exchanges.
#pragma once

#include "kestrom/paramset.h"

#include <vector>

namespace kestrom::transfer {

// Consecutive records read in one exchange: the codes in use first .. first + count - 1 (0-based
// record positions), of one wire group code with consecutive function numbers.
struct Run {
    int first = 0;
    int count = 0;

    friend bool operator==(const Run&, const Run&) = default;
};

// Codes a read run carries at most: 17, or 40 when the model kind is not 0.
[[nodiscard]] int readRunLimit(const SPrdPara_Data& set) noexcept;

// The runs of the codes in use in table order. A run ends at a code whose successor in the table has
// another wire group code or a number other than its own + 1, at the run limit, at the last record,
// and before a code not in use.
[[nodiscard]] std::vector<Run> readRuns(const SPrdPara_Data& set);

} // namespace kestrom::transfer
