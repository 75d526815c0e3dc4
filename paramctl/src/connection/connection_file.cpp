// The connection file: reading, writing and noticing an outside rewrite.
#include "files/language_text.h"
#include "kestrom/connectedset.h"
#include "platform/atomicfile.h"
#include "platform/lineio.h"
#include "platform/text.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kDefaultFile = "KORV.CST";
// Reading asks for this tag only; the longer kHeaderStart is what writeData puts out.
constexpr std::string_view kHeaderTag = "INV:FLAG:";
constexpr std::string_view kHeaderStart = "INV:FLAG:CONNECTED SETTING:0001";
constexpr int kTitleText = 10814;
constexpr int kRowFields = 7;
// Highest station number taken from a file; stationOf turns anything outside 1..256 into 0.
constexpr int kLastStation = 256;
constexpr int kHighestState = 2;

// The comma-separated fields of a line, the last one running to its end.
class FieldCursor {
public:
    // Keeps a view, not a copy, so the line must outlive the cursor and the fields it hands out.
    explicit FieldCursor(std::string_view line) noexcept : rest_(line) {}
    // The next field, or nothing when the line has ended before it.
    [[nodiscard]] bool next(std::string_view& field) noexcept {
        if (ended_) {
            return false;
        }
        const std::size_t comma = rest_.find(',');
        field = rest_.substr(0, comma);
        // The last field sets ended_ instead of shortening rest_, so "a," yields "a" and then an
        // empty field, and an empty line yields one empty field.
        if (comma == std::string_view::npos) {
            ended_ = true;
        } else {
            rest_.remove_prefix(comma + 1);
        }
        return true;
    }

private:
    std::string_view rest_;
    bool ended_ = false;
};

bool isRowNumber(int value) noexcept {
    return value >= 1 && value <= SRVPRD_CONNECTION_ROWS;
}

int stationOf(std::string_view field) noexcept {
    const int v = plat::parseLeadingInt(field);
    return v >= 1 && v <= kLastStation ? v : 0;
}

std::string defaultPath(CConnectedSetData& table) {
    char folder[SRVPRD_PATH_SIZE];
    (void)table.getPath(folder);
    return std::string(plat::bufferText(folder)).append(kDefaultFile);
}

// Field order must match the cases of setDataToMember. Row 5, enabled, station 12, no second
// station, flag off, name PUMP and state 0 gives "5,1,12,0,0,PUMP,0".
std::string rowLine(int row, const stConnectedSet& r) {
    std::string s = plat::formatInt(row);
    for (const int v : {r.nEnable != 0 ? 1 : 0, r.nStation, r.nStation2, r.nFlag != 0 ? 1 : 0}) {
        s.append(",").append(plat::formatInt(v));
    }
    // A name set through setConntectionInf may hold a line end; written as it is it would split the row.
    s.append(",")
        .append(plat::oneLine(plat::bufferText(r.szName)))
        .append(",")
        .append(plat::formatInt(r.nState));
    return s;
}

// Every writer replaces the file by a new one, so the file's identity tells a change apart even where two
// writes of the same size fall within one tick of the file system's clock.
bool sameStatus(const struct stat& a, const struct stat& b) noexcept {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
           a.st_mtim.tv_nsec == b.st_mtim.tv_nsec && a.st_size == b.st_size;
}

} // namespace

// Recognises the header and takes the selections from it. "INV:FLAG:CONNECTED
// SETTING:0001,3,0,0,1" selects row 3, no DPNet row, no DPNet connection, and sets
// m_nReadingFirstTime to 1. A missing field, or a row number outside 0..32, leaves its member as
// it was; a header without a comma is still accepted.
int CConnectedSetData::IsConnectionFile(char* line) {
    const std::string_view text = line != nullptr ? std::string_view(line) : std::string_view();
    if (!text.starts_with(kHeaderTag)) {
        return 0;
    }
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        return 1;
    }
    FieldCursor fields(text.substr(comma + 1));
    std::string_view f;
    if (fields.next(f)) {
        const int row = plat::parseLeadingInt(f);
        m_nConnectionNo = row >= 0 && row <= SRVPRD_CONNECTION_ROWS ? row : m_nConnectionNo;
    }
    if (fields.next(f)) {
        const int row = plat::parseLeadingInt(f);
        m_nDPNetConnectionNo = row >= 0 && row <= SRVPRD_CONNECTION_ROWS ? row : m_nDPNetConnectionNo;
    }
    if (fields.next(f)) {
        m_nDPNetConnect = plat::parseLeadingInt(f) == 1 ? 1 : 0;
    }
    if (fields.next(f) && !f.empty()) {
        m_nReadingFirstTime = plat::parseLeadingInt(f);
    }
    return 1;
}

// Stores fields as it goes, so a line that ends early returns -1 with the row partly filled;
// readData then blocks writing. Fields after the seventh are ignored, and a second line for the
// same row overwrites the first.
int CConnectedSetData::setDataToMember(char* line) {
    FieldCursor fields(line != nullptr ? std::string_view(line) : std::string_view());
    std::string_view f;
    if (!fields.next(f)) {
        return -1;
    }
    const int row = plat::parseLeadingInt(f);
    if (!isRowNumber(row)) {
        return -1;
    }
    stConnectedSet& r = m_Row[row - 1];
    m_nRowsKept |= 1u << (row - 1);
    for (int field = 2; field <= kRowFields; ++field) {
        if (!fields.next(f)) {
            return -1;
        }
        switch (field) {
        case 2:
            r.nEnable = plat::parseLeadingInt(f) == 1 ? 1 : 0;
            break;
        case 3:
            r.nStation = stationOf(f);
            break;
        case 4:
            r.nStation2 = stationOf(f);
            break;
        case 5:
            r.nFlag = plat::parseLeadingInt(f) == 1 ? 1 : 0;
            break;
        case 6:
            plat::copyBounded(r.szName, f);
            break;
        default: {
            const int state = plat::parseLeadingInt(f);
            // States outside 0..2 become 0 rather than failing the line.
            r.nState = state >= 0 && state <= kHighestState ? state : 0;
            break;
        }
        }
    }
    return 0;
}

// Returns 0, -1 when the file is missing, unreadable or has no valid header, or -3 at the first
// bad row, with the rows before it kept in the table.
int CConnectedSetData::readData(char* path) {
    // Copied before clearTable wipes m_szPath, so a path pointing at that member still works.
    const std::string target = path != nullptr ? std::string(path) : defaultPath(*this);
    clearTable();
    if (target.size() >= sizeof m_szPath) {
        return -1;
    }
    plat::copyBounded(m_szPath, target);
    // Taken before the contents are read: a rewrite between the two steps then shows up in
    // IsChange instead of passing unnoticed.
    if (::stat(target.c_str(), &m_FileStat) != 0) {
        return -1;
    }
    const std::optional<std::string> bytes = plat::readFileBytes(target);
    if (!bytes) {
        // The file is there but could not be read: it may well be a good one.
        m_nReadFailed = 1;
        return -1;
    }
    std::vector<std::string_view> lines = plat::splitLines(*bytes);
    // Blank lines at the end would otherwise be parsed as rows and fail the read.
    while (!lines.empty() && plat::trim(lines.back()).empty()) {
        lines.pop_back();
    }
    std::string header(lines.empty() ? std::string_view() : lines.front());
    if (IsConnectionFile(header.data()) == 0) {
        return -1;
    }
    // The rows the file has, and no others, are what a write gives back.
    m_nRowsKept = 0;
    // Rows start at the third line, after header and title. At most 32 are read, so lines beyond
    // the 34th are ignored.
    const std::size_t end = std::min<std::size_t>(lines.size(), 2 + SRVPRD_CONNECTION_ROWS);
    for (std::size_t i = 2; i < end; ++i) {
        std::string row(lines[i]);
        if (setDataToMember(row.data()) != 0) {
            // The table is now incomplete; the flag keeps writeData from replacing the file with
            // it.
            m_nReadFailed = 1;
            return -3;
        }
    }
    return 0;
}

int CConnectedSetData::writeData(char* path) {
    // Stays set until clearTable runs again, through readData or initMember. A missing file does
    // not set it, so a new file can be written then.
    if (m_nReadFailed != 0) {
        return -1;
    }
    const std::string target = path != nullptr ? std::string(path) : defaultPath(*this);
    plat::LineWriter out;
    out.line(std::string(kHeaderStart) + "," + plat::formatInt(m_nConnectionNo) + "," +
             plat::formatInt(m_nDPNetConnectionNo) + "," + plat::formatInt(m_nDPNetConnect) + "," +
             plat::formatInt(m_nReadingFirstTime));
    // The title must take exactly one line because readData expects the rows from the third line
    // on.
    out.line(kestrom::files::withoutLineEnd(kestrom::files::languageText(kTitleText)));
    for (int row = 1; row <= SRVPRD_CONNECTION_ROWS; ++row) {
        // Rows absent from the file read stay absent unless setConntectionInf has set them since.
        if ((m_nRowsKept & (1u << (row - 1))) != 0) {
            out.line(rowLine(row, m_Row[row - 1]));
        }
    }
    return plat::writeFileAtomic(target, out.text()) ? 0 : -1;
}

// Compares with the status taken by the last readData; a file that can no longer be examined
// counts as changed. writeData does not renew that status, so replacing the same file through this
// object also reads as a change until the next readData.
int CConnectedSetData::IsChange() {
    struct stat now {};
    if (::stat(m_szPath, &now) != 0) {
        return 1;
    }
    return sameStatus(now, m_FileStat) ? 0 : 1;
}
