/*
 * Turns report content into pages of drawing steps, using only measurements passed in. paginate
 * derives the line budgets from the metrics, then a Paginator fills page after page, moving a
 * cursor of section and line through the content. Footers come last because they need the final
 * page count. drawPage later replays a page's steps on a canvas in the order they were added.
 */
#include "ui/print/reportlayout.h"

#include <algorithm>
#include <cstdio>

namespace drovane::report {

namespace {

constexpr int kBandPositions = 2;
constexpr int kHeavyPen = 4;
constexpr int kThinPen = 1;

// Bytes of the character at text[pos]: its sequence when it is well formed, else 1.
std::size_t characterLength(std::string_view text, std::size_t pos) noexcept {
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 1;
    // Lead bytes C2 to F4 announce two to four bytes; a stray continuation byte, C0, C1 or
    // anything above F4 stays at length 1.
    if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    } else if (lead >= 0xE0) {
        length = lead <= 0xEF ? 3 : 1;
    } else if (lead >= 0xC2) {
        length = 2;
    }
    if (pos + length > text.size()) {
        return 1;
    }
    // E4 B8 41 fails at its third byte, so E4 counts alone and the scan resumes at B8; the 41 is
    // not swallowed.
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) {
            return 1;
        }
    }
    return length;
}

// The longest start of line on a character boundary whose width is at most limit.
std::string_view cutToWidth(std::string_view line, int limit, const LineWidth& width) {
    if (width(line) <= limit) {
        return line;
    }
    std::vector<std::size_t> ends; // the end of each character
    for (std::size_t pos = 0; pos < line.size(); pos += characterLength(line, pos)) {
        ends.push_back(pos + characterLength(line, pos));
    }
    // Widths grow with the length: the last end that fits, found by halving.
    std::size_t fits = 0;
    // The search range is lo up to but not including hi. With five characters of which three fit,
    // mid goes 2 (fits), 4, 3 (both too wide), and the cut falls at ends[2]. If not even the first
    // character fits, the result is empty.
    std::size_t lo = 0;
    std::size_t hi = ends.size();
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (width(line.substr(0, ends[mid])) <= limit) {
            fits = ends[mid];
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    return line.substr(0, fits);
}

// Keeps references to the metrics, content and width function, which must outlive it. It is good
// for one run: the pages are moved out and the cursor is left at the end.
class Paginator {
public:
    Paginator(const ReportMetrics& metrics, const ReportContent& content, const LineWidth& lineWidth)
        : m_(metrics), g_(reportGeometry(metrics)), content_(content), lineWidth_(lineWidth) {}

    std::vector<ReportPage> run() {
        // The body runs before the test, so a report without sections still gets a first page with
        // its header.
        do {
            pages_.emplace_back();
            fillPage();
        } while (section_ < content_.sections.size());
        addFooters();
        return std::move(pages_);
    }

private:
    [[nodiscard]] int right() const { return m_.pageWidth - m_.right; }
    [[nodiscard]] bool fitsLine(std::string_view text) const {
        // A negative charsPerLine, from margins wider than the page, is raised to 0 before the
        // unsigned conversion would make it huge.
        return characterCount(text) <= static_cast<std::size_t>(std::max(g_.charsPerLine, 0));
    }
    void addText(int x, int y, std::string text, ReportFont font, ReportAlign align, bool tabbed = false) {
        addText(pages_.back(), ReportText{x, y, std::move(text), font, align, tabbed});
    }
    static void addText(ReportPage& page, ReportText text) {
        page.steps.push_back({ReportStep::Kind::Text, std::move(text), {}});
    }
    void addRule(int y, int pen) {
        pages_.back().steps.push_back({ReportStep::Kind::Rule, {}, ReportRule{m_.left, right(), y, pen}});
    }

    void drawTopOfFirstPage() {
        if (fitsLine(content_.dateTime)) {
            addText(right(), m_.top, content_.dateTime, ReportFont::Body, ReportAlign::RightTop);
        }
        if (fitsLine(content_.title)) {
            addText(m_.left, m_.top, content_.title, ReportFont::Title, ReportAlign::LeftTop);
        }
        drawHeaderBlock();
    }

    // The header lines between two heavy rules; an empty line leaves its place.
    void drawHeaderBlock() {
        const int first = m_.top + m_.titleLineHeight;
        addRule(first, kHeavyPen);
        for (std::size_t k = 0; k < content_.header.size(); ++k) {
            if (!content_.header[k].empty()) {
                addText(m_.left, first + 4 + static_cast<int>(k) * m_.lineHeight, content_.header[k],
                        ReportFont::Body, ReportAlign::LeftTop);
            }
        }
        addRule(first + 4 + 3 * m_.lineHeight, kHeavyPen);
    }

    void drawBand(const ReportSection& section, int top) {
        // The caller has already counted the band's two positions, so the space stays blank.
        if (!section.band) {
            return;
        }
        addRule(top, kHeavyPen);
        addText(m_.left, top + 4, section.title, ReportFont::Body, ReportAlign::LeftTop);
        addRule(top + m_.lineHeight + 4, kHeavyPen);
    }

    // Sections from where the last page stopped, as far as the page's line positions go. Positions are
    // counted from the page's first band; a band takes two and each line one.
    void fillPage() {
        const bool firstPage = pages_.size() == 1;
        const int h = firstPage ? g_.headerHeight : 0;
        // At least one body line per page, whatever the metrics, so the cursor moves on with each
        // page and run ends.
        const int lines = std::max(firstPage ? g_.linesFirstPage : g_.linesLaterPages, 1);
        const int budget = lines + kBandPositions;
        const int bodyTop = m_.top + g_.lineStep + h;
        if (firstPage) {
            drawTopOfFirstPage();
        }
        int used = 0;
        int onPage = 0;
        while (section_ < content_.sections.size()) {
            const ReportSection& section = content_.sections[section_];
            // A section starts only where its band and one line fit, so no band is left alone at
            // the foot of a page. An empty section needs just the band. The first section on a
            // page skips the test, since used is 0.
            const int needed = kBandPositions + (line_ < section.lines.size() ? 1 : 0);
            if (used > 0 && used + needed > budget) {
                break;
            }
            used += kBandPositions;
            // used already includes this band, hence the subtraction. After a first section of
            // three lines used goes from 5 to 7, and the second band stands five line heights
            // below the first.
            drawBand(section, m_.top + h + (used - kBandPositions) * m_.lineHeight);
            for (; line_ < section.lines.size() && used < budget; ++line_, ++used, ++onPage) {
                const int y = bodyTop + (used - kBandPositions) * m_.lineHeight;
                // onPage counts lines across sections and restarts on each page. With ruleEvery 5,
                // rules come above the 6th and 11th lines of a page.
                if (content_.ruleEvery > 0 && onPage > 0 && onPage % content_.ruleEvery == 0) {
                    addRule(y - 1, kThinPen);
                }
                const std::string_view text =
                    cutToWidth(section.lines[line_], m_.pageWidth - m_.left - m_.right, lineWidth_);
                addText(m_.left, y, std::string(text), ReportFont::Body, ReportAlign::LeftTop, true);
            }
            // line_ stays at the first line not yet printed, and the next page resumes there under
            // a repeated band.
            if (line_ < section.lines.size()) {
                break; // the page is full; the section goes on on the next page
            }
            ++section_;
            line_ = 0;
        }
        // Closes the body just below the last position used, whether or not the line count is a
        // multiple of ruleEvery.
        if (content_.ruleEvery > 0 && onPage > 0) {
            addRule(bodyTop + (used - kBandPositions) * m_.lineHeight + 1, kThinPen);
        }
    }

    void addFooters() {
        const std::string count = std::to_string(pages_.size());
        for (std::size_t p = 0; p < pages_.size(); ++p) {
            std::string footer = std::to_string(p + 1) + " / " + count;
            if (fitsLine(footer)) {
                addText(pages_[p], ReportText{right(), m_.pageHeight - m_.bottom, std::move(footer),
                                              ReportFont::Body, ReportAlign::RightBottom, false});
            }
        }
    }

    const ReportMetrics& m_;
    const ReportGeometry g_;
    const ReportContent& content_;
    const LineWidth& lineWidth_;
    std::vector<ReportPage> pages_;
    std::size_t section_ = 0;
    std::size_t line_ = 0;
};

} // namespace

ReportGeometry reportGeometry(const ReportMetrics& m) {
    // Guards against a font or a device that reports nothing: a line is at least one unit.
    const int lineHeight = std::max(m.lineHeight, 1);
    const int aveCharWidth = std::max(m.aveCharWidth, 1);
    ReportGeometry g;
    g.lineStep = m.lineHeight + 6;
    g.headerHeight = m.titleLineHeight + 4 * m.lineHeight + 4;
    const int available = m.pageHeight - m.top - m.bottom - 3 * m.lineHeight - 6;
    g.linesFirstPage = (available - g.headerHeight) / lineHeight - 2;
    g.linesLaterPages = available / lineHeight - 2;
    g.charsPerLine = (m.pageWidth - m.left - m.right) / aveCharWidth;
    return g;
}

void drawPage(const ReportPage& page, ReportCanvas& canvas) {
    for (const ReportStep& step : page.steps) {
        if (step.kind == ReportStep::Kind::Text) {
            canvas.text(step.text);
        } else {
            canvas.rule(step.rule);
        }
    }
}

std::vector<ReportPage> paginate(const ReportMetrics& metrics, const ReportContent& content,
                                 const LineWidth& lineWidth) {
    return Paginator(metrics, content, lineWidth).run();
}

std::string formatReportTime(int year, int month, int day, int hour, int minute, int second) {
    char text[64];
    std::snprintf(text, sizeof text, "%d/%2d/%2d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return text;
}

std::size_t characterCount(std::string_view text) noexcept {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += characterLength(text, pos)) {
        ++count;
    }
    return count;
}

} // namespace drovane::report
