// The table file of a model kind.
#include "files/series.h"
#include "kestrom/files.h"
#include "kestrom/result.h"
#include "module.h"

#include <cstring>
#include <string>

// The buffer behind out must hold SRVPRD_PATH_SIZE bytes. On an error return nothing is written to
// it.
KESTROM_API short srvPrd_File_Search(int, int modelKind, int, char* out) {
    if (out == nullptr) {
        return SRVPRD_ERR_GENERAL;
    }
    const auto name = kestrom::files::tableFileName(modelKind);
    if (!name) {
        return SRVPRD_ERR_KIND;
    }
    const std::string path = (kestrom::programFolder() / std::string(*name)).string();
    // A path of exactly SRVPRD_PATH_SIZE characters is refused too, since its terminating null
    // would not fit.
    if (path.size() >= SRVPRD_PATH_SIZE) {
        return SRVPRD_ERR_GENERAL;
    }
    std::memcpy(out, path.c_str(), path.size() + 1);
    return 0;
}
