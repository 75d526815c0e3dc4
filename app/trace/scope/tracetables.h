// The trace's code tables and small text rules, shared by the view, the document, the pages and the
// printout: sampling periods and visible time spans by code, conversion formulas of the source
// catalogue, and numbers with a fixed count of decimals.
#pragma once

#include "trace/settings/tracesettings.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace drovane {

// Inverter-type indexes the source catalogue has room for (0..8).
inline constexpr int kTraceInverterTypes = 9;

// Sampling period of a period code 0..7 (1, 2, 5, 10, 20, 50, 100, 200 ms); any other code 50 ms.
[[nodiscard]] int samplePeriodMs(int periodCode) noexcept;
[[nodiscard]] bool isPeriodCode(int periodCode) noexcept;

// Visible time span of a time-base code. Real-time traces: codes 0..15 are 1, 2, 5, 10, 20, 30, 40, 50,
// 60, 300, 600, 1200, 1800, 2400, 3000, 3600 s; triggered traces: codes 0..13 are 100, 200, 500 ms, 1, 2,
// 5, 10, 20, 30, 40, 50, 60, 300, 600 s. Any other code gives 1000 ms.
[[nodiscard]] int timeBaseMs(bool triggered, int timeBaseCode) noexcept;
[[nodiscard]] bool isTimeBaseCode(bool triggered, int timeBaseCode) noexcept;
// The time span of a record by its mode; a real-time code outside its table is set to 0 in the record.
[[nodiscard]] int timeBaseOfSettings(TraceSettings& settings) noexcept;

// A conversion formula of the source catalogue: "0..." (no conversion), or "numerator/divisor[:decimals]"
// (value = raw x numerator / divisor, shown with the decimals).
struct ConversionFormula {
    double factor = 0.0;       // 0 for a formula beginning with '0' and for a zero divisor
    std::int16_t decimals = 0; // 0 when the formula has no '/' or no ':'
};
[[nodiscard]] ConversionFormula parseConversionFormula(std::string_view formula) noexcept;

// The formula with every "Nmax" replaced by the scaling value in decimal ("Nmax/4000:2" with 600 gives
// "600/4000:2"), cut to capacity - 1 bytes.
[[nodiscard]] std::string replaceNmax(std::string_view formula, int scalingValue, std::size_t capacity);

// value with decimals digits after the point (0..9; others are held to that range); 0 decimals round
// to a whole number.
[[nodiscard]] std::string formatFixedDecimals(double value, int decimals);

} // namespace drovane
