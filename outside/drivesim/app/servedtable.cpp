/*
 * Tries files first and built-in code last: a named file loads or fails the call, while the kind's
 * own file may fall back.
 */
#include "servedtable.h"

#include "drivesim/builtintables.h"
#include "drivesim/tablefile.h"

namespace drivesim {

std::optional<ServedTable> servedTable(int modelKind, const std::filesystem::path& namedFile) {
    if (!namedFile.empty()) {
        std::optional<CodeTable> table = loadTableFile(modelKind, namedFile);
        if (!table) {
            return std::nullopt;
        }
        return ServedTable{std::move(*table), namedFile, false};
    }
    const std::optional<std::filesystem::path> file = tableFileOf(modelKind);
    if (file) {
        if (std::optional<CodeTable> table = loadTableFile(modelKind, *file)) {
            return ServedTable{std::move(*table), *file, false};
        }
    }
    // Keeps the path of a file that failed to load, so the caller can name it.
    return ServedTable{builtinTable(modelKind), file.value_or(std::filesystem::path()), true};
}

} // namespace drivesim
