/*
 * Copies a whole set as raw bytes; a set copied onto itself is skipped because memcpy forbids
 * overlapping buffers.
 */
#include "kestrom/query.h"
#include "kestrom/result.h"

#include <cstring>

KESTROM_API short srvPrd_Parameter_Copy(const SPrdPara_Data* src, SPrdPara_Data* dst) {
    if (src == nullptr || dst == nullptr) {
        return SRVPRD_ERR_GENERAL;
    }
    if (src != dst) {
        std::memcpy(static_cast<void*>(dst), src, sizeof *dst);
    }
    return 0;
}
