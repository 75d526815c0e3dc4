// What the password prompt, the gear-ratio dialog and the value dialog decide, as plain functions.
#pragma once

#include <optional>
#include <string_view>

namespace drovane {

// The answer of a password check, with the message it shows first (0: none).
struct PasswordOutcome {
    int result = 0; // 1 accepted, 2 cancelled or locked, 7 refused
    unsigned messageId = 0;
};

// typed is empty when the user cancelled. lockedMarker is the text (string 15484) that marks an expected
// password no one can match. The comparison is exact and case-sensitive.
[[nodiscard]] PasswordOutcome checkPassword(std::optional<std::string_view> typed, std::string_view expected,
                                            std::string_view lockedMarker, bool quiet) noexcept;

// Both parts of a gear ratio lie in kLeastRatio..kMostRatio.
inline constexpr unsigned kLeastRatio = 1;
inline constexpr unsigned kMostRatio = 9999;
[[nodiscard]] bool gearRatioAccepted(unsigned first, unsigned second) noexcept;

// The value dialog's text as a number within minimum..maximum (both inclusive); nothing when the text is
// not a number or lies outside.
[[nodiscard]] std::optional<double> acceptedValue(std::string_view text, double minimum,
                                                  double maximum) noexcept;

} // namespace drovane
