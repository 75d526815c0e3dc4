/*
 * Builds the monitor's columns one connection row after another. runMultiMonitorPass turns the
 * items into a single plan, then ReadStation checks each row, reads the planned codes in batches
 * through the gate and formats the words into cells. The rows share one plan and one map of run
 * status settings. A stop is looked for before each row and before each batch, so a batch already
 * under way is finished first.
 */
#include "monitor/multi/multimonitorpass.h"

#include "kestrom/connectedset.h"
#include "platform/text.h"

#include <algorithm>
#include <array>
#include <map>
#include <span>

namespace drovane {

namespace {

constexpr int kBatch = 10;

// The cells of a drive that is not read: its name and station text; the other rows emptied unless they
// keep their text.
std::vector<std::optional<std::string>> unreadCells(CConnectedSetData& table, const stConnectedSet& info,
                                                    const std::vector<MultiMonitorItem>& items,
                                                    const StationPlan& plan, bool keepable) {
    std::vector<std::optional<std::string>> cells(plan.rows.size());
    for (std::size_t r = 0; r < plan.rows.size(); ++r) {
        const int item = plan.rows[r];
        if (item == 0) {
            cells[r] = std::string(plat::bufferText(info.szName));
        } else if (item == 1) {
            // Zeroed first, so a call that writes nothing leaves an empty text and not stale
            // bytes.
            std::array<char, 8> text{};
            (void)table.getStringOfIDNumber(info.nStation, text.data());
            cells[r] = std::string(plat::bufferText(std::span<const char>(text)));
        } else if (!keepable || (items[static_cast<std::size_t>(item)].mode & multimode::kKeep) == 0) {
            // Rows with kKeep stay nullopt here, which leaves the text on screen alone; an empty
            // string would wipe it.
            cells[r] = std::string();
        }
    }
    return cells;
}

} // namespace

StationColumn ReadStation(CConnectedSetData& table, int row, const std::vector<MultiMonitorItem>& items,
                          const StationPlan& plan, CGetInverterData& gate, RunStatusByKind& runStatus,
                          std::stop_token stop) {
    StationColumn column;
    column.row = row;
    stConnectedSet info{};
    // The fields of info are looked at only after getInformation has returned 0. A cleared column
    // keeps station 0 and gets an empty string in every cell, kKeep rows included.
    if (table.getInformation(row, &info) != 0 || info.nEnable == 0 || info.nStation < 1 ||
        info.nStation > 256) {
        column.cleared = true;
        column.cells.assign(plan.rows.size(), std::string());
        return column;
    }
    column.station = info.nStation;
    // Set before any read, so each early return below already carries the name, the station text
    // and the emptied cells.
    column.cells = unreadCells(table, info, items, plan, true);
    // With no codes to read, a present drive counts as connected although read stays NotRead; a
    // drive in another state is not connected.
    if (plan.codes.empty() || info.nState != SRVPRD_ROW_PRESENT) {
        column.connected = info.nState == SRVPRD_ROW_PRESENT;
        return column;
    }
    const int count = static_cast<int>(plan.codes.size());
    std::vector<unsigned char> numbers(plan.codes.size());
    std::vector<unsigned char> groups(plan.codes.size());
    for (std::size_t i = 0; i < plan.codes.size(); ++i) {
        numbers[i] = plan.codes[i].number;
        groups[i] = plan.codes[i].group;
    }
    std::vector<unsigned short> words(plan.codes.size());
    std::vector<unsigned short> firstWords(plan.codes.size());
    // Asks for at most kBatch codes at a time: 23 codes go out as 10, 10 and 3. If the last of
    // these fails, first is 20 and failedBatch becomes 2.
    for (int first = 0; first < count; first += kBatch) {
        if (stop.stop_requested()) {
            // Words of earlier batches are dropped: a column is formatted only from a complete
            // set, and connected stays false.
            column.read = StationRead::NotRead;
            return column;
        }
        const int n = std::min(kBatch, count - first);
        const auto at = static_cast<std::size_t>(first);
        int returned = 0;
        short status = 0;
        if (gate.ReadMonitorFunctions(info.nStation & 0xFFFF, n, &numbers[at], &groups[at], &returned,
                                      &status, &words[at], &firstWords[at]) != 0) {
            column.read = StationRead::Failed;
            column.failedBatch = first / kBatch;
            return column;
        }
        if (returned != n) {
            column.read = StationRead::Short;
            return column;
        }
    }
    column.read = StationRead::Read;
    column.connected = true;
    // A code the plan does not hold has a negative position and gives no word, so it never indexes
    // the vector.
    const auto wordAt = [&words](int position) {
        return position >= 0 ? std::optional<std::uint16_t>(words[static_cast<std::size_t>(position)])
                             : std::nullopt;
    };
    const AuxWords aux{wordAt(plan.q50), wordAt(plan.u97), wordAt(plan.n03), wordAt(plan.m16),
                       wordAt(plan.u98)};
    std::array<short, SRVPRD_CONNECTION_ROWS> kinds{};
    table.getInvType(kinds.data());
    // Rows count from 1 and the array from 0, so row 32 uses element 31.
    const int kind = kinds[static_cast<std::size_t>(row - 1)];
    column.cells = unreadCells(table, info, items, plan, true);
    for (std::size_t r = 0; r < plan.rows.size(); ++r) {
        const int position = plan.codeOf[r];
        if (position < 0) {
            continue;
        }
        const MultiMonitorItem& item = items[static_cast<std::size_t>(plan.rows[r])];
        // Loads the tests only for an item that needs them, and once per kind, since later rows
        // find the kind in the shared map.
        if ((item.mode & multimode::kRunStatus) != 0 && !runStatus.contains(kind)) {
            runStatus.emplace(kind, runStatusSettings(kind));
        }
        static const TrialRunSettings kNone{};
        const auto tests = runStatus.find(kind);
        if (auto text = FormatValue(item, words[static_cast<std::size_t>(position)], aux,
                                    tests != runStatus.end() ? tests->second : kNone)) {
            // FormatValue giving no text resets the cell to nullopt, so the old text stays;
            // without the reset the empty string from unreadCells would wipe it.
            column.cells[r] = std::move(*text);
        } else {
            column.cells[r].reset();
        }
    }
    return column;
}

MultiMonitorPassResult runMultiMonitorPass(CConnectedSetData& table,
                                           const std::vector<MultiMonitorItem>& items, CGetInverterData& gate,
                                           std::stop_token stop) {
    MultiMonitorPassResult pass;
    const StationPlan plan = planStation(items);
    RunStatusByKind runStatus;
    for (int row = 1; row <= SRVPRD_CONNECTION_ROWS; ++row) {
        // A stop that falls inside a row leaves that row's column in the result, and this check
        // then ends the pass before the next one. A stopped pass therefore holds fewer columns
        // than there are rows.
        if (stop.stop_requested()) {
            pass.stopped = true;
            break;
        }
        pass.columns.push_back(ReadStation(table, row, items, plan, gate, runStatus, stop));
    }
    return pass;
}

} // namespace drovane
