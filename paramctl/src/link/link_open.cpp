// Opening a link: the open block from the link settings of KORV.SET.
#include "link/link_open.h"

#include "files/link_settings.h"
#include "kestrom/link.h"
#include "kestrom/linksettings.h"
#include "lumeqa/lumeqa.h"
#include "platform/text.h"

#include <string>

namespace kestrom {

namespace {

constexpr unsigned kHighestPortIndex = 254;
constexpr int kFallbackPortNumber = 2; // the port of an index that names no port

OncOpenBlock openBlock(const LinkOpenSettings& s) {
    OncOpenBlock block{};
    plat::copyBounded(block.szPort, s.port);
    plat::copyBounded(block.szBaud, s.baud);
    plat::copyBounded(block.szStationField, s.stationField);
    plat::copyBounded(block.szTimeOut, s.timeOut);
    block.nOption1 = s.option1;
    block.nOption2 = s.option2;
    block.nStation = s.station;
    block.nHandle = -1;
    return block;
}

} // namespace

LinkOpenSettings linkOpenSettings(const SPrdSup_Data& sup, short station) {
    // Taken unsigned, a negative index is above the highest one as well.
    const auto portIndex = static_cast<unsigned>(sup.nComPort);
    const long long portNumber = portIndex > kHighestPortIndex ? kFallbackPortNumber : portIndex + 1LL;
    LinkOpenSettings s;
    s.port = "COM" + plat::formatInt(portNumber);
    s.baud = std::string(baudRateText(sup.nBaudRate));
    s.stationField = plat::formatInt(sup.nStationField);
    s.timeOut = plat::formatInt(sup.nTimeOut);
    s.option1 = sup.nOption[3];
    s.option2 = sup.nOption[4];
    s.station = station;
    return s;
}

LinkOpenSettings linkOpenSettings(short station) {
    SPrdSup_Data sup{};
    // A missing file leaves the defaults that the read filled in before opening it.
    (void)srvPrd_Set_Rd(&sup);
    return linkOpenSettings(sup, station);
}

} // namespace kestrom

KESTROM_API short srvPrd_Onc_Net_Open(short station, int* handle) {
    OncOpenBlock block = kestrom::openBlock(kestrom::linkOpenSettings(station));
    const short r = Onc_Net_Open_General(&block);
    if (handle != nullptr) {
        *handle = block.nHandle;
    } else if (r == LUMEQA_OK) {
        // Nobody could close a link whose handle is not kept: the open only answers whether it opens.
        (void)Onc_Net_Close(block.nHandle);
    }
    return r;
}

KESTROM_API short srvPrd_Onc_Net_Open_Fast(int* handle) {
    return srvPrd_Onc_Net_Open(0, handle);
}
