// The model code of a parameter set, built from its codes u96, u97, u98 and q50.
#pragma once

#include "kestrom/paramset.h"

#include <string>

namespace kestrom::edit {

// "K" + series text + voltage text + capacity text + "G" ("G" left out for series 9), for example
// "K4500C-4T7.5G". Series 2 takes its variant text by q50 (0..3, any other q50 the first), every other
// series its series number; the voltage text is "-2T" for class 3 and "-4T" for class 4; the capacity
// text is the horsepower rating for u97 4, else the kilowatt text, of u98's transfer word. A part
// without a text, a voltage class of 0 and a capacity index above 38 show "?". A code the set lacks
// counts as 0.
[[nodiscard]] std::string modelCode(const SPrdPara_Data& set);

} // namespace kestrom::edit
