// The value texts of parameter files and print lists.
#pragma once

#include "kestrom/paramset.h"

#include <string>

namespace kestrom::files {

// The values of the codes n03, u97 and u98 that decide the display data of other codes.
struct Influence {
    double n03 = 0.0;
    int u97 = 0;
    double u98 = 0.0;
};

// n03, u97 and u98 as the set's codes hold them now (0 for a code the set lacks).
[[nodiscard]] Influence currentInfluence(const SPrdPara_Data& set) noexcept;

// n03, the initial-value set and u98 as the set's header keeps them.
[[nodiscard]] Influence headerInfluence(const SPrdPara_Data& set) noexcept;

// The text of a value in a parameter file: the compact file value text of the display flags that the
// code's attribute gives the value, without decimals for a hexadecimal code, so that it reads back as a
// decimal number; "%8.2f" for a value that has no such text.
[[nodiscard]] std::string parameterFileValue(const SPrdFnc_Data& rec, double value, const Influence& in);

// The text of a value in a print list: the special-value or rating text when the attribute gives one,
// else the compact file value text of the value's display flags.
[[nodiscard]] std::string printValue(const SPrdFnc_Data& rec, double value, int specialFlags,
                                     const Influence& in);

// The special flags that show a default: 0x84 when bit 2 of the code's flags is set and the default's
// word is 0x7FFF, 0x81 when bit 0 is set and the word is 0x7FFF; else the code's flags.
[[nodiscard]] int defaultSpecialFlags(const SPrdFnc_Data& rec, const Influence& in);

} // namespace kestrom::files
