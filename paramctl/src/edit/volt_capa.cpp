// Limits and defaults of a voltage class and capacity from the capacity table file.
#include "edit/capacity_file.h"
#include "kestrom/edit.h"
#include "kestrom/result.h"
#include "query/func_lookup.h"

#include <cmath>
#include <vector>

namespace {

using kestrom::edit::CapacityBlock;
using kestrom::edit::CapacityLine;

struct Change {
    SPrdFnc_Data* rec;
    const CapacityLine* line;
    double value; // the default of the capacity
};

// What the block's lines change in the set; nullopt when a line that applies has no default for the
// capacity (nothing is changed then).
std::optional<std::vector<Change>> plannedChanges(SPrdPara_Data& set, const CapacityBlock& block, int mode,
                                                  int capacity) {
    std::vector<Change> changes;
    for (const CapacityLine& line : block.lines) {
        const int index = kestrom::findFunc(set, line.name);
        if (index < 0 || (line.unitMark == "V" && mode == 0)) {
            continue;
        }
        if (capacity >= static_cast<int>(line.defaults.size())) {
            return std::nullopt;
        }
        changes.push_back(
            {&kestrom::record(set, index), &line, line.defaults[static_cast<std::size_t>(capacity)]});
    }
    return changes;
}

void applyChange(const Change& c, bool keepCurrent) {
    SPrdFnc_Data& rec = *c.rec;
    const double d = c.value;
    if (c.line->unitMark == "%") {
        rec.dMin = std::trunc(d * c.line->lower / 100.0);
        rec.dMax = std::trunc(d * c.line->upper / 100.0);
    } else {
        rec.dMin = c.line->lower;
        rec.dMax = c.line->upper;
    }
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
