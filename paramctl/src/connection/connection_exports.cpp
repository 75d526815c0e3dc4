// The flat functions by which transfers find a connection row's station in the connection file.
#include "kestrom/connectedset.h"
#include "kestrom/link.h"
#include "lumeqa/lumeqa.h"
#include "platform/text.h"

#include <string>

namespace {

// This and kBadRow have the values that the transfer functions list as SRVPRD_ERR_FILE and
// SRVPRD_ERR_KIND.
constexpr short kFileUnreadable = -3;
constexpr short kBadRow = -5;
constexpr int kSingleRowSelection = 2;
constexpr int kUncountedStation = 999;

// The connection file of the link library's selection type.
std::string connectionFile(CConnectedSetData& table) {
    char folder[SRVPRD_PATH_SIZE];
    (void)table.getPath(folder);
    // Only the low byte of the selection type decides, so 0x0102 selects REZ.CON just as 2 does.
    const bool single = (GetConnectSelType() & 0xFF) == kSingleRowSelection;
    return std::string(plat::bufferText(folder)).append(single ? "REZ.CON" : "KORV.CST");
}

// Folds both failures of readData, -1 and -3, into false; callers report either as
// kFileUnreadable.
bool readConnectionFile(CConnectedSetData& table) {
    std::string path = connectionFile(table);
    return table.readData(path.data()) == 0;
}

} // namespace

// Reads the file anew into a table of its own on each call, so no table is shared between calls.
// Each output may be null, and none is written on failure. A row without a station is no error: it
// succeeds with station 0. rows receives the size of the table, not the number of rows in use.
KESTROM_API short srvPrd_AmpData_Rd(short row, int probe, int* rows, int* station, char* name, int* state) {
    CConnectedSetData table;
    if (!readConnectionFile(table)) {
        return kFileUnreadable;
    }
    stConnectedSet r{};
    if (table.getInformation(row, &r) != 0) {
        return kBadRow;
    }
    if (probe == 1) {
        (void)table.readStateFromAmp();
    }
    if (rows != nullptr) {
        *rows = table.getConnectionNum();
    }
    if (station != nullptr) {
        *station = r.nStation;
    }
    if (name != nullptr) {
        plat::copyBounded(std::span<char>(name, SRVPRD_CONNECTION_NAME_SIZE), plat::bufferText(r.szName));
    }
    if (state != nullptr) {
        *state = r.nState;
    }
    return 0;
}

// Gives the row selected in the file's header, 0 when none is selected; row stays as it was on
// failure.
KESTROM_API short srvPrd_Amp_Rd(short* row) {
    CConnectedSetData table;
    if (!readConnectionFile(table)) {
        return kFileUnreadable;
    }
    if (row != nullptr) {
        *row = static_cast<short>(table.getConnectionNo());
    }
    return 0;
}

// Reads the file twice, once for the selected row and once for its station. With no row selected,
// row 0 reaches srvPrd_AmpData_Rd and the result is kBadRow.
KESTROM_API short srvPrd_TargetAmpKyoku_Rd(int* station) {
    short row = 0;
    const short r = srvPrd_Amp_Rd(&row);
    if (r != 0) {
        return r;
    }
    return srvPrd_AmpData_Rd(row, 0, nullptr, station, nullptr, nullptr);
}

KESTROM_API short srvPrd_Open_SysCondition_Rd_Close(int /*unused*/) {
    int station = 0;
    const short found = srvPrd_TargetAmpKyoku_Rd(&station);
    if (found != 0) {
        return found;
    }
    // A null handle closes a link that opened at once.
    return srvPrd_Onc_Net_Open(static_cast<short>(station), nullptr);
}

// Asks srvPrd_AmpData_Rd for each row in turn, which reads the connection file again every time.
// When no row is counted, count receives 0 and the other outputs keep what they held.
KESTROM_API short srvPrd_Yukou_AmpData_Rd(int* count, int* row, int* station, char* name, int* state) {
    int found = 0;
    short last = 0;
    for (short r = 1; r <= SRVPRD_CONNECTION_ROWS; ++r) {
        int s = 0;
        int st = 0;
        char n[SRVPRD_CONNECTION_NAME_SIZE] = {};
        last = srvPrd_AmpData_Rd(r, 0, nullptr, &s, n, &st);
        if (last != 0 || s == kUncountedStation) {
            continue;
        }
        // True for the first counted row alone, so the outputs describe the lowest such row while
        // the count goes on through the rest.
        if (found++ == 0) {
            if (row != nullptr) {
                *row = r;
            }
            if (station != nullptr) {
                *station = s;
            }
            if (name != nullptr) {
                plat::copyBounded(std::span<char>(name, SRVPRD_CONNECTION_NAME_SIZE), plat::bufferText(n));
            }
            if (state != nullptr) {
                *state = st;
            }
        }
    }
    if (count != nullptr) {
        *count = found;
    }
    return last;
}
