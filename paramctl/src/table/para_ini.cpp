#include "kestrom/edit.h"
#include "kestrom/result.h"
#include "kestrom/services.h"
#include "kestrom/table.h"
#include "platform/lineio.h"
#include "platform/text.h"
#include "run_language.h"
#include "table/group_list.h"
#include "table/table_loader.h"
#include "table/table_text.h"

#include <cmath>
#include <cstddef>
#include <cstring>

namespace {

constexpr int kGroupFileId = 121;

// Fills the group list from FP_GROUP.INI: two header lines, then the entries.
short readGroupFile(SPrdGrp_Data* list) {
    char path[SRVPRD_PATH_SIZE] = {};
    if (const short r = srvPrd_FullPath_Get(kGroupFileId, path); r != 0) {
        return r;
    }
    const auto bytes = plat::readFileBytes(path);
    if (!bytes) {
        return SRVPRD_ERR_FILE;
    }
    kestrom::table::TableText text(*bytes);
    for (int i = 0; i < 2; ++i) {
        (void)text.line(kestrom::table::kGroupLineMax);
    }
    kestrom::table::readGroupEntries(text, list, SRVPRD_GROUP_LIST_SIZE);
    return 0;
}

// The language of the run: 81 Chinese, 1 English (also for a setting that names no known language).
int languageOfSettings() {
    return kestrom::runLanguage();
}

// The transfer word of a value held as a whole number: its low 16 bits; 0 for a value beyond any word.
std::uint16_t wordOf(double v) noexcept {
    v = std::trunc(v);
    if (!(v >= -2147483648.0 && v <= 2147483647.0)) {
        return 0;
    }
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(static_cast<std::int32_t>(v)));
}

// Header data that follows from the loaded codes. Only the codes the loader noted have display data
// or header values that follow from them, so only those are brought into effect, in the set's order.
void deriveHeader(SPrdPara_Data& set, const kestrom::table::TableLoader& loader) {
    if (const int u96 = loader.seriesCode(); u96 > 0) {
        const unsigned word = wordOf(kestrom::record(set, u96).dValue);
        set.wSeries = static_cast<std::uint16_t>((word >> 12) & 0xF);
        set.wVoltClass = static_cast<std::uint16_t>(word & 0xF);
    }
    const int groups = loader.groupCount();
    set.nGroupCount = groups < SRVPRD_GROUP_OPTIONS ? groups : SRVPRD_GROUP_OPTIONS;
    for (const int index : loader.influenceCodes()) {
        srvPrd_Fnc_Dsp_XChg(&set, index);
    }
}

} // namespace

KESTROM_API short srvPrd_ParaIni_XRd(int modelKind, int, SPrdPara_Data* set, int convertSpecial,
                                     const char* tablePath, int) {
    if (set == nullptr || tablePath == nullptr ||
        ::strnlen(tablePath, SRVPRD_PATH_SIZE) >= SRVPRD_PATH_SIZE) {
        return SRVPRD_ERR_GENERAL;
    }
    const auto bytes = plat::readFileBytes(tablePath);
    if (!bytes) {
        return SRVPRD_ERR_FILE;
    }

    SPrdGrp_Data* const groupList = set->pGroupList;
    void* const workArea = set->pWorkArea;
    std::int32_t options[SRVPRD_GROUP_OPTIONS];
    std::memcpy(options, set->nGroupOption, sizeof options);
    // The header is cleared here; the loader clears every record, each just before it fills it.
    std::memset(static_cast<void*>(set), 0, offsetof(SPrdPara_Data, stFunc));
    set->pGroupList = groupList;
    set->pWorkArea = workArea;
    std::memcpy(set->nGroupOption, options, sizeof options);

    set->nLanguage = languageOfSettings();
    plat::copyBounded(set->szTablePath, tablePath);
    set->nModelKind = modelKind;

    kestrom::table::TableLoader loader(*set, set->nLanguage == CICMCountry::kChinese, convertSpecial != 0);
    loader.load(*bytes);
    srvPrd_Para_ChangeInitSet(set, set->nInitSet, 0, 0);
    deriveHeader(*set, loader);

    return groupList != nullptr ? readGroupFile(groupList) : 0;
}
