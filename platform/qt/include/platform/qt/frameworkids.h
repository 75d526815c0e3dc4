// Command ids and string ids of the window framework itself: the standard commands that the application
// handles, and the framework's own texts, which are looked up in the language library like every other.
#pragma once

#include <cstdint>

namespace platqt {

// Standard commands.
inline constexpr unsigned kIdFileNew = 57600;
inline constexpr unsigned kIdFileOpen = 57601;
inline constexpr unsigned kIdFileClose = 57602; // closes the active view's frame
inline constexpr unsigned kIdFileSave = 57603;
inline constexpr unsigned kIdFileSaveAs = 57604;
inline constexpr unsigned kIdFilePageSetup = 57605;
inline constexpr unsigned kIdFilePrintSetup = 57606;
inline constexpr unsigned kIdFileMruFirst = 57616; // the newest entry of the recent-file list, then on
inline constexpr unsigned kIdFileMruLast = 57631;
inline constexpr unsigned kIdAppAbout = 57664;
inline constexpr unsigned kIdAppExit = 57665;
inline constexpr unsigned kIdFilePrint = 57607;       // with the print dialog
inline constexpr unsigned kIdFilePrintDirect = 57608; // to the default printer
inline constexpr unsigned kIdFilePrintPreview = 57609;
inline constexpr unsigned kIdHelpFinder = 57667;
inline constexpr unsigned kIdWindowCascade = 57650;
inline constexpr unsigned kIdWindowTileHorz = 57651;
// The Window menu's list of open document windows: the first listed, then on.
inline constexpr unsigned kIdWindowFirstChild = 65280;
inline constexpr unsigned kIdWindowLastChild = 65535;

// The framework's texts.
inline constexpr std::uint32_t kIdsUntitled = 61440;      // title of a new document without a name
inline constexpr std::uint32_t kIdsAskToSave = 61441;     // "%s": the document's path or title
inline constexpr std::uint32_t kIdsFailedToOpen = 61442;  // "%s": a file that no document type opens
inline constexpr std::uint32_t kIdsPrintFailed = 61470;   // the printer refused the job or a page
inline constexpr std::uint32_t kIdsParseInt = 61712;      // a box's text is no whole number
inline constexpr std::uint32_t kIdsParseIntRange = 61715; // "%d" lower, "%d" upper: a number out of range
inline constexpr std::uint32_t kIdsSheetOk = 61490;       // the buttons of a modal property sheet
inline constexpr std::uint32_t kIdsSheetCancel = 61491;

} // namespace platqt
