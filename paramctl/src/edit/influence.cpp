/*
 * Returns 1 for three names under every kind, for three more only under kind 4, otherwise 0.
 */
#include "kestrom/edit.h"

#include <string_view>

KESTROM_API int srvPrd_Fnc_isInfluenceFunc(const char* name, int modelKind) {
    if (name == nullptr) {
        return 0;
    }
    const std::string_view n(name);
    if (n == "n03" || n == "u97" || n == "u98") {
        return 1;
    }
    return modelKind == 4 && (n == "C21" || n == "P01" || n == "L31") ? 1 : 0;
}
