/*
 * Finds the next connection row worth probing and turns the outcome of a probe into a row state.
 * Each scan returns the row at which the following one starts, so repeated scans go round the
 * table one usable row at a time.
 */
#include "connection/connectionpoll.h"

#include "kestrom/connectedset.h"

#include <algorithm>
#include <memory>

namespace drovane {

PollScan scanConnectionRows(CConnectedSetData& table, int startRow) {
    PollScan scan;
    scan.fileRead = true;
    for (int i = std::max(startRow, 0); i < kConnectionRowCount; ++i) {
        stConnectedSet row{};
        // Row numbers start at 1 here. A row that cannot be fetched is passed over without being
        // marked unusable.
        if (table.getInformation(i + 1, &row) != 0) {
            continue;
        }
        if (row.nEnable == 1 && row.nStation > 0) {
            scan.found = i;
            scan.station = row.nStation;
            // Index 30 gives 31, and index 31 gives 0.
            scan.nextRow = i + 1 < kConnectionRowCount ? i + 1 : 0;
            return scan;
        }
        scan.unusable[static_cast<std::size_t>(i)] = true;
    }
    scan.nextRow = 0;
    return scan;
}

PollScan scanConnectionFile(int startRow) {
    const auto table = std::make_unique<CConnectedSetData>();
    if (table->readData(nullptr) != 0) {
        // fileRead stays false, which tells this apart from a scan that found no usable row.
        PollScan none;
        none.nextRow = startRow;
        return none;
    }
    return scanConnectionRows(*table, startRow);
}

int entryStateOfProbe(int probeResult, std::uint8_t status) noexcept {
    if (probeResult == 0) {
        return (status & kStatusBusyBit) != 0 ? kEntryBusy : kEntryAnswered;
    }
    return probeResult == 1 ? kEntryUnchecked : kEntryNoAnswer;
}

} // namespace drovane
