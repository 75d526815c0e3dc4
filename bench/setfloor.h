// The floor under loading a table or reading a parameter file: the work that no parsing can make
// cheaper. A load writes every byte of the set's records (it fills those it reads and clears the
// others) and must read its files and find their lines.
#pragma once

#include "kestrom/paramset.h"

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <optional>

namespace benchgoal {

// Writes every byte of the set's records once.
void clearRecords(SPrdPara_Data& set);

// Reads each file and walks its lines. The number of lines, or nullopt when a file cannot be read.
[[nodiscard]] std::optional<std::size_t> splitLines(std::initializer_list<std::filesystem::path> files);

} // namespace benchgoal
