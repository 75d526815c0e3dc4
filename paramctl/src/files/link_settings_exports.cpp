// The exported functions of the link settings file KORV.SET.
#include "files/file_check.h"
#include "files/file_copy.h"
#include "files/link_settings.h"
#include "fixedfiles.h"
#include "kestrom/files.h"
#include "kestrom/linksettings.h"
#include "kestrom/result.h"
#include "platform/text.h"

#include <cstring>
#include <optional>
#include <span>
#include <string>

namespace {

// Display tables copied by srvPrd_Set_Copy: the file of id source + model kind onto id target.
constexpr int kDisplayTableSource = 21;
constexpr int kDisplayTableTarget = 20;
constexpr int kSypTableSource = 41;
constexpr int kSypTableTarget = 40;

std::optional<std::string> fixedPath(int fileId) {
    // One byte of the path buffer is kept for the terminating null.
    return kestrom::fixedFilePath(fileId, SRVPRD_PATH_SIZE - 1);
}

// A copy onto the same file leaves it as it is: that counts as done.
short copyOnto(const std::string& src, int targetId) {
    const auto target = fixedPath(targetId);
    if (!target) {
        return SRVPRD_ERR_GENERAL;
    }
    const short r = kestrom::files::copyTextFile(src, *target);
    return r == SRVPRD_ERR_SAME_FILE ? 0 : r;
}

short copyFixed(int sourceId, int targetId) {
    const auto source = fixedPath(sourceId);
    return source ? copyOnto(*source, targetId) : SRVPRD_ERR_GENERAL;
}

} // namespace

// The set is filled with the defaults even when the file cannot be read and an error is returned.
KESTROM_API short srvPrd_Set_Rd(SPrdSup_Data* sup) {
    if (sup == nullptr) {
        return SRVPRD_ERR_GENERAL;
    }
    return kestrom::files::readLinkSettings(*sup);
}

KESTROM_API short srvPrd_SetOnc_Wt(const SPrdSup_Data* sup) {
    if (sup == nullptr) {
        return SRVPRD_ERR_GENERAL;
    }
    SPrdSup_Data current{};
    (void)kestrom::files::readLinkSettings(current); // a missing file gives the default options
    // The caller's set is const, so the merge is done in a copy. The file must be read before
    // writeLinkSettings replaces it.
    SPrdSup_Data next = *sup;
    for (int i = 0; i < 4; ++i) {
        next.nOption[i] = current.nOption[i];
    }
    return kestrom::files::writeLinkSettings(next);
}

// Reads, changes one field and writes back. Without a readable file, the defaults with this model
// kind make a new one. A kind out of range is not refused here: settingsLine writes it as 0.
KESTROM_API short srvPrd_SetKisyu_Wt(int modelKind) {
    SPrdSup_Data current{};
    (void)kestrom::files::readLinkSettings(current);
    current.nModelKind = modelKind;
    return kestrom::files::writeLinkSettings(current);
}

// Only hands out the path of the link settings file, without testing here that the file exists.
// The buffer must hold SRVPRD_PATH_SIZE bytes.
KESTROM_API short srvPrd_SupLnk_Init(char* lnk) {
    if (lnk == nullptr) {
        return SRVPRD_ERR_GENERAL;
    }
    const auto path = fixedPath(kestrom::kLinkSettingsFileId);
    if (!path) {
        return SRVPRD_ERR_GENERAL;
    }
    plat::copyBounded(std::span<char>(lnk, SRVPRD_PATH_SIZE), *path);
    return 0;
}

KESTROM_API short srvPrd_SupLnk_Open(const char* src, char* lnk) {
    if (src == nullptr || lnk == nullptr) {
        return SRVPRD_ERR_GENERAL;
    }
    // The bounded scan refuses a text that has no null within SRVPRD_PATH_SIZE bytes instead of
    // reading on past it.
    const std::size_t length = ::strnlen(src, SRVPRD_PATH_SIZE);
    if (length >= SRVPRD_PATH_SIZE) {
        return SRVPRD_ERR_GENERAL;
    }
    // This copy is what the rest of the function uses, so src and lnk may be the same buffer.
    const std::string source(src, length);
    const auto check = kestrom::files::checkFile(source, false);
    if (check.result != 0) {
        return check.result;
    }
    if (check.kind != SRVPRD_FILE_SET) {
        return SRVPRD_ERR_KIND;
    }
    const short r = copyOnto(source, kestrom::kLinkSettingsFileId);
    // From here lnk names the source file, not the fixed one, and it does so even if the copy
    // failed. The refusals above leave lnk untouched.
    plat::copyBounded(std::span<char>(lnk, SRVPRD_PATH_SIZE), source);
    return r;
}

// Makes up to three copies in a fixed order. The first failure ends the run, and copies already
// made stay. A null or empty src skips the first copy and works with the link settings file as it
// stands.
KESTROM_API short srvPrd_Set_Copy(const char* src) {
    if (src != nullptr && src[0] != '\0') {
        if (::strnlen(src, SRVPRD_PATH_SIZE) >= SRVPRD_PATH_SIZE) {
            return SRVPRD_ERR_GENERAL;
        }
        if (const short r = copyOnto(src, kestrom::kLinkSettingsFileId); r != 0) {
            return r;
        }
    }
    // Must follow the copy above, since it reads the file that the copy has just replaced.
    SPrdSup_Data sup{};
    if (const short r = kestrom::files::readLinkSettings(sup); r != 0) {
        return r;
    }
    if (const short r = copyFixed(kDisplayTableSource + sup.nModelKind, kDisplayTableTarget); r != 0) {
        return r;
    }
    return copyFixed(kSypTableSource + sup.nModelKind, kSypTableTarget);
}
