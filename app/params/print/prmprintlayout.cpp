#include "params/print/prmprintlayout.h"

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
    return std::max(1, (std::max(lineCount, 0) + kHeaderLines + perPage - 1) / perPage);
}

namespace {

constexpr int kFirstLineOffset = 500;
constexpr int kRowsPerRule = 5;
// The thin rule after every fifth line when the text's height is not known, and its thickness.
constexpr int kThinRuleTop = 184;
constexpr int kThinRuleBottom = 200;
constexpr int kThinRuleThickness = kThinRuleBottom - kThinRuleTop;
// A group block: its rule, column title and thin rule below the line's top, and its height.
constexpr int kBlockRuleTop = 132;
constexpr int kBlockRuleBottom = 164;
constexpr int kBlockTitle = 240;
constexpr int kBlockThinTop = 536;
constexpr int kBlockThinBottom = 552;
constexpr int kBlockHeight = 620;
// An empty line and the two after it make one group block.
constexpr int kBlockLines = 3;

// Where the thin rule after a line starts below the line's top: in the middle of the gap between the
// line's descenders and the next line, never below the next line's top.
int thinRuleTop(int textHeight) noexcept {
    if (textHeight <= 0) {
        return kThinRuleTop;
    }
    const int gap = PrmPrintLayout::kLinePitch - textHeight;
    return std::clamp(textHeight + (gap - kThinRuleThickness) / 2, 0,
                      PrmPrintLayout::kLinePitch - kThinRuleThickness);
}

} // namespace

PrmPrintBody layoutPrintBody(const PrmPrintLayout& layout, int page,
                             std::span<const std::string_view> lines) {
    using Kind = PrmPrintItem::Kind;
    PrmPrintBody body;
    int y = PrmPrintLayout::bodyTop(page) - kFirstLineOffset;
    const int total = static_cast<int>(lines.size());
    const int first = layout.firstLine(page);
    const int last = std::min(total, first + layout.linesPerPage(page) - 1);
    const int ruleTop = thinRuleTop(layout.textHeight);
    int printed = 0;
    bool started = false;
    for (int i = first; i <= last; ++i) {
        const bool empty = lines[static_cast<std::size_t>(i - 1)].empty();
        if (empty && !started) {
            continue;
        }
        started = true;
        if (empty && i + kBlockLines - 1 <= last) {
            body.items.push_back({Kind::Rule, y - kBlockRuleTop, y - kBlockRuleBottom, 0});
            body.items.push_back({Kind::ColumnTitle, y - kBlockTitle, 0, 0});
            body.items.push_back({Kind::ThinRule, y - kBlockThinTop, y - kBlockThinBottom, 0});
            y -= kBlockHeight;
            printed = 0;
            i += kBlockLines - 1;
            continue;
        }
        body.items.push_back({Kind::Text, y, 0, i});
        ++printed;
        if (printed % kRowsPerRule == 0 && i < last) {
            body.items.push_back({Kind::ThinRule, y - ruleTop, y - ruleTop - kThinRuleThickness, 0});
        }
        y -= PrmPrintLayout::kLinePitch;
    }
    body.nextY = y;
    return body;
}

int twipsOfMillimetres(double mm) noexcept {
    return static_cast<int>(mm / 25.4 * 1440.0);
}

} // namespace drovane
