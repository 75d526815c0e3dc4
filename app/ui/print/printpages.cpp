#include "ui/print/printpages.h"

#include <algorithm>
#include <cmath>

namespace drovane {

namespace {

constexpr double kMarginsMm = 24.0;
constexpr double kMmPerInch = 25.4;
constexpr double kPointsPerInch = 72.0;
constexpr double kHeaderPoints = 18.0;
constexpr double kLinePoints = 13.0;

} // namespace

int linesPerPage(int pageHeightMm) noexcept {
    const double points = (pageHeightMm - kMarginsMm) / kMmPerInch * kPointsPerInch;
    const double lines = std::floor((points - kHeaderPoints) / kLinePoints) - 1.0;
    // A page too short for the header would otherwise give no lines, or fewer than none.
    return lines < 1.0 ? 1 : static_cast<int>(lines);
}

int printPageCount(int lines, int headerLines, int perPage) noexcept {
    const long long total = std::max(0LL, static_cast<long long>(lines) + headerLines);
    const long long per = std::max(1, perPage);
    return static_cast<int>(std::max(1LL, (total + per - 1) / per));
}

} // namespace drovane
