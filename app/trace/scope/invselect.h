// CInvSelect: the station picker of the trace. It lists the usable rows of the connection file ("No. 1[  S]
// name"), optionally only those whose inverter type has the oscilloscope enabled, and maps between a
// row, its list position and its station. A plain object on the user-interface thread; the combo it fills
// is a list without widgets that the window shows.
#pragma once

#include "kestrom/connectedset.h"
#include "trace/acquisition/tracemessages.h"
#include "trace/scope/scopetypes.h"
#include "trace/settings/tracesettings.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace drovane {

// Inverter type of each connection row (index row - 1), as the trace view keeps it.
using RowTypeTable = std::array<std::int16_t, kTraceConnectionRows>;

class CInvSelect {
public:
    // Reads which inverter types have the oscilloscope enabled ([Oscilloscope] of TevraINV.ini).
    explicit CInvSelect(TraceMessages messages = {});

    // Empties combo and lists rows 1..32 that are enabled and have a station (with filter, only those
    // whose type in types is enabled); selects the first entry. nSelectedRow becomes the connection
    // file's selected row, or, when none is selected there, the first listed row is made the selected
    // connection and nSelectedRow stays 0.
    void FillCombo(ComboItems& combo, bool filter, const RowTypeTable& types);
    // The row of the chosen entry, or 0 (the old choice kept) when its row cannot be read or the drive of
    // the chosen row is busy (message 10807).
    int OnSelChange(const ComboItems& combo);
    // The entry text of a row with a station; empty for any other row.
    [[nodiscard]] std::string GetStationText(int row);
    // The row's station, 0 when the row cannot be read.
    [[nodiscard]] int GetStationAddress(int row);
    // The row's position in the list FillCombo builds with the same filter, and its type; -1 when the row
    // is not listed.
    [[nodiscard]] int ListPosFromStation(int row, bool filter, int* type, const RowTypeTable& types);
    // The row at a list position and its type; 0 when there is none.
    [[nodiscard]] int StationFromListPos(int position, bool filter, int* type, const RowTypeTable& types);

    std::array<std::int32_t, 10> bScopeEnabled{};
    int nListIndex = -1;
    int nSelectedRow = 0;

private:
    // Re-reads the connection file and gives the listed rows in order.
    [[nodiscard]] std::vector<int> listedRows(bool filter, const RowTypeTable& types);
    [[nodiscard]] bool typeEnabled(int type) const;
    // The entry text of a row of the table as last read.
    [[nodiscard]] std::string entryText(int row);

    TraceMessages messages_;
    CConnectedSetData table_;
};

} // namespace drovane
