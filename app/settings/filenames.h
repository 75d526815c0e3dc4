// The extensions of the program's documents and its fixed file names, each named once. A document
// template is found by the filter extension of its document string (case ignored), so the extensions
// match the language libraries' document strings.
#pragma once

#include <cstddef>
#include <string_view>

namespace drovane {

namespace docext {

inline constexpr std::string_view kParameter = ".FPC";
inline constexpr std::string_view kTrace = ".WVF";
inline constexpr std::string_view kMonitor = ".MN2";
inline constexpr std::string_view kTrialRun = ".TRI";
inline constexpr std::string_view kMultiMonitor = ".MUL";
// Named by File New and by the question before a trace takes the link; no template has it.
inline constexpr std::string_view kHim = ".HIM";
// The printable list: Save As asks before it writes one.
inline constexpr std::string_view kCsv = ".CSV";

// True when path ends with the extension ext (".FPC"), its letters in either case.
[[nodiscard]] constexpr bool hasExtension(std::string_view path, std::string_view ext) noexcept {
    if (path.size() < ext.size()) {
        return false;
    }
    const std::string_view tail = path.substr(path.size() - ext.size());
    for (std::size_t i = 0; i < ext.size(); ++i) {
        const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
        if (upper(tail[i]) != upper(ext[i])) {
            return false;
        }
    }
    return true;
}

} // namespace docext

namespace filename {

// In the program folder: the application settings file and the link settings file.
inline constexpr std::string_view kAppIni = "TevraINV.ini";
inline constexpr std::string_view kLinkSettings = "KORV.SET";
// In the program folder: the link library's settings file, which names the serial device of each port.
inline constexpr std::string_view kLinkDeviceSettings = "LUMEQA.INI";
// In the parameter library's connection folder: the connection file, and the one of connection target 2.
inline constexpr std::string_view kConnections = "KORV.CST";
inline constexpr std::string_view kSingleConnection = "REZ.CON";
// In the program folder: the trace settings and the unit list of the trace's Y axes.
inline constexpr std::string_view kTraceSettings = "WAVOMAT.SIT";
inline constexpr std::string_view kUnitList = "grpydim.csv";

} // namespace filename

// The connection target that reaches its drive through the copy adapter and the single-row connection
// file (filename::kSingleConnection).
inline constexpr int kSingleRowTarget = 2;

} // namespace drovane
