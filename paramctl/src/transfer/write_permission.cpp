/*
 * Both functions only compare fields of the set and the record and change neither. The two answers
 * are independent: writePermission() ignores the scope class and inWriteScope() ignores
 * protection, so a caller that needs both rules has to ask both.
 */
#include "transfer/write_permission.h"

#include "kestrom/result.h"
#include "kestrom/transfer.h"
#include "platform/text.h"

namespace kestrom::transfer {

namespace {

constexpr int kLastCheckedModelKind = 6;
constexpr int kProtectedGroupCode = 7;

} // namespace

short writePermission(const SPrdPara_Data& set, const SPrdFnc_Data& rec, int mode, int y97Flag) {
    if (set.nModelKind < 0 || set.nModelKind > kLastCheckedModelKind) {
        return SRVPRD_OK;
    }
    // Tested before the protection rules, so a code that is both read-only and protected gives the
    // read-only result.
    if (rec.bReadOnly != 0) {
        return SRVPRD_ERR_READ_ONLY;
    }
    if (mode != SRVPRD_WRITE_CHANGED && (rec.nAccessLevel != 0 || rec.nGroupCode == kProtectedGroupCode)) {
        return SRVPRD_ERR_PROTECTED;
    }
    if (y97Flag == 0 && plat::bufferText(rec.szName) == "y97") {
        return SRVPRD_ERR_PROTECTED;
    }
    return SRVPRD_OK;
}

bool inWriteScope(const SPrdPara_Data& set, const SPrdFnc_Data& rec) noexcept {
    switch (rec.nScope) {
    case 0:
        return true;
    case 1:
        return set.nWriteScope <= 1;
    case 2:
        return set.nWriteScope == 0;
    default:
        return false;
    }
}

} // namespace kestrom::transfer
