// The open block's settings of a link to a station, by the rules of srvPrd_Onc_Net_Open.
#pragma once

#include "kestrom/linksettings.h"

#include <string>

namespace kestrom {

// What a link is opened with: the texts and numbers of the link library's open block.
struct LinkOpenSettings {
    std::string port;         // "COM1"
    std::string baud;         // "19200"
    std::string stationField; // decimal
    std::string timeOut;      // milliseconds, decimal
    int option1 = 0;
    int option2 = 0;
    int station = 0;
};

// The open settings of a station from a settings block, by the rules of srvPrd_Onc_Net_Open.
[[nodiscard]] LinkOpenSettings linkOpenSettings(const SPrdSup_Data& sup, short station);
// The same from KORV.SET, read now (its defaults when it is missing).
[[nodiscard]] LinkOpenSettings linkOpenSettings(short station);

} // namespace kestrom
