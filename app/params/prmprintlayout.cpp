#include "params/prmprintlayout.h"

#include <algorithm>
#include <cmath>

namespace drovane {

int PrmPrintLayout::bodyTop(int page) noexcept {
    return page <= 1 ? -kTopMargin - kHeaderLines * kLinePitch : -kTopMargin;
}

int PrmPrintLayout::linesPerPage(int page) const noexcept {
    const int room = bodyTop(page) + pageHeight - kBottomReserve;
    return std::max(1, static_cast<int>(std::floor(static_cast<double>(room) / kLinePitch)) - 1);
}

int PrmPrintLayout::firstLine(int page) const noexcept {
    if (page <= 1) {
        return 1;
    }
    // Page 1 holds kHeaderLines fewer lines than a later page.
    return (page - 1) * linesPerPage(page) - (kHeaderLines - 1);
}

int PrmPrintLayout::pageCount(int lineCount) const noexcept {
    const int perPage = linesPerPage(2);
    // With 53 lines a page, 46 lines give 105 / 53 = 1 page and 47 give 106 / 53 = 2.
    return std::max(1, (std::max(lineCount, 0) + kHeaderLines + perPage - 1) / perPage);
}

int twipsOfMillimetres(double mm) noexcept {
    return static_cast<int>(mm / 25.4 * 1440.0);
}

} // namespace drovane
