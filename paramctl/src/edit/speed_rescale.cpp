// Model kind 4 keeps its speed settings in the unit that C21 chooses, scaled by n03, P01 and L31: a
// change of one of them rescales the speed codes (attribute 37) so that they keep their meaning.
#include "edit/speed_rescale.h"

#include "edit/set_values.h"
#include "kestrom/edit.h"
#include "kestrom/result.h"
#include "query/func_lookup.h"
#include "unit_text.h"

#include <cmath>
#include <functional>
#include <optional>
#include <string_view>

namespace {

using kestrom::edit::SpeedInfluences;

enum class Target { SpeedCodes, N03, Both };

struct Rescale {
    double factor = 1.0;
    Target target = Target::SpeedCodes;
    std::optional<int> newUnit; // C21's new value when C21 changed: the rescaled codes take its unit
};

struct InfluenceCodes {
    int n03;
    int c21;
    int p01;
    int l31;
};

std::optional<InfluenceCodes> influenceCodesOf(const SPrdPara_Data& set) {
    const InfluenceCodes codes{kestrom::findFunc(set, "n03"), kestrom::findFunc(set, "C21"),
                               kestrom::findFunc(set, "P01"), kestrom::findFunc(set, "L31")};
    if (codes.n03 < 0 || codes.c21 < 0 || codes.p01 < 0 || codes.l31 < 0) {
        return std::nullopt; // a set without all four keeps its speed codes as they are
    }
    return codes;
}

// The influences as one value of each code gives them (the current value, or one initial-value set).
template <class Pick>
std::optional<SpeedInfluences> influencesFrom(const SPrdPara_Data& set, const InfluenceCodes& codes,
                                              Pick pick) {
    const auto c21 = kestrom::edit::wholeNumber(pick(kestrom::record(set, codes.c21)));
    if (!c21) {
        return std::nullopt;
    }
    return SpeedInfluences{codes.n03, pick(kestrom::record(set, codes.n03)), *c21,
                           pick(kestrom::record(set, codes.p01)), pick(kestrom::record(set, codes.l31))};
}

// Units per hertz of motor frequency in which a code shows its speed: n03 always in r/min, every other
// speed code in C21's unit (r/min by the poles, m/min by the rated elevator speed L31 at n03 r/min).
// nullopt where a divisor is zero or C21 names no unit.
std::optional<double> unitsPerHertz(bool isN03, const SpeedInfluences& v) {
    double units = 0.0;
    switch (isN03 ? 0 : v.c21) {
    case 0:
        units = 120.0 / v.p01;
        break;
    case 1:
        units = 120.0 * v.l31 / (v.p01 * v.n03);
        break;
    case 2:
        units = 1.0;
        break;
    default:
        return std::nullopt;
    }
    if (!std::isfinite(units) || units == 0.0) {
        return std::nullopt;
    }
    return units;
}

// Factor from speed unit `from` of C21 to the unit C21 holds now, at the same n03, P01 and L31.
std::optional<double> unitFactor(int from, const SpeedInfluences& v) {
    SpeedInfluences before = v;
    before.c21 = from;
    const auto fromUnits = unitsPerHertz(false, before);
    const auto toUnits = unitsPerHertz(false, v);
    if (from == v.c21 || !fromUnits || !toUnits) {
        return std::nullopt;
    }
    return *toUnits / *fromUnits;
}

std::optional<Rescale> rescaleFor(std::string_view changed, double oldValue, const SpeedInfluences& v) {
    if (changed == "n03" && v.c21 == 1) {
        return Rescale{oldValue / v.n03, Target::SpeedCodes, std::nullopt};
    }
    if (changed == "C21") {
        const auto from = kestrom::edit::wholeNumber(oldValue);
        const auto factor = from ? unitFactor(*from, v) : std::nullopt;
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

std::string_view speedUnitText(int c21) {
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

// A code that holds a speed and follows the scaling (K21 and K23 keep theirs).
bool followsSpeedScaling(const SPrdFnc_Data& rec) {
    const std::string_view name = kestrom::edit::nameOf(rec);
    return (rec.wAttribute & 0xFF) == 37 && rec.bReadOnly == 0 && name != "K21" && name != "K23";
}

void applyRescale(SPrdPara_Data& set, const Rescale& r, int n03Index) {
    const int count = kestrom::funcCount(set);
    for (int i = 1; i <= count; ++i) {
        SPrdFnc_Data& rec = kestrom::record(set, i);
        if (!followsSpeedScaling(rec) || !inTarget(r.target, i == n03Index)) {
            continue;
        }
        scale(rec, r.factor);
        if (r.newUnit) {
            kestrom::setUnitText(rec, speedUnitText(*r.newUnit));
        }
    }
}

struct Scalings {
    const SpeedInfluences& before;
    const SpeedInfluences& after;
    std::optional<SpeedInfluences> table;
};

// Brings one speed code from the scaling before to the scaling after; false when either gives no usable
// factor (the code then keeps what the reset gave it).
bool toNewScaling(SPrdFnc_Data& rec, bool isN03, const Scalings& s, int initSet, bool keepValues) {
    const auto from = unitsPerHertz(isN03, s.before);
    const auto to = unitsPerHertz(isN03, s.after);
    if (!from || !to) {
        return false;
    }
    const double factor = *to / *from;
    rec.dMax *= factor;
    rec.dMin *= factor;
    for (int i = 1; i < 6; ++i) {
        rec.dInitValue[i] *= factor;
    }
    if (initSet == 0) {
        const auto tableUnits = s.table ? unitsPerHertz(isN03, *s.table) : std::nullopt;
        rec.dDefault = rec.dInitValue[0] * (tableUnits ? *to / *tableUnits : 1.0);
    } else {
        rec.dDefault = rec.dInitValue[initSet];
    }
    if (!keepValues) {
        rec.dValue = rec.dDefault;
        rec.dPrevValue = rec.dDefault;
        rec.dRefValue = rec.dDefault;
    }
    return true;
}

} // namespace

namespace kestrom::edit {

std::optional<SpeedInfluences> speedInfluencesOf(const SPrdPara_Data& set) {
    const auto codes = influenceCodesOf(set);
    if (!codes) {
        return std::nullopt;
    }
    return influencesFrom(set, *codes, [](const SPrdFnc_Data& rec) { return rec.dValue; });
}

void applyInitSetScaling(SPrdPara_Data& set, const SpeedInfluences& before, int initSet, bool keepValues) {
    const auto codes = influenceCodesOf(set);
    auto after = speedInfluencesOf(set);
    if (!codes || !after) {
        return;
    }
    const auto table = tableSpeedInfluencesOf(set);
    // n03 first: its new value belongs to the scaling of every other speed code.
    SPrdFnc_Data& n03 = record(set, codes->n03);
    if (followsSpeedScaling(n03)) {
        toNewScaling(n03, true, Scalings{before, *after, table}, initSet, keepValues);
        after = speedInfluencesOf(set);
    }
    const Scalings scalings{before, *after, table};
    const int count = funcCount(set);
    for (int i = 1; i <= count; ++i) {
        SPrdFnc_Data& rec = record(set, i);
        if (i == codes->n03 || !followsSpeedScaling(rec)) {
            continue;
        }
        if (toNewScaling(rec, false, scalings, initSet, keepValues) && before.c21 != after->c21) {
            setUnitText(rec, speedUnitText(after->c21));
        }
    }
}

void speedCodesFromScaling(SPrdPara_Data& set, const SpeedInfluences& from,
                           const std::function<bool(const SPrdFnc_Data&)>& limitsInScaling) {
    const auto codes = set.nModelKind == 4 ? influenceCodesOf(set) : std::nullopt;
    const auto now = codes ? speedInfluencesOf(set) : std::nullopt;
    if (!now) {
        return;
    }
    const int count = funcCount(set);
    for (int i = 1; i <= count; ++i) {
        SPrdFnc_Data& rec = record(set, i);
        if (!followsSpeedScaling(rec)) {
            continue;
        }
        const auto source = unitsPerHertz(i == codes->n03, from);
        const auto target = unitsPerHertz(i == codes->n03, *now);
        if (!source || !target) {
            continue;
        }
        const double factor = *target / *source;
        for (int s = 1; s < 6; ++s) {
            rec.dInitValue[s] *= factor;
        }
        if (!limitsInScaling(rec)) {
            rec.dMax *= factor;
            rec.dMin *= factor;
            rec.dDefault *= factor;
            if (i != codes->n03) {
                setUnitText(rec, speedUnitText(now->c21));
            }
        }
    }
}

std::optional<SpeedInfluences> tableSpeedInfluencesOf(const SPrdPara_Data& set) {
    const auto codes = influenceCodesOf(set);
    if (!codes) {
        return std::nullopt;
    }
    return influencesFrom(set, *codes, [](const SPrdFnc_Data& rec) { return rec.dInitValue[0]; });
}

void initialSetsToCurrentScaling(SPrdPara_Data& set) {
    if (const auto table = tableSpeedInfluencesOf(set)) {
        // A parameter file brings the limits along with the values.
        speedCodesFromScaling(set, *table, [](const SPrdFnc_Data&) { return true; });
    }
}

} // namespace kestrom::edit

KESTROM_API short srvPrd_Func_Disp_RangeChg(SPrdPara_Data* set, int index, double oldValue) {
    if (set == nullptr || !kestrom::isValidIndex(*set, index)) {
        return SRVPRD_ERR_GENERAL;
    }
    if (set->nModelKind != 4) {
        return SRVPRD_OK;
    }
    const auto values = kestrom::edit::speedInfluencesOf(*set);
    if (!values) {
        return SRVPRD_OK;
    }
    const auto r = rescaleFor(kestrom::edit::nameOf(kestrom::record(*set, index)), oldValue, *values);
    // A zero or missing divisor gives no usable factor: the codes stay as they are.
    if (!r || !std::isfinite(r->factor) || r->factor == 0.0) {
        return SRVPRD_OK;
    }
    applyRescale(*set, *r, values->n03Index);
    return SRVPRD_OK;
}
