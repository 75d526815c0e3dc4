/*
 * Moves connection rows between the file, a window's table and the texts of a list. Since several
 * windows may write one file, the versions with lastRead compare three states of each row: the
 * table's, the file's now, and the file's when last read. Where table and lastRead differ, the
 * window has a finding of its own; where file and lastRead differ, somebody else wrote. A window
 * therefore reads first, keeps the rowsAsRead result, and passes it to each later re-read and
 * write, which bring it up to date.
 */
#include "ui/controls/connectionlist.h"

#include "kestrom/connectedset.h"
#include "platform/text.h"
#include "settings/filenames.h"

#include <array>
#include <span>

namespace drovane {

namespace {

constexpr std::string_view kEntryPrefix = "No.";
constexpr int kConnectionFileRows = SRVPRD_CONNECTION_ROWS;
constexpr int kSingleConnectionRows = 1;

// Pads with blanks but never shortens, so a longer text widens its column.
std::string padLeft(std::string text, std::size_t width) {
    if (text.size() < width) {
        text.insert(0, width - text.size(), ' ');
    }
    return text;
}

// A file that could not be read whole may leave a row read in part: a station without its name or
// state. No row of it is offered, as none of a damaged file is.
void forgetRows(CConnectedSetData& table) {
    for (int i = 0; i < SRVPRD_CONNECTION_ROWS; ++i) {
        table.m_Row[i] = stConnectedSet{};
        // The kind goes back to what a new table holds, so that none outlives its row.
        table.m_nInvType[i] = CConnectedSetData().m_nInvType[i];
    }
    (void)table.setConnectionNo(0);
}

} // namespace

ConnectionFile connectionFileFor(int connectTarget) {
    std::array<char, SRVPRD_PATH_SIZE> folder{};
    CConnectedSetData paths;
    (void)paths.getPath(folder.data());
    const bool single = connectTarget == kSingleRowTarget;
    std::string path(plat::bufferText(std::span<const char>(folder)));
    // No separator is added between folder and file name here.
    path += single ? filename::kSingleConnection : filename::kConnections;
    return {std::move(path), single ? kSingleConnectionRows : kConnectionFileRows};
}

int readConnectionFile(CConnectedSetData& table, int connectTarget) {
    std::string path = connectionFileFor(connectTarget).path;
    return readConnectionFile(table, path.data());
}

int stationOfRow(CConnectedSetData& table, int row) {
    stConnectedSet info{};
    // A row that cannot be had and a row without a station both give 0, so callers cannot tell
    // them apart.
    return table.getInformation(row, &info) == 0 ? info.nStation : 0;
}

int readConnectionFile(CConnectedSetData& table, char* path) {
    const int result = table.readData(path);
    if (result != 0) {
        forgetRows(table);
    }
    return result;
}

int writeConnectionFile(CConnectedSetData& table, int connectTarget) {
    std::string path = connectionFileFor(connectTarget).path;
    CConnectedSetData file;
    if (file.readData(path.data()) != 0) {
        return table.writeData(path.data());
    }
    const int row = table.getConnectionNo();
    // If neither table has a station for the row, both sides are 0 and count as equal.
    if (stationOfRow(file, row) != stationOfRow(table, row)) {
        return -1; // the row names another drive since table was read
    }
    if (file.getConnectionNo() == row) {
        return 0;
    }
    return file.setConnectionNo(row) == 0 ? file.writeData(path.data()) : -1;
}

ConnectionRowsAsRead rowsAsRead(const CConnectedSetData& table) {
    ConnectionRowsAsRead rows{};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const stConnectedSet& row = table.m_Row[i];
        rows[i] = {row.nEnable, row.nStation, row.nState};
    }
    return rows;
}

ConnectionReread rereadConnectionFile(CConnectedSetData& table, ConnectionRowsAsRead& lastRead,
                                      const char* path) {
    CConnectedSetData fresh;
    std::string name = path != nullptr ? std::string(path) : std::string();
    ConnectionReread reread;
    // Read into a second table, because the merge below still needs the states and kinds of the
    // old one. A failed read goes through the merge as well, so table then loses its rows too.
    reread.result = readConnectionFile(fresh, path != nullptr ? name.data() : nullptr);
    const ConnectionRowsAsRead now = rowsAsRead(fresh);
    for (std::size_t i = 0; i < now.size(); ++i) {
        const stConnectedSet& mine = table.m_Row[i];
        // Two rows without a station are not the same drive, though their numbers agree.
        const bool sameDrive = now[i].station == mine.nStation && now[i].station != 0;
        // For example, the file said present, this window's probe then found the drive absent, and
        // the file still says present: nobody else wrote, so absent stays. The name is not
        // compared; it comes from the file in either case.
        if (now[i] == lastRead[i]) {
            fresh.m_Row[i].nState = mine.nState;
            fresh.m_nInvType[i] = table.m_nInvType[i];
        } else if (sameDrive) {
            // Another writer's state of the same drive counts; the kind is what a probe measures, and the
            // file holds none.
            fresh.m_nInvType[i] = table.m_nInvType[i];
            if (now[i].state == SRVPRD_ROW_PRESENT && mine.nState == SRVPRD_ROW_ABSENT) {
                fresh.m_Row[i].nState = SRVPRD_ROW_ABSENT;
                // Reported as a row number counted from 1: index 2 is row 3.
                reread.unconfirmed.push_back(static_cast<int>(i) + 1);
            }
        }
    }
    table = fresh;
    // These are the file's states, not the merged ones. A row kept absent although the file says
    // present thus differs from lastRead, and writeConnectionFile writes it as absent unless a
    // probe has found it present by then.
    lastRead = now;
    return reread;
}

ConnectionReread rereadConnectionFile(CConnectedSetData& table, ConnectionRowsAsRead& lastRead,
                                      int connectTarget) {
    return rereadConnectionFile(table, lastRead, connectionFileFor(connectTarget).path.c_str());
}

int writeConnectionFile(CConnectedSetData& table, ConnectionRowsAsRead& lastRead, const char* path) {
    std::string name = path != nullptr ? std::string(path) : std::string();
    char* target = path != nullptr ? name.data() : nullptr;
    // Another window, or the user's editor, may have rewritten the file since this window read it: only
    // what this window measured goes into the file as it is now.
    CConnectedSetData file;
    if (file.readData(target) != 0) {
        const int result = table.writeData(target);
        if (result == 0) {
            lastRead = rowsAsRead(table);
        }
        return result;
    }
    // Worked on as a copy, so that after a failed write lastRead is unchanged and the findings
    // still count as unwritten.
    ConnectionRowsAsRead written = lastRead;
    bool changed = false;
    for (std::size_t i = 0; i < lastRead.size(); ++i) {
        const stConnectedSet& mine = table.m_Row[i];
        stConnectedSet& now = file.m_Row[i];
        // Passes over a row with no finding of this window, one without a station, and one that
        // names another drive in the file by now.
        if (mine.nState == lastRead[i].state || mine.nStation == 0 || now.nStation != mine.nStation) {
            continue;
        }
        changed = changed || now.nState != mine.nState;
        now.nState = mine.nState;
        // Noted even when the file already had this state, since the row then agrees with the
        // table and is no longer a finding. Enable flag and station are the file's, so that the
        // next re-read sees no change in them.
        written[i] = {now.nEnable, now.nStation, now.nState};
    }
    const int result = changed ? file.writeData(target) : 0;
    if (result == 0) {
        lastRead = written;
    }
    return result;
}

int writeConnectionFile(CConnectedSetData& table, ConnectionRowsAsRead& lastRead, int connectTarget) {
    return writeConnectionFile(table, lastRead, connectionFileFor(connectTarget).path.c_str());
}

bool takeRowProbes(CConnectedSetData& table, const std::vector<RowProbe>& probes) {
    bool found = false;
    for (const RowProbe& probe : probes) {
        if (probe.row < 1 || probe.row > SRVPRD_CONNECTION_ROWS) {
            continue;
        }
        const auto i = static_cast<std::size_t>(probe.row - 1);
        if (table.m_Row[i].nStation != probe.station) {
            continue; // the row names another drive since the probe began
        }
        table.m_Row[i].nState = probe.kind ? SRVPRD_ROW_PRESENT : SRVPRD_ROW_ABSENT;
        // A drive that did not answer keeps the kind it had.
        if (probe.kind) {
            table.m_nInvType[i] = static_cast<short>(*probe.kind);
        }
        found = true;
    }
    return found;
}

std::string connectionEntryText(int row, int station, std::string_view name) {
    std::array<char, 4> stationText{};
    CConnectedSetData texts;
    (void)texts.getStringOfIDNumber(station, stationText.data());
    // Row 3 named Pump, with the station text 12, becomes "No. 3[ 12] Pump".
    std::string text(kEntryPrefix);
    text += padLeft(plat::formatInt(row), 2);
    text += '[';
    text += padLeft(std::string(plat::bufferText(std::span<const char>(stationText))), 3);
    text += "] ";
    text += name;
    return text;
}

std::optional<int> rowOfEntry(std::string_view text) {
    if (!text.starts_with(kEntryPrefix)) {
        return std::nullopt;
    }
    // The blank that padLeft puts before a one-digit row is still in the text parsed here.
    const int row = plat::parseLeadingInt(text.substr(kEntryPrefix.size()));
    return row > 0 ? std::optional<int>(row) : std::nullopt;
}

ConnectionList listConnections(CConnectedSetData& table, int rows) {
    ConnectionList list;
    for (int row = 1; row <= rows; ++row) {
        stConnectedSet info{};
        if (table.getInformation(row, &info) == 0 && info.nEnable != 0 && info.nStation != 0) {
            list.entries.push_back(
                {row, connectionEntryText(row, info.nStation, plat::bufferText(info.szName))});
        }
    }
    const int selected = table.getConnectionNo();
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        // The row is read back from the entry's own text, so the format of connectionEntryText and
        // rowOfEntry must change together. An unreadable entry gives nullopt, which equals no row,
        // and a selected row of 0 matches nothing because rowOfEntry returns only positive rows.
        if (rowOfEntry(list.entries[i].text) == selected) {
            list.selectedIndex = static_cast<int>(i);
            list.selectedRow = selected;
            break;
        }
    }
    return list;
}

} // namespace drovane
