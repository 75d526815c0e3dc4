#include "module.h"

#include "platform/paths.h"

namespace kestrom {

namespace {
// Any symbol of this library finds the library's own file.
const char anchor = 0;
} // namespace

std::filesystem::path libraryFolder() {
    return plat::moduleFolder(&anchor);
}

std::filesystem::path programFolder() {
    return plat::programFolder();
}

} // namespace kestrom
