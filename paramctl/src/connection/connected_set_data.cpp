// The connection table in memory: construction, copies and the row accessors.
#include "connection/connection_rows.h"
#include "kestrom/connectedset.h"
#include "module.h"
#include "platform/text.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using kestrom::connection::kUnprobedKind;
// Marks a row without a station; setConnectionNo and setDPNetConnectionNo refuse to select such a
// row.
constexpr int kStationNone = 0;
// Accepted by setConntectionInf as a request to empty the row; the row itself then holds
// kStationNone, not -1.
constexpr int kStationClear = -1;
constexpr int kHighestLineStation = 255;
// One bit per row, bit row - 1, so the 32 rows fill the word exactly.
constexpr std::uint32_t kAllRows = 0xFFFFFFFFu;

bool isRow(int row) noexcept {
    return row >= 1 && row <= SRVPRD_CONNECTION_ROWS;
}

} // namespace

// m_nCancel is initialised here because clearTable leaves it alone.
CConnectedSetData::CConnectedSetData() : m_nCancel(0) {
    clearTable();
}

CConnectedSetData::CConnectedSetData(const CConnectedSetData& other) : m_nCancel(0) {
    *this = other;
}

// Copies member by member because the atomic m_nCancel has to go through load and store. A member
// added to the class must be added here too, or copies lose it without notice.
CConnectedSetData& CConnectedSetData::operator=(const CConnectedSetData& other) {
    if (this == &other) {
        return *this;
    }
    m_nConnectionNo = other.m_nConnectionNo;
    m_nReadingFirstTime = other.m_nReadingFirstTime;
    m_nDPNetConnectionNo = other.m_nDPNetConnectionNo;
    m_nDPNetConnect = other.m_nDPNetConnect;
    std::copy(std::begin(other.m_Row), std::end(other.m_Row), std::begin(m_Row));
    m_FileStat = other.m_FileStat;
    std::copy(std::begin(other.m_szPath), std::end(other.m_szPath), std::begin(m_szPath));
    m_nCancel.store(other.m_nCancel.load());
    std::copy(std::begin(other.m_nInvType), std::end(other.m_nInvType), std::begin(m_nInvType));
    m_nRowsKept = other.m_nRowsKept;
    m_nReadFailed = other.m_nReadFailed;
    return *this;
}

CConnectedSetData::~CConnectedSetData() = default;

// Leaves m_nCancel untouched on purpose of its callers: readData clears the table through here,
// and a cancel request stored meanwhile must survive that. initMember resets both.
void CConnectedSetData::clearTable() {
    m_nConnectionNo = 0;
    m_nReadingFirstTime = 0;
    m_nDPNetConnectionNo = 0;
    m_nDPNetConnect = 0;
    std::memset(m_Row, 0, sizeof m_Row);
    std::memset(&m_FileStat, 0, sizeof m_FileStat);
    std::memset(m_szPath, 0, sizeof m_szPath);
    std::fill(std::begin(m_nInvType), std::end(m_nInvType), kUnprobedKind);
    // Until a file's header has been accepted, all 32 rows count as kept, so writing a fresh table
    // produces a complete file.
    m_nRowsKept = kAllRows;
    m_nReadFailed = 0;
}

int CConnectedSetData::initMember() {
    clearTable();
    m_nCancel.store(0);
    return 0;
}

int CConnectedSetData::getInformation(int row, stConnectedSet* out) {
    if (!isRow(row) || out == nullptr) {
        return -1;
    }
    *out = m_Row[row - 1];
    return 0;
}

// Checks everything before touching the row, so a refused call changes nothing. Station 0 is
// refused; a row is emptied with -1, which zeroes its numbers while the name still comes from in.
int CConnectedSetData::setConntectionInf(int row, const stConnectedSet* in, int /*ignored*/) {
    if (!isRow(row) || in == nullptr) {
        return -1;
    }
    const int station = in->nStation;
    if (station != kStationClear && (station < 1 || station > kHighestLineStation)) {
        return -1;
    }
    stConnectedSet& r = m_Row[row - 1];
    const bool clear = station == kStationClear;
    r.nStation = clear ? kStationNone : station;
    r.nEnable = clear ? 0 : in->nEnable;
    r.nStation2 = clear ? 0 : in->nStation2;
    r.nFlag = clear ? 0 : in->nFlag;
    r.nState = clear ? 0 : in->nState;
    plat::copyBounded(r.szName, plat::bufferText(in->szName));
    // Without this bit writeData would leave out a row that the file read before did not contain.
    m_nRowsKept |= 1u << (row - 1);
    return 0;
}

int CConnectedSetData::getConnectionNo() {
    return m_nConnectionNo;
}

// Gives 0 both when no row is selected and when the selected row has no station.
int CConnectedSetData::getConnectionKNo() {
    return isRow(m_nConnectionNo) ? m_Row[m_nConnectionNo - 1].nStation : 0;
}

// Row 0 drops the selection. The range test stands before the station test because the latter
// indexes m_Row with row - 1.
int CConnectedSetData::setConnectionNo(int row) {
    if (row != 0 && (!isRow(row) || m_Row[row - 1].nStation == kStationNone)) {
        return -1;
    }
    m_nConnectionNo = row;
    return 0;
}

int CConnectedSetData::getDPNetConnectionNo() {
    return m_nDPNetConnectionNo;
}

int CConnectedSetData::setDPNetConnectionNo(int row) {
    if (row != 0 && (!isRow(row) || m_Row[row - 1].nStation == kStationNone)) {
        return -1;
    }
    m_nDPNetConnectionNo = row;
    return 0;
}

int CConnectedSetData::getDP_NET_Connect() {
    return m_nDPNetConnect;
}

void CConnectedSetData::setDP_NET_Connect(int connect) {
    m_nDPNetConnect = connect;
}

int CConnectedSetData::IsReadingFirstTime() {
    return m_nReadingFirstTime != 0 ? 1 : 0;
}

int CConnectedSetData::getConnectionNum() {
    return SRVPRD_CONNECTION_ROWS;
}

void CConnectedSetData::getInvType(short out[SRVPRD_CONNECTION_ROWS]) {
    if (out != nullptr) {
        std::copy(std::begin(m_nInvType), std::end(m_nInvType), out);
    }
}

// Stores 1, not 0; a row outside the table is ignored.
void CConnectedSetData::resetnState(int row) {
    if (isRow(row)) {
        m_Row[row - 1].nState = 1;
    }
}

int CConnectedSetData::Cancellation() {
    m_nCancel.store(1);
    return 0;
}

// The result ends in '/', so callers append a file name directly. out must have room for
// SRVPRD_PATH_SIZE characters.
int CConnectedSetData::getPath(char* out) {
    if (out != nullptr) {
        std::string folder = kestrom::programFolder().string();
        if (folder.empty() || folder.back() != '/') {
            folder.push_back('/');
        }
        plat::copyBounded(std::span<char>(out, SRVPRD_PATH_SIZE), folder);
    }
    return 0;
}

// Station 17 gives "17". Station 0 gives an empty text and still succeeds, while an unknown number
// gives an empty text and -1. out needs 4 bytes, three digits and the terminator.
int CConnectedSetData::getStringOfIDNumber(int station, char* out) {
    std::string text;
    int result = 0;
    if (station >= 1 && station <= kHighestLineStation) {
        text = plat::formatInt(station);
    } else if (station == SRVPRD_STATION_SIMULATOR) {
        text = "S";
    } else if (station != kStationNone) {
        result = -1;
    }
    if (out != nullptr) {
        // "S" or at most three digits.
        plat::copyBounded(std::span<char>(out, 4), text);
    }
    return result;
}
