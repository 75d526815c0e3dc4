// What every list of connection rows shares: the entry text of a row, the row read back from an entry,
// the connection file of the connection target, and which entry a list selects.
#pragma once

#include "kestrom/connectedset.h"
#include "settings/filenames.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drovane {

// The connection file of a connection target in the connection folder, and the rows it holds.
struct ConnectionFile {
    std::string path;
    int rows = 0;
};
[[nodiscard]] ConnectionFile connectionFileFor(int connectTarget);

// Reads the connection file of the target into table. The table's result: 0 on success. A file that
// could not be read whole leaves no row in the table, so that no window offers a row it read in part.
[[nodiscard]] int readConnectionFile(CConnectedSetData& table, int connectTarget);
// The same for the connection file at path (null: the program folder's KORV.CST).
[[nodiscard]] int readConnectionFile(CConnectedSetData& table, char* path);
// The station row names in table; 0 for a row it does not hold.
[[nodiscard]] int stationOfRow(CConnectedSetData& table, int row);

// Writes the selected row of table to the connection file of the target as the file is now: every row
// stays as the file has it, so that no change another writer made since table was read is undone. A row
// that names another station in the file than in table is not selected (-1, the file as it is); a file
// that does not read as a connection file is replaced by table. The table's result: 0 on success.
[[nodiscard]] int writeConnectionFile(CConnectedSetData& table, int connectTarget);

// What the connection file said of each row when a window last read it. A window's probe and a Cancel
// change the states of its table, not the file, so a re-read tells by these whether the file has changed
// a row since.
struct ConnectionRowAsRead {
    int enable = 0;
    int station = 0;
    int state = 0;
    friend bool operator==(const ConnectionRowAsRead&, const ConnectionRowAsRead&) = default;
};
using ConnectionRowsAsRead = std::array<ConnectionRowAsRead, SRVPRD_CONNECTION_ROWS>;

// The rows of table as it was just read from its file.
[[nodiscard]] ConnectionRowsAsRead rowsAsRead(const CConnectedSetData& table);

// A window's re-read of its connection file.
struct ConnectionReread {
    int result = 0; // readData's: 0 on success
    // Rows the file now calls present that this window had found absent: they stay absent in the table
    // until the window has probed them again, so that no state nobody measured is read from.
    std::vector<int> unconfirmed;
};

// Reads the connection file at path (null: the program folder's KORV.CST) into table again, as
// readConnectionFile does. Rows, names, enable flags and the selected row come from the file; a row whose
// enable flag, station and state are those of lastRead keeps the state and model kind table gave it, so
// that a window's own probe or Cancel stays; a row the file changed takes the file's state, so that
// another window's probe or Cancel counts, except a row it turns present that table had absent (see
// unconfirmed). A changed row keeps the model kind table gave it while it names the same station: a kind
// a window measured stays until a probe measures another; a row naming another station is of kind 3.
// lastRead becomes what the table now holds of the file.
[[nodiscard]] ConnectionReread rereadConnectionFile(CConnectedSetData& table, ConnectionRowsAsRead& lastRead,
                                                    const char* path);
// The same for the connection file of the target.
[[nodiscard]] ConnectionReread rereadConnectionFile(CConnectedSetData& table, ConnectionRowsAsRead& lastRead,
                                                    int connectTarget);

// A window's own write of its findings to the connection file at path (null: the program folder's
// KORV.CST), or of the target. The file is read afresh and takes, of each row whose state table has
// changed since lastRead (the window's probe or Cancel), that state alone, and only while the row still
// names the same station; every other field and row and the selected row stay as the file has them, so
// that a rename or another writer's edit made meanwhile is not undone. Nothing is written when the file
// holds every finding already. lastRead becomes what the file now says of the rows written, so that the
// window's next re-read takes only another writer's change for a change. A file that does not read as a
// connection file is replaced by table, and lastRead becomes table's rows. The table's result: 0 on
// success.
[[nodiscard]] int writeConnectionFile(CConnectedSetData& table, ConnectionRowsAsRead& lastRead,
                                      const char* path);
[[nodiscard]] int writeConnectionFile(CConnectedSetData& table, ConnectionRowsAsRead& lastRead,
                                      int connectTarget);

// A row probed again, with what the probe found: a known model kind, or nullopt when it did not answer.
struct RowProbe {
    int row = 0;
    int station = 0;
    std::optional<int> kind;
};
// Takes the answers of a probe into table: a row that answered is present with its kind; one that did
// not stays absent. True when a row took an answer either way: the window writes its findings to the
// file, so that every window reads a drive found present again, and none reads one found silent.
[[nodiscard]] bool takeRowProbes(CConnectedSetData& table, const std::vector<RowProbe>& probes);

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
