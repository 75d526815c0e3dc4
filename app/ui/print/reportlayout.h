// The layout of a text report on paper, without a printer: the page-1 header (date and time, title,
// three header lines between two rules), the body of titled sections with optional thin rules every n
// lines, and the page number "p / n" in every page's footer. Metrics and lines go in; pages of drawing
// steps come out, which a canvas (the printer's, or a test's) draws.
//
// Lengths are in 0.1 mm, measured downward from the page's top edge. The page count follows what the
// pages take, so no line is lost: a page holds L body lines below one section band (L as lines on page 1
// or on later pages), every further band takes two line positions of that budget, a page that goes on
// with a section starts with that section's band again, and a section that ended is not drawn again.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace drovane::report {

struct ReportMetrics {
    int pageWidth = 0;  // printable width
    int pageHeight = 0; // printable height
    int lineHeight = 0; // body font: height plus external leading
    int aveCharWidth = 0;
    int titleLineHeight = 0; // title font: height plus external leading
    int top = 100;
    int bottom = 100;
    int left = 100;
    int right = 100;
};

// What the metrics give.
struct ReportGeometry {
    int lineStep = 0;        // line height + 6: from a band's top to its first line
    int headerHeight = 0;    // title line, four lines and 4
    int linesFirstPage = 0;  // body lines of page 1
    int linesLaterPages = 0; // body lines of the pages after it
    int charsPerLine = 0;    // characters of the average width between the margins
};

[[nodiscard]] ReportGeometry reportGeometry(const ReportMetrics& metrics);

struct ReportSection {
    std::string title;
    bool band = true; // false: no band is drawn, but its line positions stay
    std::vector<std::string> lines;
};

struct ReportContent {
    std::string title;
    std::string dateTime;
    std::array<std::string, 3> header;
    std::vector<ReportSection> sections;
    int ruleEvery = 0; // body lines between thin rules; 0 for none
};

enum class ReportFont { Body, Title };

enum class ReportAlign {
    LeftTop,     // the point is the text's top-left corner
    RightTop,    // its top-right corner
    RightBottom, // its bottom-right corner
};

struct ReportText {
    int x = 0;
    int y = 0;
    std::string text;
    ReportFont font = ReportFont::Body;
    ReportAlign align = ReportAlign::LeftTop;
    bool tabbed = false; // tabs advance to the printer's default stops (body lines)
    bool operator==(const ReportText&) const = default;
};

struct ReportRule {
    int x1 = 0;
    int x2 = 0;
    int y = 0;
    int pen = 1; // pen width
    bool operator==(const ReportRule&) const = default;
};

// One drawing step: a text or a rule, as kind says.
struct ReportStep {
    enum class Kind { Text, Rule };
    Kind kind = Kind::Text;
    ReportText text;
    ReportRule rule;
};

struct ReportPage {
    std::vector<ReportStep> steps;
};

// Where a report's steps are drawn.
class ReportCanvas {
public:
    virtual ~ReportCanvas() = default;
    virtual void text(const ReportText& text) = 0;
    virtual void rule(const ReportRule& rule) = 0;
};

void drawPage(const ReportPage& page, ReportCanvas& canvas);

// The printed width of a body line with its tabs advanced, in 0.1 mm.
using LineWidth = std::function<int(std::string_view line)>;

// The pages of content. A body line wider than the space between the margins is cut there, on a
// character boundary; the title, the date and time and the page number are left out when they have more
// characters than a line holds. There is always at least one page.
[[nodiscard]] std::vector<ReportPage> paginate(const ReportMetrics& metrics, const ReportContent& content,
                                               const LineWidth& lineWidth);

// "%d/%2d/%2d %02d:%02d:%02d": year, month, day, hour, minute, second.
[[nodiscard]] std::string formatReportTime(int year, int month, int day, int hour, int minute, int second);

// The number of characters of UTF-8 text (bytes that are not valid UTF-8 count one each).
[[nodiscard]] std::size_t characterCount(std::string_view text) noexcept;

} // namespace drovane::report
