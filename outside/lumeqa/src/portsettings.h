// The serial device behind a port number, from the settings file LUMEQA.INI in the program folder:
// section [COMn], keys Device (default /dev/ttyS<n-1>), Parity (N, E or O; default E) and StopBits
// (1 or 2; default 1). A missing file or key gives the default; a value that cannot be used is refused.
#pragma once

#include "linkresult.h"
#include "rtu/modbusport.h"

#include <string_view>

namespace lumeqa {

inline constexpr std::string_view kSettingsFile = "LUMEQA.INI";

// LinkSettings for an unusable Parity or StopBits value or an empty Device.
[[nodiscard]] LinkResult readPortSettings(int port, int baud, rtu::LineSettings& out);

} // namespace lumeqa
