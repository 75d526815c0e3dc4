/*
 * Works out whether a silent serial line is due to its device. The probed rows are searched first,
 * and only when no station on the line is present is a link opened, whose result decides whether
 * there is a fault. The fault names the port from the link settings and the device set for that
 * port.
 */
#include "connection/serialdevicefault.h"

#include "kestrom/connectedset.h"
#include "kestrom/link.h"
#include "kestrom/linksettings.h"
#include "lumeqa/lumeqa.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/text.h"
#include "settings/filenames.h"

#include <span>

namespace drovane {

namespace {

// The port the link opens: an index that names no port opens "COM2", as the library's link does.
int linkPortNumber() {
    constexpr unsigned kHighestPortIndex = 254;
    constexpr int kFallbackPort = 2;
    SPrdSup_Data sup{};
    (void)srvPrd_Set_Rd(&sup);
    // The cast turns a negative index into a very large one, so a single comparison catches both
    // ends: -1 and 255 give port 2, while 0 gives 1 and 254 gives 255.
    const auto index = static_cast<unsigned>(sup.nComPort);
    return index > kHighestPortIndex ? kFallbackPort : static_cast<int>(index) + 1;
}

std::string deviceOfPort(int port) {
    const auto folder = plat::programFolder();
    const auto file = plat::resolveNoCase(folder, filename::kLinkDeviceSettings);
    // Port 2 is looked up in section COM2 and falls back to /dev/ttyS1.
    return plat::profileReadString(file, "COM" + plat::formatInt(port), "Device",
                                   "/dev/ttyS" + plat::formatInt(port - 1));
}

// The stations the link can address on a serial line.
constexpr int kHighestLineStation = 247;

bool onSerialLine(const stConnectedSet& row) {
    return row.nEnable != 0 && row.nStation > 0 && row.nStation <= kHighestLineStation;
}

} // namespace

std::optional<SerialDeviceFault> serialDeviceFaultOf(short openResult) {
    if (openResult != LUMEQA_ERR_DEVICE_OPEN && openResult != LUMEQA_ERR_PORT_IN_USE &&
        openResult != LUMEQA_ERR_LINK_SETTINGS) {
        return std::nullopt;
    }
    const int port = linkPortNumber();
    return SerialDeviceFault{openResult, "COM" + plat::formatInt(port), deviceOfPort(port)};
}

std::optional<SerialDeviceFault> serialDeviceFault(const CConnectedSetData& probed) {
    const stConnectedSet* first = nullptr;
    for (const stConnectedSet& row : std::span(probed.m_Row)) {
        if (!onSerialLine(row)) {
            continue;
        }
        // One drive that answered proves that the device opens, so no link is needed.
        if (row.nState == SRVPRD_ROW_PRESENT) {
            return std::nullopt;
        }
        // Only the first candidate is kept, but the loop goes on, as a later row may be present.
        first = first != nullptr ? first : &row;
    }
    if (first == nullptr) {
        return std::nullopt;
    }
    return serialDeviceFaultOf(srvPrd_Onc_Net_Open(static_cast<short>(first->nStation), nullptr));
}

} // namespace drovane
