// A simulated drive's function-code table from a model's table file, found and loaded the way the
// parameter library finds and loads it.
#pragma once

#include "drivesim/codetable.h"

#include <filesystem>
#include <optional>

namespace drivesim {

// The table file of a model kind: the program folder and the series' table name (srvPrd_File_Search).
// nullopt for a kind without a table file. The file is not opened.
[[nodiscard]] std::optional<std::filesystem::path> tableFileOf(int modelKind);

// The drive's table of the codes of a table file loaded for a model kind (srvPrd_ParaIni_XRd); nullopt
// when the file cannot be read or has no code in use.
[[nodiscard]] std::optional<CodeTable> loadTableFile(int modelKind, const std::filesystem::path& path);

} // namespace drivesim
