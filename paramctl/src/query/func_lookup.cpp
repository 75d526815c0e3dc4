/*
 * Searches the records in use from the front, so the first of several equal names wins.
 */
#include "query/func_lookup.h"

#include "platform/text.h"

namespace kestrom {

int findFunc(const SPrdPara_Data& set, std::string_view name) noexcept {
    const int count = funcCount(set);
    for (int i = 0; i < count; ++i) {
        if (plat::bufferText(set.stFunc[i].szName) == name) {
            return i + 1;
        }
    }
    return -1;
}

} // namespace kestrom
