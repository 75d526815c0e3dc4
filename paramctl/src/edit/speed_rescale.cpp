// Model kind 4 keeps its speed settings in the unit that C21 chooses, scaled by n03, P01 and L31: a
// change of one of them rescales the speed codes (attribute 37) so that they keep their meaning.
#include "edit/set_values.h"
#include "kestrom/edit.h"
#include "kestrom/result.h"
#include "query/func_lookup.h"

#include <cmath>
#include <optional>
#include <string_view>

namespace {

enum class Target { SpeedCodes, N03, Both };

struct Rescale {
    double factor = 1.0;
    Target target = Target::SpeedCodes;
    std::optional<int> newUnit; // C21's new value when C21 changed: the rescaled codes take its unit
};

struct Influences {
    int n03Index;
    double n03;
    int c21;
    double p01;
    double l31;
};

std::optional<Influences> influencesOf(const SPrdPara_Data& set) {
    const int n03 = kestrom::findFunc(set, "n03");
    const int c21 = kestrom::findFunc(set, "C21");
    const int p01 = kestrom::findFunc(set, "P01");
    const int l31 = kestrom::findFunc(set, "L31");
    if (n03 < 0 || c21 < 0 || p01 < 0 || l31 < 0) {
        return std::nullopt; // a set without all four keeps its speed codes as they are
    }
    const auto c21Value = kestrom::edit::wholeNumber(kestrom::record(set, c21).dValue);
    if (!c21Value) {
        return std::nullopt;
    }
    return Influences{n03, kestrom::record(set, n03).dValue, *c21Value, kestrom::record(set, p01).dValue,
                      kestrom::record(set, l31).dValue};
}

// Factor between the speed units of C21: r/min (0), m/min (1), Hz (2).
std::optional<double> unitFactor(int from, int to, const Influences& v) {
    const int change = from * 10 + to;
    switch (change) {
    case 1:
        return v.l31 / v.n03;
    case 2:
        return v.p01 / 120.0;
    case 10:
        return v.n03 / v.l31;
    case 12:
        return v.p01 * v.n03 / (v.l31 * 120.0);
    case 20:
        return 120.0 / v.p01;
    case 21:
        return v.l31 * 120.0 / (v.p01 * v.n03);
    default:
        return std::nullopt;
    }
}

std::optional<Rescale> rescaleFor(std::string_view changed, double oldValue, const Influences& v) {
    if (changed == "n03" && v.c21 == 1) {
        return Rescale{oldValue / v.n03, Target::SpeedCodes, std::nullopt};
    }
    if (changed == "C21") {
        const auto from = kestrom::edit::wholeNumber(oldValue);
        const auto factor = from ? unitFactor(*from, v.c21, v) : std::nullopt;
        if (!factor) {
            return std::nullopt;
        }
        return Rescale{*factor, Target::SpeedCodes, v.c21};
    }
    if (changed == "P01") {
        return Rescale{oldValue / v.p01, v.c21 != 0 ? Target::N03 : Target::Both, std::nullopt};
    }
    if (changed == "L31" && v.c21 == 1) {
        return Rescale{v.l31 / oldValue, Target::SpeedCodes, std::nullopt};
    }
    return std::nullopt;
}

std::string_view unitText(int c21) {
    switch (c21) {
    case 0:
        return "r/min";
    case 1:
        return "m/min";
    default:
        return "Hz";
    }
}

void scale(SPrdFnc_Data& rec, double factor) {
    const double before = rec.dValue;
    rec.dValue *= factor;
    rec.dMax *= factor;
    rec.dMin *= factor;
    rec.dDefault *= factor;
    for (int i = 1; i < 6; ++i) {
        rec.dInitValue[i] *= factor; // set 0 keeps the table's own unit
    }
    if (rec.dValue != before) {
        rec.bChanged = 1; // the inverter still holds the old number: the code must be written again
    }
}

bool inTarget(Target target, bool isN03) {
    if (target == Target::Both) {
        return true;
    }
    return isN03 ? target == Target::N03 : target == Target::SpeedCodes;
}

void apply(SPrdPara_Data& set, const Rescale& r, int n03Index) {
    const int count = kestrom::funcCount(set);
    for (int i = 1; i <= count; ++i) {
        SPrdFnc_Data& rec = kestrom::record(set, i);
        const std::string_view name = kestrom::edit::nameOf(rec);
        if ((rec.wAttribute & 0xFF) != 37 || rec.bReadOnly != 0 || name == "K21" || name == "K23") {
            continue;
        }
        if (!inTarget(r.target, i == n03Index)) {
            continue;
        }
        scale(rec, r.factor);
        if (r.newUnit) {
            kestrom::setUnitText(rec, unitText(*r.newUnit));
        }
    }
}

} // namespace

KESTROM_API short srvPrd_Func_Disp_RangeChg(SPrdPara_Data* set, int index, double oldValue) {
    if (set == nullptr || !kestrom::isValidIndex(*set, index)) {
        return SRVPRD_ERR_GENERAL;
    }
    if (set->nModelKind != 4) {
        return SRVPRD_OK;
    }
    const auto values = influencesOf(*set);
    if (!values) {
        return SRVPRD_OK;
    }
    const auto r = rescaleFor(kestrom::edit::nameOf(kestrom::record(*set, index)), oldValue, *values);
    // A zero or missing divisor gives no usable factor: the codes stay as they are.
    if (!r || !std::isfinite(r->factor) || r->factor == 0.0) {
        return SRVPRD_OK;
    }
    apply(*set, *r, values->n03Index);
    return SRVPRD_OK;
}
