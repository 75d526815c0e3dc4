#include "drivesim/tablefile.h"

#include "drivesim/settable.h"
#include "kestrom/files.h"
#include "kestrom/paramset.h"
#include "kestrom/table.h"
#include "platform/text.h"

#include <array>
#include <memory>
#include <span>
#include <string>

namespace drivesim {

std::optional<std::filesystem::path> tableFileOf(int modelKind) {
    std::array<char, SRVPRD_PATH_SIZE> path{};
    if (srvPrd_File_Search(0, modelKind, 0, path.data()) != 0) {
        return std::nullopt;
    }
    return std::filesystem::path(std::string(plat::bufferText(std::span<const char>(path))));
}

std::optional<CodeTable> loadTableFile(int modelKind, const std::filesystem::path& path) {
    // A whole set is several megabytes: it lives on the heap for the length of the load.
    const auto set = std::make_unique<SPrdPara_Data>();
    if (srvPrd_ParaIni_XRd(modelKind, modelKind, set.get(), 1, path.c_str(), 0) != 0 ||
        !hasCodesInUse(*set)) {
        return std::nullopt;
    }
    return driveTableOf(*set);
}

} // namespace drivesim
