/*
 * Wraps the C-style file and link calls of the library, turning status codes and output buffers
 * into optionals and strings.
 */
#include "settings/kestromfiles.h"

#include "Kestrom.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "settings/filenames.h"
#include "settings/prdsetup.h"

#include <array>

namespace drovane {

std::optional<FileCheck> checkFileKind(const std::string& path) {
    FileCheck check;
    // The output fields are used only after SRVPRD_OK; any other status gives an empty result.
    if (srvPrd_File_Chk(path.c_str(), &check.kind, &check.modelKind, nullptr, nullptr) != SRVPRD_OK) {
        return std::nullopt;
    }
    return check;
}

bool isParameterFileKind(int kind) noexcept {
    return kind == SRVPRD_FILE_FPC || kind == SRVPRD_FILE_SYP || kind == SRVPRD_FILE_PLD ||
           kind == SRVPRD_FILE_SCP;
}

std::optional<std::string> findTableFile(int modelKind) {
    // The library writes the path into this buffer, so it has the size the library defines for
    // paths.
    std::array<char, SRVPRD_PATH_SIZE> path{};
    if (srvPrd_File_Search(0, modelKind, 0, path.data()) != SRVPRD_OK) {
        return std::nullopt;
    }
    return std::string(plat::bufferText(std::span<const char>(path)));
}

void setKestromConnectType(int type) {
    (void)srvPrd_SetConnectType(type);
}

// The link is initialised before it is opened, both times with the path in g_PrdSetupLnk, which
// must be filled in beforehand. Both results are dropped, so the caller does not learn of a
// failure.
void OpenSetupLink() {
    (void)srvPrd_SupLnk_Init(g_PrdSetupLnk.szPath);
    const std::string source = (plat::programFolder() / std::string(filename::kLinkSettings)).string();
    (void)srvPrd_SupLnk_Open(source.c_str(), g_PrdSetupLnk.szPath);
}

} // namespace drovane
