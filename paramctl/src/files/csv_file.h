// The printable list of a set in file form, as a .CSV file.
#pragma once

#include "kestrom/paramset.h"

#include <filesystem>

namespace kestrom::files {

// Writes the column header and every line of the list in file form to path, which is replaced only
// when everything was written. Returns 0, -40 (no memory), -3 (not created) or -2 (not written).
[[nodiscard]] short writeCsvFile(const std::filesystem::path& path, const SPrdPara_Data& set, int level1,
                                 int level2);

} // namespace kestrom::files
