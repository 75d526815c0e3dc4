/*
 * Does bare memory and file work with no parsing, using the benchmark library's barriers to keep
 * the optimiser from dropping it.
 */
#include "setfloor.h"

#include "platform/lineio.h"

#include <benchmark/benchmark.h>
#include <cstring>

namespace benchgoal {

void clearRecords(SPrdPara_Data& set) {
    std::memset(static_cast<void*>(set.stFunc), 0, sizeof set.stFunc);
    // Without this the memset's stores could be removed as never read.
    benchmark::ClobberMemory();
}

std::optional<std::size_t> splitLines(std::initializer_list<std::filesystem::path> files) {
    std::size_t lines = 0;
    for (const auto& file : files) {
        const auto bytes = plat::readFileBytes(file);
        if (!bytes) {
            // One unreadable file discards the count so far, while an empty list gives 0.
            return std::nullopt;
        }
        plat::LineReader reader(*bytes);
        while (auto line = reader.next()) {
            benchmark::DoNotOptimize(line->data());
            ++lines;
        }
    }
    return lines;
}

} // namespace benchgoal
