// Number readings of the function-code tables offered to other callers.
#include "kestrom/edit.h"
#include "kestrom/result.h"
#include "table/fields.h"
#include "table/table_codes.h"

#include <algorithm>
#include <climits>

KESTROM_API unsigned char srvPrd_Para_CancelFlgConvert(short code) {
    return kestrom::table::specialFlagsOfCode(code);
}

KESTROM_API short srvPrd_Fnc_Sum_Rd(int, int* out, const char* text) {
    if (out == nullptr || text == nullptr) {
        return SRVPRD_ERR_GENERAL;
    }
    // Reads the first field of the text alone; whatever follows it is ignored. The clamp on the
    // wider number keeps the cast to int from wrapping, and a null argument returns before
    // anything is written.
    const std::string_view field = kestrom::table::takeShortField(text, 0).field;
    *out = static_cast<int>(std::clamp<long long>(kestrom::table::numberField(field), INT_MIN, INT_MAX));
    return SRVPRD_OK;
}
