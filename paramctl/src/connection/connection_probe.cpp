// Probing the drives of the connection table over the link.
#include "connection/connection_rows.h"
#include "kestrom/connectedset.h"
#include "kestrom/link.h"
#include "lumeqa/lumeqa.h"

namespace {

using kestrom::connection::kUnprobedKind;

// The model kind a type word names by its series in bits 12..15.
int modelKindOf(short typeWord) noexcept {
    // Masking after the shift removes the sign bits that a negative short brings along: 0x9000
    // widens to 0xFFFF9000, shifts to 0xFFFF9, and the mask leaves series 9, kind 6.
    switch ((static_cast<unsigned>(typeWord) >> 12) & 0xFu) {
    case 4:
        return 2;
    case 5:
        return 0;
    case 7:
        return 5;
    case 9:
        return 6;
    case 11:
        return 1;
    case 14:
        return 4;
    default:
        return 3;
    }
}

bool probedKindIsKnown(int kind) noexcept {
    return kind == 2 || kind == 3;
}

} // namespace

// The simulator is answered without link traffic. A failed read gives -1, which lies outside the
// kinds 0 to 6 and so cannot be mistaken for one.
int CConnectedSetData::getInvInf(int station) {
    if (station == SRVPRD_STATION_SIMULATOR) {
        return kUnprobedKind;
    }
    short type = 0;
    if (srvPrd_Para_OneFuncComRd(station, LUMEQA_M23_NUMBER, LUMEQA_M23_GROUP, &type, nullptr) != 0) {
        return -1;
    }
    return modelKindOf(type);
}

// Station -1 stands for the one getConnectionKNo returns. A result of 0 does not prove that the
// drive is idle: station 0, the simulator and a failed read give it too.
int CConnectedSetData::IsProcessing(int station) {
    if (station == -1) {
        station = getConnectionKNo();
    }
    if (station == 0 || station == SRVPRD_STATION_SIMULATOR) {
        return 0;
    }
    short value = 0;
    short status = 0;
    if (srvPrd_Para_OneFuncComRd(station, LUMEQA_R67_NUMBER, LUMEQA_R67_GROUP, &value, &status) != 0) {
        return 0;
    }
    return (static_cast<unsigned>(status) & LUMEQA_STATUS_BUSY) != 0 ? 1 : 0;
}

int CConnectedSetData::readStateFromAmp() {
    // Clearing the flag here discards a cancel stored before the call. One stored during the loop
    // takes effect before the next row; rows not reached keep their earlier state, and the return
    // value is 0 either way.
    m_nCancel.store(0);
    for (int i = 0; i < SRVPRD_CONNECTION_ROWS && m_nCancel.load() == 0; ++i) {
        stConnectedSet& r = m_Row[i];
        if (r.nEnable == 0) {
            r.nState = SRVPRD_ROW_ABSENT;
            m_nInvType[i] = kUnprobedKind;
        } else if (r.nStation == 0) {
            r.nState = SRVPRD_ROW_ABSENT;
        } else if (r.nStation == SRVPRD_STATION_SIMULATOR) {
            r.nState = SRVPRD_ROW_PRESENT;
            m_nInvType[i] = kUnprobedKind;
        } else {
            // One read of the type word answers both whether the drive is there and its kind.
            const int kind = getInvInf(r.nStation);
            // A failed read arrives here as -1 and so leaves the row absent, with the unprobed
            // kind.
            const bool known = probedKindIsKnown(kind);
            r.nState = known ? SRVPRD_ROW_PRESENT : SRVPRD_ROW_ABSENT;
            m_nInvType[i] = static_cast<short>(known ? kind : kUnprobedKind);
        }
    }
    return 0;
}

// Derives the states from the table alone, without asking a drive over the link.
int CConnectedSetData::setnState() {
    m_nCancel.store(0);
    for (int i = 0; i < SRVPRD_CONNECTION_ROWS && m_nCancel.load() == 0; ++i) {
        stConnectedSet& r = m_Row[i];
        r.nState = r.nEnable != 0 && r.nStation != 0 ? SRVPRD_ROW_PRESENT : SRVPRD_ROW_ABSENT;
    }
    return 0;
}
