#include "kestrom/convert.h"
#include "kestrom/edit.h"
#include "kestrom/result.h"
#include "platform/text.h"

#include <cmath>
#include <string_view>

namespace {

// Display flags and step of every code in use whose attribute is one of attrs, from the main coding with
// the set's current influence values.
template <std::size_t N>
void rederive(SPrdPara_Data& set, const unsigned short (&attrs)[N]) noexcept {
    const int count = kestrom::funcCount(set);
    for (int i = 0; i < count; ++i) {
        SPrdFnc_Data& rec = set.stFunc[i];
        if (rec.wDispFlags == 0) {
            continue; // a code without title stays out of use
        }
        bool match = false;
        for (const unsigned short a : attrs) {
            match = match || (rec.wAttribute & 0xFF) == a; // the coding reads the low byte
        }
        if (match) {
            srvPrd_wZokusei_XRd(static_cast<short>(rec.wAttribute), 0, nullptr, rec.dValue, nullptr,
                                &rec.wDispFlags, &rec.dStep, nullptr, set.dN03, set.nInitSet, set.dU98, 0);
        }
    }
}

} // namespace

KESTROM_API short srvPrd_Fnc_Dsp_XChg(SPrdPara_Data* set, int index) {
    if (set == nullptr || !kestrom::isValidIndex(*set, index)) {
        return SRVPRD_ERR_GENERAL;
    }
    const SPrdFnc_Data& rec = kestrom::record(*set, index);
    const std::string_view name = plat::bufferText(rec.szName);
    if (name == "n03") {
        set->dN03 = rec.dValue;
        static constexpr unsigned short kN03Attributes[] = {22, 37};
        rederive(*set, kN03Attributes);
    } else if (name == "u97") {
        const double v = std::trunc(rec.dValue);
        if (v >= 0 && v <= 5) { // only a set the records hold
            set->nInitSet = static_cast<int>(v);
        }
    } else if (name == "u98") {
        set->dU98 = rec.dValue;
        static constexpr unsigned short kU98Attributes[] = {19};
        rederive(*set, kU98Attributes);
    }
    return 0;
}
