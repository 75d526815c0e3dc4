// What the application object asks of the parameter-control library's file and link services: the kind
// and model of a file, the table file of a model kind, the link settings file installed at start, and the
// connection type.
#pragma once

#include <optional>
#include <string>

namespace drovane {

struct FileCheck {
    int kind = -1;     // the file kind by extension (0 .FPC, 1 .SYP, 2 .PLD, 3 .SET, 4 .CON, 5 .CSV, 6 .SCP)
    int modelKind = 0; // the model kind of a parameter file's first line
};

// The library's check of the file at path (srvPrd_File_Chk); nullopt when the check fails.
[[nodiscard]] std::optional<FileCheck> checkFileKind(const std::string& path);

// True for the kinds that hold a parameter set: .FPC, .SYP, .PLD and .SCP.
[[nodiscard]] bool isParameterFileKind(int kind) noexcept;

// The table file of a model kind (srvPrd_File_Search); nullopt when the kind has none.
[[nodiscard]] std::optional<std::string> findTableFile(int modelKind);

// Hands the connection type to the library (srvPrd_SetConnectType).
void setKestromConnectType(int type);

// Installs the program folder's KORV.SET as the library's link settings file and keeps its path in
// g_PrdSetupLnk (srvPrd_SupLnk_Init, srvPrd_SupLnk_Open). Failures are ignored: every link opening reads
// the file afresh and reports then.
void OpenSetupLink();

} // namespace drovane
