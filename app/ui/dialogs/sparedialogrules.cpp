/*
 * Takes the decisions of the dialogs without any window: input goes in as text or numbers, and
 * results and message ids come out for the dialog to act on.
 */
#include "ui/dialogs/sparedialogrules.h"

#include "ids/stringids.h"
#include "platform/text.h"

namespace drovane {

namespace {} // namespace

PasswordOutcome checkPassword(std::optional<std::string_view> typed, std::string_view expected,
                              std::string_view lockedMarker, bool quiet) noexcept {
    if (!typed) {
        return {2, 0};
    }
    // Tested before the typed text, so that typing the marker itself gives 2 and not 1. quiet does
    // not silence this message, only the one for a wrong password.
    if (expected == lockedMarker) {
        return {2, kIdsPasswordLocked};
    }
    if (*typed != expected) {
        return {7, quiet ? 0U : kIdsPasswordWrong};
    }
    return {1, 0};
}

bool gearRatioAccepted(unsigned first, unsigned second) noexcept {
    const auto inRange = [](unsigned v) { return v >= kLeastRatio && v <= kMostRatio; };
    return inRange(first) && inRange(second);
}

std::optional<double> acceptedValue(std::string_view text, double minimum, double maximum) noexcept {
    const auto value = plat::parseDouble(text);
    if (!value || *value < minimum || *value > maximum) {
        return std::nullopt;
    }
    return value;
}

} // namespace drovane
