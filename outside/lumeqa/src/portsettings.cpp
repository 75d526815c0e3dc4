/*
 * Resolves a port number to line settings by reading one section of the settings file and checking
 * the values before filling the output.
 */
#include "portsettings.h"

#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/text.h"

#include <string>

namespace lumeqa {

LinkResult readPortSettings(int port, int baud, rtu::LineSettings& out) {
    const auto folder = plat::programFolder();
    const auto file =
        plat::findFileNoCase(folder, kSettingsFile).value_or(folder / std::string(kSettingsFile));
    const std::string section = "COM" + plat::formatInt(port);
    // The fallback device counts from 0, so COM1 gives /dev/ttyS0.
    const std::string device =
        plat::profileReadString(file, section, "Device", "/dev/ttyS" + plat::formatInt(port - 1));
    const std::string parity = plat::toUpperAscii(plat::profileReadString(file, section, "Parity", "E"));
    const std::string stopBits = plat::profileReadString(file, section, "StopBits", "1");
    if (device.empty() || (parity != "N" && parity != "E" && parity != "O") ||
        (stopBits != "1" && stopBits != "2")) {
        return LinkResult::LinkSettings;
    }
    // Both texts are known to be one character here, so index 0 holds the whole value: "2" becomes
    // 2.
    out = rtu::LineSettings{device, baud, parity[0], stopBits[0] - '0'};
    return LinkResult::Ok;
}

} // namespace lumeqa
