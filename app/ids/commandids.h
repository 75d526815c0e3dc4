// Command ids of the program's own commands that the framework posts or handles. The window framework's
// standard commands (File New, File Open, About, the recent files) are in platform/qt/frameworkids.h.
#pragma once

namespace drovane {

inline constexpr unsigned kIdCommSettings = 18772;       // communication settings, posted by a plain start
inline constexpr unsigned kIdCommSettingsButton = 2024;  // the same from the toolbar
inline constexpr unsigned kIdConnectionList = 32923;     // the connection list
inline constexpr unsigned kIdRewriteConnections = 32933; // refresh the row states of the connection file
inline constexpr unsigned kIdParameterChooser = 18776;   // new, open or read a parameter set
inline constexpr unsigned kIdNewMonitor = 12291;         // drive monitor (.MN2)
inline constexpr unsigned kIdNewTrace = 18782;           // trace (.WVF)
inline constexpr unsigned kIdNewTraceButton = 18815;     // the same, enabled while no trace is open
inline constexpr unsigned kIdTrialRun = 10852;           // trial run (.TRI)
inline constexpr unsigned kIdMultiMonitor = 32928;       // multi-drive monitor (.MUL)
inline constexpr unsigned kIdConnectionCheck = 18877;    // switch connection checking
inline constexpr unsigned kIdInfoWindow = 18869;         // show or hide the information window
inline constexpr unsigned kIdCustomPara = 32963;         // the custom-parameter tool
inline constexpr unsigned kIdLanguageChinese = 32945;
inline constexpr unsigned kIdLanguageEnglish = 32944;

// The parameter view's commands.
inline constexpr unsigned kIdWriteChanged = 32862;   // write the changed codes to the drive
inline constexpr unsigned kIdWriteAll = 32863;       // write every code
inline constexpr unsigned kIdWriteDiffering = 32884; // write the codes off their default
inline constexpr unsigned kIdReadDrive = 32864;      // read the set from the drive
inline constexpr unsigned kIdInitializeDrive = 32865;
inline constexpr unsigned kIdFindCode = 32922;
inline constexpr unsigned kIdCompare = 32900;
inline constexpr unsigned kIdSetDefault = 18873; // the grid's current code to its default
// Posted by the drive tab of the tabbed compare page; no window carries it out.
inline constexpr unsigned kIdCompareWithDrive = 18827;

} // namespace drovane
