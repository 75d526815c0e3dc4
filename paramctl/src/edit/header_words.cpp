// The header words that follow from u96 and u98.
#include "edit/set_values.h"
#include "kestrom/convert.h"
#include "kestrom/edit.h"
#include "kestrom/result.h"
#include "query/func_lookup.h"

KESTROM_API short srvPrd_Sys_Dat_Chg(SPrdPara_Data* set) {
    if (set == nullptr) {
        return SRVPRD_ERR_GENERAL;
    }
    // An index of 0 or below counts as not found and leaves the header words as they were.
    if (const int u96 = kestrom::findFunc(*set, "u96"); u96 > 0) {
        const unsigned word = kestrom::edit::wordOfValue(kestrom::record(*set, u96).dValue);
        // The top four bits give the series and the lowest four the voltage class: 0x3002 gives 3
        // and 2.
        set->wSeries = static_cast<std::uint16_t>((word >> 12) & 0xFU);
        set->wVoltClass = static_cast<std::uint16_t>(word & 0xFU);
    }
    if (const int u98 = kestrom::findFunc(*set, "u98"); u98 > 0) {
        const SPrdFnc_Data& rec = kestrom::record(*set, u98);
        short word = 0;
        // Just the word is wanted, so the other outputs are null; a nonzero result keeps the old
        // wU98Word.
        if (srvPrd_wZokusei_XRd(static_cast<short>(rec.wAttribute), 0, nullptr, rec.dValue, &word, nullptr,
                                nullptr, nullptr, 0.0, -1, 0.0, 0) == 0) {
            set->wU98Word = static_cast<std::uint16_t>(word);
        }
    }
    return SRVPRD_OK;
}
