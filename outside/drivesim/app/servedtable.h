// The function-code table that drive-sim gives the drives of a model kind.
#pragma once

#include "drivesim/codetable.h"

#include <filesystem>
#include <optional>

namespace drivesim {

struct ServedTable {
    CodeTable table;
    std::filesystem::path file; // the table file read, or the one that could not be (empty: none found)
    bool builtin = false;       // the file could not be read: the built-in table of the kind
};

// With a table file named: that file loaded for the model kind, nullopt when it cannot be read.
// Without: the kind's table file in the program folder, or the kind's built-in table when there is none
// or it cannot be read.
[[nodiscard]] std::optional<ServedTable> servedTable(int modelKind, const std::filesystem::path& namedFile);

} // namespace drivesim
