/*
 * Cuts the table into read runs in one pass, looking one record ahead to decide where each run
 * ends. The runs hold positions, not records, so they fit the set only while its table stays as it
 * was.
 */
#include "transfer/read_runs.h"

#include "transfer/set_transfer.h"

namespace kestrom::transfer {

namespace {

constexpr int kRunLimitKind0 = 17;
constexpr int kRunLimitOther = 40;

[[nodiscard]] bool follows(const SPrdFnc_Data& rec, const SPrdFnc_Data& next) noexcept {
    return next.nGroupCode == rec.nGroupCode && next.nNumber == rec.nNumber + 1;
}

} // namespace

int readRunLimit(const SPrdPara_Data& set) noexcept {
    return set.nModelKind == 0 ? kRunLimitKind0 : kRunLimitOther;
}

std::vector<Run> readRuns(const SPrdPara_Data& set) {
    const int count = funcCount(set);
    const int limit = readRunLimit(set);
    std::vector<Run> runs;
    Run run;
    const auto send = [&] {
        if (run.count > 0) {
            runs.push_back(run);
        }
        run = {};
    };
    for (int i = 0; i < count; ++i) {
        const SPrdFnc_Data& rec = set.stFunc[i];
        if (!inUse(rec)) {
            send();
            continue;
        }
        if (run.count == 0) {
            run.first = i;
        }
        ++run.count;
        // The test for the last record comes first, so the look ahead stays inside the table. For
        // model kind 0, 20 consecutive codes give runs of 17 and 3.
        if (i + 1 == count || run.count == limit || !follows(rec, set.stFunc[i + 1])) {
            send();
        }
    }
    send();
    return runs;
}

} // namespace kestrom::transfer
