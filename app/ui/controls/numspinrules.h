// The rules of the numeric up-down control CNumSpinCtrl as plain functions: the control's integer
// position only mirrors the value, the buddy edit's text holds it. Numbers are written and read in the
// "C" locale (decimal point '.'), as every number of the program.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace drovane {

struct SpinRange {
    double minimum = 0.0;
    double maximum = 100.0;
    double delta = 1.0;
    int positionRange = 100; // the control's upper position
};

// The position range of min..max in steps of delta: |(max - min) / delta| truncated, at most 32767.
// Delta 0 gives nothing: the control keeps its range and position.
[[nodiscard]] std::optional<int> spinPositionRange(double minimum, double maximum, double delta) noexcept;

// Where the arrows sit for value x: 0 below the minimum, the position range above the maximum, else the
// rounded share of the range. max == min has no place (the position is left alone).
[[nodiscard]] std::optional<int> spinPlace(const SpinRange& range, double x) noexcept;

// The value after a step of count steps from value: a step down clamps to at least the minimum, any other
// to at most the maximum.
[[nodiscard]] double spinStep(const SpinRange& range, double value, int count) noexcept;

// The buddy text of x: "%g" with decimals -1, else a fixed or (when "%g" chooses an exponent) scientific
// text with that many decimals; with trim, zeros after the decimal point and then a bare point go (in the
// mantissa only when there is an exponent).
[[nodiscard]] std::string spinFormatValue(double x, int decimals, bool trim = true);

// x in an explicit printf format that takes one floating-point value ("%6.2lf", "%.3e", "%g" with
// flags, width and precision, "%%" elsewhere). A format of any other shape is refused, so that a bad
// format cannot read what was never passed.
[[nodiscard]] std::optional<std::string> spinFormatExplicit(std::string_view format, double x);

} // namespace drovane
