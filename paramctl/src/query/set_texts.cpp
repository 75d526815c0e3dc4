/*
 * Handles texts that belong to a set: its comment and file name, the group names from the language
 * resources and the subtitle check. Texts move through bounded copies, and the setters check the
 * length first, so an oversized text is refused and the old one kept.
 */
#include "kestrom/query.h"
#include "kestrom/result.h"
#include "platform/text.h"
#include "run_language.h"

#include <cstring>
#include <span>

namespace {

constexpr int kGroupNameBase = 9000;

} // namespace

KESTROM_API short srvPrd_Para_FileCmt_Rd(const SPrdPara_Data* set, char* out) {
    if (set == nullptr || out == nullptr) {
        return SRVPRD_ERR_GENERAL;
    }
    // The caller's buffer must have room for SRVPRD_COMMENT_SIZE characters, however short the
    // comment is.
    plat::copyBounded(std::span<char>(out, SRVPRD_COMMENT_SIZE), plat::bufferText(set->szComment));
    return 0;
}

KESTROM_API short srvPrd_Para_FileCmt_Wt(SPrdPara_Data* set, const char* text) {
    // The length must stay below the size to leave room for the terminator, and strnlen stops
    // there even if the text has none. An empty text is accepted and clears the comment.
    if (set == nullptr || text == nullptr || ::strnlen(text, SRVPRD_COMMENT_SIZE) >= SRVPRD_COMMENT_SIZE) {
        return SRVPRD_ERR_GENERAL;
    }
    plat::copyBounded(set->szComment, text);
    return 0;
}

KESTROM_API short srvPrd_Para_FileName_Chg(SPrdPara_Data* set, const char* name) {
    // Unlike the comment, an empty file name is refused.
    if (set == nullptr || name == nullptr || name[0] == '\0' ||
        ::strnlen(name, SRVPRD_PATH_SIZE) >= SRVPRD_PATH_SIZE) {
        return SRVPRD_ERR_GENERAL;
    }
    plat::copyBounded(set->szFileName, name);
    return 0;
}

KESTROM_API short srvPrd_StdSyp_GrpNmae_Rd(const SPrdPara_Data* set, int group, char* out) {
    if (set == nullptr || out == nullptr) {
        return SRVPRD_ERR_GENERAL;
    }
    // Set kind 1, model kind 2 and group 3 give 9000 + 100 + 20 + 3 = 9123. The sum is made in
    // long long so that extreme values in the set cannot overflow before the range check.
    const long long id = kGroupNameBase + 100LL * set->nSetKind + 10LL * set->nModelKind + group;
    const std::span<char> buffer(out, SRVPRD_GROUP_NAME_SIZE);
    // Emptied first, so an id outside the range below leaves an empty name; the call still returns
    // 0.
    buffer[0] = '\0';
    if (id >= 0 && id <= 0xFFFF) {
        kestrom::RunCountry().LoadString(static_cast<int>(id), buffer.data(),
                                         static_cast<int>(buffer.size()));
    }
    return 0;
}

KESTROM_API short srvPrd_Para_SubTile_Rd(const SPrdPara_Data* set, int index, char* out) {
    if (set == nullptr || out == nullptr) {
        return SRVPRD_ERR_GENERAL;
    }
    // Emptied before the index check, so a bad index leaves no old text in the buffer.
    out[0] = '\0';
    if (!kestrom::isValidIndex(*set, index)) {
        return SRVPRD_ERR_GENERAL;
    }
    return kestrom::record(*set, index).wDispFlags == 0 ? SRVPRD_ERR_NO_SUBTITLE : 0;
}

KESTROM_API short srvPrd_Para_ValueString_Rd(const SPrdPara_Data* set, int index, int item,
                                             const char* text) {
    const bool ok = set != nullptr && kestrom::isValidIndex(*set, index) && item >= 1 && item <= 8 &&
                    text != nullptr && text[0] != '\0';
    return ok ? 0 : SRVPRD_ERR_GENERAL;
}
