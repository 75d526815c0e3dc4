// The speed scaling of model kind 4, shared by the single-code rescale and the change of the whole
// initial-value set.
#pragma once

#include "kestrom/paramset.h"

#include <functional>
#include <optional>

namespace kestrom::edit {

// The values of the four codes that decide how a model-kind-4 set shows its speeds.
struct SpeedInfluences {
    int n03Index; // 1-based
    double n03;   // speed at the rated elevator speed, r/min
    int c21;      // speed unit: 0 r/min, 1 m/min, 2 Hz
    double p01;   // motor poles
    double l31;   // rated elevator speed, m/min
};

// The influences as the set's codes hold them now; nullopt when the set lacks one of n03, C21, P01 and L31
// or C21 is not a whole number.
[[nodiscard]] std::optional<SpeedInfluences> speedInfluencesOf(const SPrdPara_Data& set);

// The table's own scaling: the influences as initial-value set 0 holds them.
[[nodiscard]] std::optional<SpeedInfluences> tableSpeedInfluencesOf(const SPrdPara_Data& set);

// Finishes a change of the initial-value set of a model-kind-4 set whose records already took their
// defaults (and, unless keepValues, their values) from dInitValue[initSet]. The speed codes' limits and
// sets 1 to 5 are still in the scaling `before` and set 0 in the table's own scaling (the set-0 values
// of the four influence codes); they are brought into the scaling of the influence codes' new values,
// default and values included, so that every code ends as if the set had been loaded that way. The
// reference values follow the values: a reset code is not marked changed.
void applyInitSetScaling(SPrdPara_Data& set, const SpeedInfluences& before, int initSet, bool keepValues);

// For a model-kind-4 set that took its values and limits from a parameter file after its table was
// loaded: brings the speed codes' initial-value sets 1 to 5 from the table's own scaling, in which the
// load left them, into the scaling of the values read, where every later rescale expects them. Any other
// model kind, or a set without the four influence codes, is left as it is.
void initialSetsToCurrentScaling(SPrdPara_Data& set);

// For a model-kind-4 set whose speed codes took new values (from a drive) while the rest of them stayed in
// the scaling `from`: brings sets 1 to 5 into the scaling of the values, and so the limits, the default
// and the unit too of every speed code for which limitsInScaling is false (those the drive's own
// function table did not bring).
void speedCodesFromScaling(SPrdPara_Data& set, const SpeedInfluences& from,
                           const std::function<bool(const SPrdFnc_Data&)>& limitsInScaling);

} // namespace kestrom::edit
