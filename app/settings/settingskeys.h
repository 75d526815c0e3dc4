// Sections and keys of the application settings file TevraINV.ini, and the sections of the model settings
// files that the windows read.
// Keys that carry a number are built from a prefix and the number in decimal ("Inverter" + 3).
#pragma once

#include <string_view>

namespace drovane::inikey {

inline constexpr std::string_view kLanguage = "Language";     // section
inline constexpr std::string_view kLanguageName = "Language"; // "CHS" or "ENG"

inline constexpr std::string_view kTrialRun = "TrialRun";
inline constexpr std::string_view kTrialRunEnable = "Enable";

inline constexpr std::string_view kFileSerive = "FileSerive";
inline constexpr std::string_view kInitialMenu = "InitialMenu";

inline constexpr std::string_view kInverterType = "InverterType";
inline constexpr std::string_view kNumOfInverter = "NumOfInverter";
inline constexpr std::string_view kInverterPrefix = "Inverter"; // also in EnableInverter and InvFunction

inline constexpr std::string_view kEnableInverter = "EnableInverter";

inline constexpr std::string_view kInvFunction = "InvFunction";
inline constexpr std::string_view kNumofFunction = "NumofFunction";

inline constexpr std::string_view kIniFileSection = "INIFILE";
inline constexpr std::string_view kIniFilePrefix = "IniFile";
inline constexpr std::string_view kEnglishSuffix = "_ENG";

inline constexpr std::string_view kDataFolder = "DataFolder";
inline constexpr std::string_view kDataFolderPath = "Path";

inline constexpr std::string_view kWindow = "Window";
inline constexpr std::string_view kMainWndZoomed = "MainWndZoomed";
inline constexpr std::string_view kMainWndX = "MainWndX";
inline constexpr std::string_view kMainWndY = "MainWndY";
inline constexpr std::string_view kMainWndW = "MainWndW";
inline constexpr std::string_view kMainWndH = "MainWndH";

inline constexpr std::string_view kConnect = "Connect";
inline constexpr std::string_view kCheckInterval = "C_CheckInterval";
inline constexpr std::string_view kConnectionCheck = "ConnectionCheck";

inline constexpr std::string_view kCellColor = "CellColor";
inline constexpr std::string_view kCellNormal = "Normal";
inline constexpr std::string_view kCellError = "Error";
inline constexpr std::string_view kCellModified = "Modified";
inline constexpr std::string_view kCellReserved = "Reserved";

inline constexpr std::string_view kCommSetting = "CommSetting";
inline constexpr std::string_view kConnectTargetCount = "ConnectTarget%d"; // the key is this literal text
inline constexpr std::string_view kConnectTargetPrefix = "ConnectTarget";
inline constexpr std::string_view kCurConnectTarget = "CurConnectTarget";

inline constexpr std::string_view kRecentFileList = "Recent File List";
inline constexpr std::string_view kParaInfoWnd = "ParaInfoWnd";
inline constexpr std::string_view kFuncList = "FuncList";
inline constexpr std::string_view kCustomParameter = "CustomParameter";
inline constexpr std::string_view kInitializationMode = "InitializationMode";

// Sections of the model settings files (kTrialRun too; kAutoLearning is in both kinds of file).
inline constexpr std::string_view kAutoLearning = "AutoLearning";
inline constexpr std::string_view kDataMonitor = "DataMonitor";
inline constexpr std::string_view kMultiMonitorItem = "MultiMonitorItem";
inline constexpr std::string_view kMIOMonitorItem = "MIOMonitorItem";
inline constexpr std::string_view kSystemMonitor = "SystemMonitor";
inline constexpr std::string_view kAlarmMonitor = "AlarmMonitor";

} // namespace drovane::inikey
