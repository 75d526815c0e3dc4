// How the bulk read groups codes into exchanges, as a table of sets and the runs they give.
#include "transfer/read_runs.h"
#include "transfer_line.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace kestrom::transfer {
// Has to live in the namespace of Run, where GoogleTest finds it by argument-dependent lookup;
// otherwise a failure prints raw bytes.
inline void PrintTo(const Run& r, std::ostream* os) {
    *os << "{" << r.first << ", " << r.count << "}";
}
} // namespace kestrom::transfer

namespace {

using kestrom::transfer::Run;
using transfertest::code;

constexpr int kF = 0, kE = 1;

// A code of the table below: its wire group code and number, and whether it is in use.
struct Entry {
    int group;
    int number;
    bool used = true;
};

std::vector<Entry> consecutive(int group, int first, int count) {
    std::vector<Entry> entries;
    for (int n = first; n < first + count; ++n) {
        entries.push_back({group, n});
    }
    return entries;
}

// The order of the operands is the order of the records in the set, which the expected positions
// count on.
std::vector<Entry> operator+(std::vector<Entry> a, const std::vector<Entry>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Expected runs are pairs of first position and count, with positions counted from 0 in the set
// and not taken from code numbers. In GapInNumbers the second run starts with number 10 but at
// position 4, hence {4, 2}.
struct RunCase {
    const char* name;
    int modelKind;
    std::vector<Entry> entries;
    std::vector<Run> expected;
};

class ReadRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(ReadRuns, FormsTheExchangesOfTheRead) {
    const RunCase& c = GetParam();
    auto set = transfertest::newSet();
    set->nModelKind = c.modelKind;
    set->nFuncCount = static_cast<int>(c.entries.size());
    for (std::size_t i = 0; i < c.entries.size(); ++i) {
        const Entry& e = c.entries[i];
        // The name begins with F whatever the group, so a split at a group change can come from
        // the group code alone.
        set->stFunc[i] = code("F" + std::to_string(e.number), e.group, e.number);
        set->stFunc[i].wDispFlags = e.used ? 1 : 0;
    }
    EXPECT_EQ(kestrom::transfer::readRuns(*set), c.expected);
}

std::vector<Entry> withUnused(std::vector<Entry> entries, std::size_t at) {
    entries[at].used = false;
    return entries;
}

// A run holds at most 17 codes for model kind 0 and 40 for kind 3 here: 20 codes give 17 + 3 and
// 45 give 40 + 5. In the group change case the numbers go on from 7 to 8, so nothing but the group
// ends the first run.
const RunCase kRunCases[] = {
    {"TwentyCodesKind0", 0, consecutive(kF, 0, 20), {{0, 17}, {17, 3}}},
    {"FortyFiveCodesOtherKind", 3, consecutive(kF, 0, 45), {{0, 40}, {40, 5}}},
    {"ExactlyTheLimit", 0, consecutive(kF, 0, 17), {{0, 17}}},
    {"GroupChangeEndsARunOfOne", 0, consecutive(kF, 7, 1) + consecutive(kE, 8, 3), {{0, 1}, {1, 3}}},
    {"GapInNumbers", 0, consecutive(kF, 0, 4) + consecutive(kF, 10, 2), {{0, 4}, {4, 2}}},
    {"UnusedCodeSplitsARun", 0, withUnused(consecutive(kF, 0, 6), 2), {{0, 2}, {3, 3}}},
    {"UnusedFirstAndLast", 0, withUnused(withUnused(consecutive(kF, 0, 5), 0), 4), {{1, 3}}},
    {"EmptySet", 0, {}, {}},
};

INSTANTIATE_TEST_SUITE_P(Table, ReadRuns, ::testing::ValuesIn(kRunCases),
                         [](const ::testing::TestParamInfo<RunCase>& param) { return param.param.name; });

} // namespace
