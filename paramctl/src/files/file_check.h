// The file-kind check of every file this library opens: the kind by the name's ending and, for a
// parameter file, what its first line says.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrom::files {

// The kind by the last four characters of the name, without regard to case (SRVPRD_FILE_FPC ..
// SRVPRD_FILE_SCP); nullopt for another ending or a name shorter than 5 bytes.
[[nodiscard]] std::optional<int> fileKindOfName(std::string_view path) noexcept;

struct FileCheck {
    short result = 0;
    int kind = -1;
    int modelKind = 0;
    std::string station;
    std::string tablePath; // only when asked for
    std::string text;      // the bytes of the file, when it was read
};

// Checks the file at path (see srvPrd_File_Chk); wantTablePath asks for the table path.
[[nodiscard]] FileCheck checkFile(std::string_view path, bool wantTablePath);

// True when the kind is written and read as a parameter file.
[[nodiscard]] bool isParameterFileKind(int kind) noexcept;

} // namespace kestrom::files
