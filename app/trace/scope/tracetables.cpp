/*
 * Turns the codes and formula texts of a trace into numbers: sample periods, time spans,
 * conversion factors and decimals. The code look-ups check the code against its table first and
 * give a default when it does not fit, so they can be called with any int.
 */
#include "trace/scope/tracetables.h"

#include "platform/text.h"

#include <algorithm>
#include <array>

namespace drovane {

namespace {

constexpr std::array<int, 8> kPeriodsMs = {1, 2, 5, 10, 20, 50, 100, 200};
constexpr int kDefaultPeriodMs = 50;

constexpr std::array<int, 16> kRealTimeSpansMs = {1000,    2000,    5000,    10000,  20000,  30000,
                                                  40000,   50000,   60000,   300000, 600000, 1200000,
                                                  1800000, 2400000, 3000000, 3600000};
constexpr std::array<int, 14> kTriggeredSpansMs = {100,   200,   500,   1000,  2000,  5000,   10000,
                                                   20000, 30000, 40000, 50000, 60000, 300000, 600000};
constexpr int kDefaultSpanMs = 1000;
constexpr int kMaxDecimals = 9;

// Only the table's length is used: with eight entries, codes 0..7 pass.
template <std::size_t N>
bool inTable(const std::array<int, N>&, int code) noexcept {
    return code >= 0 && static_cast<std::size_t>(code) < N;
}

} // namespace

int samplePeriodMs(int periodCode) noexcept {
    return isPeriodCode(periodCode) ? kPeriodsMs[static_cast<std::size_t>(periodCode)] : kDefaultPeriodMs;
}

bool isPeriodCode(int periodCode) noexcept {
    return inTable(kPeriodsMs, periodCode);
}

// The mode must match the code's origin, as the tables differ: code 3 is 10000 ms in real time but
// 1000 ms when triggered.
bool isTimeBaseCode(bool triggered, int code) noexcept {
    return triggered ? inTable(kTriggeredSpansMs, code) : inTable(kRealTimeSpansMs, code);
}

int timeBaseMs(bool triggered, int code) noexcept {
    if (!isTimeBaseCode(triggered, code)) {
        return kDefaultSpanMs;
    }
    const auto i = static_cast<std::size_t>(code);
    return triggered ? kTriggeredSpansMs[i] : kRealTimeSpansMs[i];
}

// May change the settings: a real-time code outside its table is reset to 0, which is 1000 ms. A
// triggered code is left as it is, though the returned span is then also 1000 ms.
int timeBaseOfSettings(TraceSettings& settings) noexcept {
    const bool triggered = settings.nMode != 0;
    if (!triggered && !isTimeBaseCode(false, settings.nTimeBaseCode)) {
        settings.nTimeBaseCode = 0;
    }
    return timeBaseMs(triggered, settings.nTimeBaseCode);
}

// Reads "numerator/divisor:decimals": "6000/20000:2" gives factor 0.3 and 2 decimals. A text that
// is empty or begins with '0' leaves the result at its initial values. The colon is searched for
// only behind the slash.
ConversionFormula parseConversionFormula(std::string_view formula) noexcept {
    ConversionFormula result;
    if (formula.empty() || formula.front() == '0') {
        return result;
    }
    const std::size_t slash = formula.find('/');
    const double numerator = plat::parseLeadingDouble(formula.substr(0, slash));
    if (slash == std::string_view::npos) {
        // No divisor: the numerator alone is the factor.
        result.factor = numerator;
        return result;
    }
    const std::string_view rest = formula.substr(slash + 1);
    const std::size_t colon = rest.find(':');
    const double divisor = plat::parseLeadingDouble(rest.substr(0, colon));
    // A zero divisor gives factor 0 instead of an infinite one.
    result.factor = divisor != 0.0 ? numerator / divisor : 0.0;
    if (colon != std::string_view::npos) {
        result.decimals = static_cast<std::int16_t>(plat::parseLeadingInt(rest.substr(colon + 1)));
    }
    return result;
}

// Replaces each "Nmax" in one pass over the source text: with 6000, "Nmax/20000" becomes
// "6000/20000", which parseConversionFormula can read.
std::string replaceNmax(std::string_view formula, int scalingValue, std::size_t capacity) {
    constexpr std::string_view kNmax = "Nmax";
    const std::string value = plat::formatInt(scalingValue);
    std::string text;
    for (std::size_t at = 0; at < formula.size();) {
        if (formula.substr(at, kNmax.size()) == kNmax) {
            text += value;
            at += kNmax.size();
        } else {
            text += formula[at++];
        }
    }
    // The capacity includes a terminating byte, so 32 leaves at most 31 bytes of text. Zero is
    // handled apart because capacity - 1 would wrap around.
    text.resize(capacity == 0 ? 0 : plat::utf8FitLength(text, capacity - 1));
    return text;
}

// Decimals parsed from a formula are not range-checked there; here -1 becomes 0 and 12 becomes 9.
std::string formatFixedDecimals(double value, int decimals) {
    return plat::formatFixed(value, std::clamp(decimals, 0, kMaxDecimals));
}

} // namespace drovane
