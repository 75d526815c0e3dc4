/*
 * Translates between a record's category text and its number, which is the position of the text in
 * kCategories. One direction starts from a record index, the other searches the set for a record
 * of the category.
 */
#include "kestrom/query.h"
#include "kestrom/result.h"
#include "platform/text.h"

#include <array>
#include <string_view>

namespace {

// The position is the number callers use, and searchesBackwards relies on "DDX" to "DDAO" being 8
// to 11, so reordering or inserting entries changes both.
constexpr std::array<std::string_view, 14> kCategories{"KK", "NN",  "DD",  "DD1",  "S0",   "S1", "TT",
                                                       "ZZ", "DDX", "DDY", "DDAI", "DDAO", "CC", "EE"};

bool searchesBackwards(int category, int fromEnd) noexcept {
    return fromEnd == 1 && category >= 8 && category <= 11;
}

} // namespace

KESTROM_API short srvPrd_Para_No_Skubun_Rd(const SPrdPara_Data* set, int index, int* category) {
    if (set == nullptr || category == nullptr || !kestrom::isValidIndex(*set, index)) {
        return SRVPRD_ERR_GENERAL;
    }
    const std::string_view text = kestrom::categoryText(kestrom::record(*set, index));
    *category = SRVPRD_CATEGORY_OTHER;
    // Whole texts are compared, so "DD1" does not match "DD".
    for (std::size_t i = 0; i < kCategories.size(); ++i) {
        if (kCategories[i] == text) {
            *category = static_cast<int>(i);
        }
    }
    return 0;
}

KESTROM_API short srvPrd_Para_Skubun_No_Rd(const SPrdPara_Data* set, int category, int fromEnd, int* index) {
    if (set == nullptr || index == nullptr || category < 0 ||
        category >= static_cast<int>(kCategories.size())) {
        return SRVPRD_ERR_GENERAL;
    }
    const std::string_view wanted = kCategories[static_cast<std::size_t>(category)];
    const int count = kestrom::funcCount(*set);
    const bool backwards = searchesBackwards(category, fromEnd);
    for (int n = 0; n < count; ++n) {
        // Record indices start at 1: with 5 records the search runs 1 to 5, or 5 to 1 when
        // backwards.
        const int i = backwards ? count - n : n + 1;
        if (kestrom::categoryText(kestrom::record(*set, i)) == wanted) {
            *index = i;
            return 0;
        }
    }
    *index = 0;
    return SRVPRD_ERR_GENERAL;
}
