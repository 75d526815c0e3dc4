/*
 * Builds the list of selectable drives from the connection file and translates between rows, list
 * positions and stations. listedRows decides which rows appear, and both the combo and the
 * position lookups go through it, so they agree as long as the filter, the types and the file are
 * the same. The file is read again on each public call except the constructor, and entryText
 * relies on such a read having just been made. Rows count from 1, list positions from 0.
 */
#include "trace/scope/invselect.h"

#include "ids/stringids.h"
#include "platform/fixedtext.h"
#include "trace/scope/scopesettings.h"
#include "ui/controls/connectionlist.h"

#include <algorithm>

namespace drovane {

CInvSelect::CInvSelect(TraceMessages messages) : messages_(std::move(messages)) {
    // The smaller of the two counts keeps the loop inside the array; entries beyond the known
    // types stay 0, which counts as disabled.
    const int types = std::min<int>(scopeTypeCount(), static_cast<int>(bScopeEnabled.size()));
    for (int type = 0; type < types; ++type) {
        bScopeEnabled[static_cast<std::size_t>(type)] = isScopeTypeEnabled(type) ? 1 : 0;
    }
}

bool CInvSelect::typeEnabled(int type) const {
    // The range test comes first because the type comes from the caller's table and may lie
    // outside the array; such a type counts as disabled.
    return type >= 0 && type < static_cast<int>(bScopeEnabled.size()) &&
           bScopeEnabled[static_cast<std::size_t>(type)] != 0;
}

std::vector<int> CInvSelect::listedRows(bool filter, const RowTypeTable& types) {
    std::vector<int> rows;
    // A failed read gives an empty list, which the callers treat like a file without usable rows.
    if (table_.readData(nullptr) != 0) {
        return rows;
    }
    for (int row = 1; row <= kTraceConnectionRows; ++row) {
        stConnectedSet info{};
        if (table_.getInformation(row, &info) != 0 || info.nEnable == 0 || info.nStation == 0) {
            continue;
        }
        if (filter && !typeEnabled(types[static_cast<std::size_t>(row - 1)])) {
            continue;
        }
        rows.push_back(row);
    }
    return rows;
}

void CInvSelect::FillCombo(ComboItems& combo, bool filter, const RowTypeTable& types) {
    combo.clear();
    const std::vector<int> rows = listedRows(filter, types);
    for (const int row : rows) {
        combo.texts.push_back(entryText(row));
        combo.keys.push_back(row);
    }
    // With nothing to list, nListIndex and nSelectedRow keep their earlier values.
    if (rows.empty()) {
        return;
    }
    combo.selected = 0;
    nListIndex = 0;
    nSelectedRow = table_.getConnectionNo();
    if (nSelectedRow == 0) {
        (void)table_.setConnectionNo(rows.front());
    }
}

int CInvSelect::OnSelChange(const ComboItems& combo) {
    if (combo.selected < 0 || combo.selected >= static_cast<int>(combo.texts.size())) {
        return 0;
    }
    // The row is recovered from the entry's text, not from combo.keys, so rowOfEntry has to
    // understand whatever connectionEntryText writes.
    const std::optional<int> row = rowOfEntry(combo.texts[static_cast<std::size_t>(combo.selected)]);
    stConnectedSet info{};
    // The table is read again so that the busy test uses the row's present station. Each failure
    // returns before nListIndex and nSelectedRow are touched.
    if (!row || table_.readData(nullptr) != 0 || table_.getInformation(*row, &info) != 0) {
        return 0;
    }
    // The chosen drive is the one that must not be busy.
    if (table_.IsProcessing(info.nStation) == 1) {
        messages_.show(kIdsDriveBusy);
        return 0;
    }
    nListIndex = combo.selected;
    nSelectedRow = *row;
    return *row;
}

std::string CInvSelect::GetStationText(int row) {
    return table_.readData(nullptr) == 0 ? entryText(row) : std::string();
}

std::string CInvSelect::entryText(int row) {
    stConnectedSet info{};
    // Only the station is tested, not nEnable, so GetStationText also gives a text for a disabled
    // row that has a station.
    if (table_.getInformation(row, &info) != 0 || info.nStation == 0) {
        return {};
    }
    return connectionEntryText(row, info.nStation, plat::bufferText(info.szName));
}

int CInvSelect::GetStationAddress(int row) {
    stConnectedSet info{};
    if (table_.readData(nullptr) != 0 || table_.getInformation(row, &info) != 0) {
        return 0;
    }
    return info.nStation;
}

int CInvSelect::ListPosFromStation(int row, bool filter, int* type, const RowTypeTable& types) {
    const std::vector<int> rows = listedRows(filter, types);
    // With rows 2, 5 and 7 listed, row 5 gives position 1 and row 3 gives -1. Finding the row in
    // the list also proves that row - 1 is a valid index into types; when it is not found, *type
    // is left alone.
    const auto it = std::find(rows.begin(), rows.end(), row);
    if (it == rows.end()) {
        return -1;
    }
    if (type != nullptr) {
        *type = types[static_cast<std::size_t>(row - 1)];
    }
    return static_cast<int>(it - rows.begin());
}

int CInvSelect::StationFromListPos(int position, bool filter, int* type, const RowTypeTable& types) {
    const std::vector<int> rows = listedRows(filter, types);
    // The reverse lookup: with rows 2, 5 and 7 listed, position 1 gives row 5, while -1 or 3 gives
    // 0 and leaves *type alone.
    if (position < 0 || position >= static_cast<int>(rows.size())) {
        return 0;
    }
    const int row = rows[static_cast<std::size_t>(position)];
    if (type != nullptr) {
        *type = types[static_cast<std::size_t>(row - 1)];
    }
    return row;
}

} // namespace drovane
