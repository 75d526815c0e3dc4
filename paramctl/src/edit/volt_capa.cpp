// Limits and defaults of a voltage class and capacity from the capacity table file.
#include "edit/capacity_file.h"
#include "kestrom/edit.h"
#include "kestrom/result.h"
#include "query/func_lookup.h"

#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using kestrom::edit::CapacityBlock;
using kestrom::edit::CapacityLine;

struct Change {
    SPrdFnc_Data* rec;
    const CapacityLine* line;
    double value; // the default of the capacity
};

// The limits a line gives a code at default d: percent of d for the mark "%", else the line's own.
std::pair<double, double> limitsOf(const CapacityLine& line, double d) noexcept {
    if (line.unitMark == "%") {
        return {std::trunc(d * line.lower / 100.0), std::trunc(d * line.upper / 100.0)};
    }
    return {line.lower, line.upper};
}

// What the block's lines change in the set; nullopt when a line that applies has no default for the
// capacity, or holds a field that is no number, or a default outside the limits it gives (nothing is
// changed then: the default would become the code's value and reach the drive).
std::optional<std::vector<Change>> plannedChanges(SPrdPara_Data& set, const CapacityBlock& block, int mode,
                                                  int capacity) {
    std::vector<Change> changes;
    for (const CapacityLine& line : block.lines) {
        const int index = kestrom::findFunc(set, line.name);
        if (index < 0 || (line.unitMark == "V" && mode == 0)) {
            continue;
        }
        if (capacity >= static_cast<int>(line.defaults.size()) || !line.numbers) {
            return std::nullopt;
        }
        const double d = line.defaults[static_cast<std::size_t>(capacity)];
        const auto [low, high] = limitsOf(line, d);
        if (!(d >= low && d <= high)) {
            return std::nullopt;
        }
        changes.push_back({&kestrom::record(set, index), &line, d});
    }
    return changes;
}

void applyChange(const Change& c, bool keepCurrent) {
    SPrdFnc_Data& rec = *c.rec;
    const double d = c.value;
    std::tie(rec.dMin, rec.dMax) = limitsOf(*c.line, d);
    rec.dDefault = d;
    if (!keepCurrent) {
        rec.dValue = d;
        rec.dPrevValue = d;
        rec.dRefValue = d;
    }
}

} // namespace

KESTROM_API short srvPrd_Para_ChangeVoltCapa(SPrdPara_Data* set, int mode, int voltageClass, int capacity,
                                             int keepCurrent) {
    if (set == nullptr || voltageClass < 0) {
        return SRVPRD_ERR_GENERAL;
    }
    const auto file = kestrom::edit::CapacityFile::readForModelKind(set->nModelKind);
    if (!file) {
        return SRVPRD_ERR_FILE;
    }
    const CapacityBlock* block = file->block(voltageClass);
    if (block == nullptr || block->lines.empty() || capacity < 0 || capacity < block->lowest ||
        capacity > block->highest) {
        return SRVPRD_ERR_GENERAL;
    }
    const auto changes = plannedChanges(*set, *block, mode, capacity);
    if (!changes) {
        return SRVPRD_ERR_GENERAL;
    }
    for (const Change& c : *changes) {
        applyChange(c, keepCurrent != 0);
    }
    return SRVPRD_OK;
}
