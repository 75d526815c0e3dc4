// What every list of connection rows shares: the entry text of a row, the row read back from an entry,
// the connection file of the connection target, and which entry a list selects.
#pragma once

#include "settings/filenames.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CConnectedSetData;

namespace drovane {

// The connection file of a connection target in the connection folder, and the rows it holds.
struct ConnectionFile {
    std::string path;
    int rows = 0;
};
[[nodiscard]] ConnectionFile connectionFileFor(int connectTarget);

// Reads the connection file of the target into table. The table's result: 0 on success.
[[nodiscard]] int readConnectionFile(CConnectedSetData& table, int connectTarget);
// Writes table to the connection file of the target. The table's result: 0 on success.
[[nodiscard]] int writeConnectionFile(CConnectedSetData& table, int connectTarget);

// "No.%2d[%3s] %s": the row, the station's text ("S" for the simulated drive) and the row's name.
[[nodiscard]] std::string connectionEntryText(int row, int station, std::string_view name);

// The row of an entry: the number after its "No."; nullopt for any other text.
[[nodiscard]] std::optional<int> rowOfEntry(std::string_view text);

struct ConnectionEntry {
    int row = 0;
    std::string text;
};

// The entries of a list and its selection.
struct ConnectionList {
    std::vector<ConnectionEntry> entries;
    int selectedIndex = -1; // -1: none
    int selectedRow = 0;    // 0: none
};

// The usable rows 1..rows of table (enabled, with a station), in row order, and the entry of the
// table's selected row. When no entry is that row, nothing is selected and the row is 0, so that no
// command acts on a drive the list does not show.
[[nodiscard]] ConnectionList listConnections(CConnectedSetData& table, int rows);

} // namespace drovane
