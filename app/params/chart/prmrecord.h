// What the pages show of one function code: its values as display text, its number format, the line it
// gives in a comparison, and whether it is shown at all. Each function takes one record and, where a
// value is converted, the three values of the set that scale it (n03, the initial-value set u97, u98).
#pragma once

#include "kestrom/paramset.h"

#include <string>

namespace drovane {

// The fields FormatValue shows.
inline constexpr int kFieldValue = 0;
inline constexpr int kFieldMax = 1;
inline constexpr int kFieldMin = 2;
inline constexpr int kFieldDefault = 4;
inline constexpr int kFieldWord = 10; // the transfer word of the current value, "%04X"

// The attribute whose value is an ordinary number even where the code is shown in hexadecimal.
inline constexpr int kAttributeHexPlain = 73;

// True when the code is shown in hexadecimal (display flag bit 1, or bHex 1).
[[nodiscard]] bool IsHexCode(const SPrdFnc_Data& rec) noexcept;

// The display text of one field (kFieldValue .. kFieldWord) of the code; empty for another kind or when
// the value does not convert. A hexadecimal code shows the special word 0x7FFF of its value or default
// as "OFF" (special flags 0x84) or "999" (0x81), every other value as "0x%X".
[[nodiscard]] std::string FormatValue(const SPrdFnc_Data& rec, int kind, double n03, int u97, double u98);

// The decimals the code's attribute gives value (at most 5).
[[nodiscard]] int valueDecimals(const SPrdFnc_Data& rec, double value, double n03, int u97,
                                double u98) noexcept;

// The number format of the code for value: "0x%X" for a hexadecimal code, else "%.0lf" .. "%.5lf" by the
// decimals its attribute gives the value.
[[nodiscard]] std::string GetValueFormat(const SPrdFnc_Data& rec, double value, double n03, int u97,
                                         double u98);

// The current value.
[[nodiscard]] inline double GetValue(const SPrdFnc_Data& rec) noexcept {
    return rec.dValue;
}

// Whether the code is shown: bit 0 of bVisible, or its access level 1 with user level 1 or 2 on, or 2
// with user level 2 on. The program has no setting that raises the user levels: both are 0.
[[nodiscard]] bool IsVisible(const SPrdFnc_Data& rec, int userLevel1 = 0, int userLevel2 = 0) noexcept;

// The two lines of code a against code b of another set, and the outcome: 0 not compared (a protected or
// hidden code), 1 the same value or the same text, 2 different.
//   line1  "<number>: <title>\t<value a, 20 wide>\t<value b, 20 wide>"
//   line2  "<name>\t<value a>\t<value b>"
int FormatCompareLine(const SPrdFnc_Data& a, const SPrdFnc_Data& b, std::string& line1, std::string& line2,
                      double n03A, double n03B);

// value + n steps, kept within the code's limits.
[[nodiscard]] double StepValue(const SPrdFnc_Data& rec, int n) noexcept;

// Empties a record as a new set does: every number 0, every text filler (cut to its field).
void ClearRecord(SPrdFnc_Data& rec, std::string_view filler) noexcept;

} // namespace drovane
