// The layout of text reports, drawn onto a recording canvas with fixed metrics: 50 body lines fit on
// page 1 and 60 on later pages, 95 characters on a line.
#include "ui/print/reportlayout.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace drovane::report;

constexpr int kLineHeight = 40;
constexpr int kCharWidth = 20;
constexpr int kCharsPerLine = 95;

// With margins of 100 on both sides, 2100 leaves 1900 units for text, which at 20 a character
// makes the 95 characters of a line.
ReportMetrics metrics() {
    ReportMetrics m;
    m.pageWidth = 2100;
    m.pageHeight = 2806;
    m.lineHeight = kLineHeight;
    m.aveCharWidth = kCharWidth;
    m.titleLineHeight = 200;
    return m;
}

// A fixed-pitch printer: every character one average width, tabs to every eighth column.
int width(std::string_view line) {
    std::size_t column = 0;
    for (std::size_t pos = 0; pos < line.size();) {
        if (line[pos] == '\t') {
            column = (column / 8 + 1) * 8;
            ++pos;
            continue;
        }
        std::size_t next = pos + 1;
        // UTF-8 continuation bytes have the top bits 10 and belong to the character before them,
        // so a two-byte é takes one column. The size check keeps a sequence cut off at the end
        // from reading past the line.
        while (next < line.size() && (static_cast<unsigned char>(line[next]) & 0xC0) == 0x80) {
            ++next;
        }
        ++column;
        pos = next;
    }
    return static_cast<int>(column) * kCharWidth;
}

// What a page put on the canvas, by kind.
struct RecordedPage {
    std::vector<ReportText> bodyLines;
    std::vector<ReportText> otherTexts;
    std::vector<ReportRule> thinRules;
    std::vector<ReportRule> heavyRules;
};

class RecordingCanvas : public ReportCanvas {
public:
    // Body lines are told apart by their tabbed flag alone; the time, titles, header lines, band
    // texts and footer go to otherTexts in drawing order, which the tests index into.
    void text(const ReportText& t) override { (t.tabbed ? page->bodyLines : page->otherTexts).push_back(t); }
    void rule(const ReportRule& r) override {
        (r.pen == 1 ? page->thinRules : page->heavyRules).push_back(r);
    }
    // Has to point at a page before drawPage() is called, since both methods write through it
    // unchecked.
    RecordedPage* page = nullptr;
};

std::vector<RecordedPage> record(const ReportContent& content) {
    const auto pages = paginate(metrics(), content, width);
    // The vector gets its full size at once, so the pointers handed to the canvas are not
    // invalidated by growth.
    std::vector<RecordedPage> recorded(pages.size());
    RecordingCanvas canvas;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        canvas.page = &recorded[i];
        drawPage(pages[i], canvas);
    }
    return recorded;
}

std::vector<std::string> numberedLines(const std::string& prefix, int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        lines.push_back(prefix + std::to_string(i + 1));
    }
    return lines;
}

std::vector<std::string> bodyTexts(const std::vector<RecordedPage>& pages) {
    std::vector<std::string> texts;
    for (const RecordedPage& p : pages) {
        for (const ReportText& t : p.bodyLines) {
            texts.push_back(t.text);
        }
    }
    return texts;
}

std::vector<std::string> textsOf(const RecordedPage& page) {
    std::vector<std::string> texts;
    for (const ReportText& t : page.otherTexts) {
        texts.push_back(t.text);
    }
    return texts;
}

// A ruleEvery of 0 means no thin rules. The true in the section asks for its band.
ReportContent oneSection(int lines, int ruleEvery = 0) {
    ReportContent c;
    c.title = "Report";
    c.dateTime = formatReportTime(2024, 3, 7, 9, 5, 1);
    c.sections = {{"Subtitle", true, numberedLines("line ", lines)}};
    c.ruleEvery = ruleEvery;
    return c;
}

TEST(ReportLayout, GeometryFollowsTheMetrics) {
    const ReportGeometry g = reportGeometry(metrics());
    // The line step of 46 is the 40 of a line plus 6. It separates a band's top from the first
    // line below it, while body lines follow each other by 40.
    EXPECT_EQ(g.lineStep, 46);
    EXPECT_EQ(g.headerHeight, 364);
    EXPECT_EQ(g.linesFirstPage, 50);
    EXPECT_EQ(g.linesLaterPages, 60);
    EXPECT_EQ(g.charsPerLine, kCharsPerLine);

    ReportMetrics nothing; // a device that reports no font metrics divides by nothing
    const ReportGeometry none = reportGeometry(nothing);
    EXPECT_LT(none.linesFirstPage, 1);
}

TEST(ReportLayout, PagesHoldTheLinesTheCountAssumesAndEveryLineOnce) {
    struct Case {
        int lines;
        std::vector<std::size_t> perPage;
    };
    // The cases sit on the edges of the page sizes: 50 lines just fit, 51 spill one over, and 171
    // is 50 + 60 + 60 + 1. A report without lines still gets one page with its footer.
    const Case cases[] = {
        {0, {0}},
        {1, {1}},
        {50, {50}},
        {51, {50, 1}},
        {110, {50, 60}},
        {120, {50, 60, 10}},
        {171, {50, 60, 60, 1}},
    };
    for (const Case& c : cases) {
        const ReportContent content = oneSection(c.lines);
        const auto pages = record(content);
        // An assertion, because the loop below indexes perPage by the number of recorded pages.
        ASSERT_EQ(pages.size(), c.perPage.size()) << c.lines << " lines";
        for (std::size_t p = 0; p < pages.size(); ++p) {
            EXPECT_EQ(pages[p].bodyLines.size(), c.perPage[p]) << c.lines << " lines, page " << p + 1;
            const std::string footer = std::to_string(p + 1) + " / " + std::to_string(pages.size());
            // The footer is the last text drawn on a page. It hangs from the lower right corner
            // inside the margins, 2100 - 100 by 2806 - 100.
            const ReportText& last = pages[p].otherTexts.back();
            EXPECT_EQ(last,
                      (ReportText{2000, 2706, footer, ReportFont::Body, ReportAlign::RightBottom, false}));
        }
        // The lines of all pages put together must equal the input, which rules out a line lost,
        // doubled or moved at a page break.
        EXPECT_EQ(bodyTexts(pages), content.sections[0].lines) << c.lines << " lines";
    }
}

TEST(ReportLayout, LinesFollowEachOtherBelowTheBandFromTheHeaderDown) {
    const auto pages = record(oneSection(120));
    // Page 1: the band right below the header block, the first line a line step below the band's top.
    EXPECT_EQ(pages[0].heavyRules[2], (ReportRule{100, 2000, 464, 4}));
    // Rules 0 and 1 belong to the header block, so the band's pair has the indices 2 and 3. Its
    // top is 100 + 364 = 464, and the first line is at 464 + 46 = 510.
    EXPECT_EQ(pages[0].heavyRules[3], (ReportRule{100, 2000, 508, 4}));
    EXPECT_EQ(pages[0].bodyLines[0].y, 510);
    EXPECT_EQ(pages[0].bodyLines[49].y, 510 + 49 * kLineHeight);
    EXPECT_EQ(pages[0].bodyLines[0].x, 100);
    // Later pages: the band at the top margin and no header.
    EXPECT_EQ(pages[1].heavyRules.front(), (ReportRule{100, 2000, 100, 4}));
    EXPECT_EQ(pages[1].bodyLines[0].y, 146);
    EXPECT_EQ(pages[1].bodyLines[59].y, 146 + 59 * kLineHeight);
    // The last line starts at 146 + 59 * 40 = 2506 and ends at 2546, below the limit of 2626.
    EXPECT_LT(pages[1].bodyLines[59].y + kLineHeight, 2806 - 100 - 2 * kLineHeight) << "clear of the footer";
    EXPECT_EQ(textsOf(pages[1]), (std::vector<std::string>{"Subtitle", "2 / 3"}));
}

TEST(ReportLayout, SectionsSpanPagesAndTheirBandsCountAsTwoLines) {
    ReportContent c;
    c.sections = {{"A", true, numberedLines("a", 30)}, {"B", true, numberedLines("b", 30)}, {"C", true, {}}};
    const auto pages = record(c);
    ASSERT_EQ(pages.size(), 2u);
    // Page 1: band A, 30 lines, band B two positions further, the 18 lines left of the budget of 52.
    EXPECT_EQ(pages[0].bodyLines.size(), 48u);
    EXPECT_EQ(pages[0].bodyLines[30].text, "b1");
    // One line height leads to the next position and two more are taken by B's band.
    EXPECT_EQ(pages[0].bodyLines[30].y, pages[0].bodyLines[29].y + 3 * kLineHeight);
    // Page 2 goes on with B under its band again, then the empty C has its band only.
    EXPECT_EQ(textsOf(pages[1]), (std::vector<std::string>{"B", "C", "2 / 2"}));
    // Page 1 ended with b18, so 12 lines of B are left for this page.
    EXPECT_EQ(pages[1].bodyLines.front().text, "b19");
    std::vector<std::string> all = numberedLines("a", 30);
    for (const auto& b : numberedLines("b", 30)) {
        all.push_back(b);
    }
    EXPECT_EQ(bodyTexts(pages), all);
}

TEST(ReportLayout, ABandThatWouldEndThePageMovesToTheNextPage) {
    ReportContent c;
    // A takes 2 + 49 = 51 of the 52 positions. B would need at least 3, two for its band and one
    // for a line, so it starts on page 2 and no band is left alone at the foot of page 1.
    c.sections = {{"A", true, numberedLines("a", 49)}, {"B", true, numberedLines("b", 2)}};
    const auto pages = record(c);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].bodyLines.size(), 49u) << "no room for B's band and a line of it";
    EXPECT_EQ(textsOf(pages[1]), (std::vector<std::string>{"B", "2 / 2"}));
}

TEST(ReportLayout, WithoutABandTheLinesKeepTheirPlaces) {
    ReportContent c = oneSection(10);
    c.sections[0].band = false;
    const auto pages = record(c);
    EXPECT_EQ(pages[0].heavyRules.size(), 2u) << "the header block's rules only";
    // The band's space stays reserved when the band is not drawn, so the first line is at 510
    // either way and the page count does not depend on the flag.
    EXPECT_EQ(pages[0].bodyLines[0].y, 510);
}

TEST(ReportLayout, ThinRulesComeEveryNLinesOfAPageWithOneClosingRule) {
    const auto pages = record(oneSection(62, 5));
    ASSERT_EQ(pages.size(), 2u);
    const auto& first = pages[0];
    ASSERT_EQ(first.thinRules.size(), 10u); // above lines 5, 10, ..., 45 of the page and one closing
    EXPECT_EQ(first.thinRules[0], (ReportRule{100, 2000, first.bodyLines[5].y - 1, 1}));
    EXPECT_EQ(first.thinRules[8].y, first.bodyLines[45].y - 1);
    EXPECT_EQ(first.thinRules[9].y, first.bodyLines[49].y + kLineHeight + 1);
    const auto& second = pages[1]; // 12 lines: above lines 5 and 10, then the closing rule
    ASSERT_EQ(second.thinRules.size(), 3u);
    EXPECT_EQ(second.thinRules[1].y, second.bodyLines[10].y - 1);
    EXPECT_EQ(second.thinRules[2].y, second.bodyLines[11].y + kLineHeight + 1);

    EXPECT_TRUE(record(oneSection(62, 0))[0].thinRules.empty());
    EXPECT_EQ(record(oneSection(17, 5))[0].thinRules.size(), 4u) << "above 5, 10, 15 and the closing rule";
}

TEST(ReportLayout, PageOneCarriesTimeTitleAndHeaderLinesInTheirPlaces) {
    ReportContent c = oneSection(3);
    // The empty middle line draws no text, which is why only two header lines are counted, but it
    // still moves "third" down to 304 + 80 = 384.
    c.header = {"first", "", "third"};
    const auto pages = record(c);
    const auto& texts = pages[0].otherTexts;
    ASSERT_EQ(texts.size(), 6u); // time, title, two header lines, subtitle, footer
    EXPECT_EQ(texts[0],
              (ReportText{2000, 100, "2024/ 3/ 7 09:05:01", ReportFont::Body, ReportAlign::RightTop, false}));
    EXPECT_EQ(texts[1], (ReportText{100, 100, "Report", ReportFont::Title, ReportAlign::LeftTop, false}));
    EXPECT_EQ(texts[2].y, 100 + 200 + 4);
    EXPECT_EQ(texts[3].text, "third");
    EXPECT_EQ(texts[3].y, 100 + 200 + 4 + 2 * kLineHeight) << "the empty line leaves its place";
    EXPECT_EQ(pages[0].heavyRules[0].y, 300);
    // The lower rule of the header block follows the three lines, the empty one included: 304 +
    // 120 = 424.
    EXPECT_EQ(pages[0].heavyRules[1].y, 300 + 4 + 3 * kLineHeight);
}

TEST(ReportLayout, TextsWiderThanALineAreLeftOutOrCut) {
    ReportContent c = oneSection(0);
    c.title = std::string(kCharsPerLine, 'T');
    EXPECT_EQ(textsOf(record(c)[0])[1], c.title) << "as long as a line: printed";
    c.title += "T";
    // Index 0 is the time. With the title gone the next text moves up to index 1, so finding the
    // subtitle there proves the title was not drawn, not even in part.
    EXPECT_EQ(textsOf(record(c)[0])[1], "Subtitle") << "longer than a line: left out";

    struct Case {
        const char* what;
        std::string line;
        std::string printed;
    };
    // Body lines are cut, unlike the title. The leading tab uses 8 of the 95 columns, so 87
    // characters remain after it.
    const Case cases[] = {
        {"300 characters", std::string(300, 'x'), std::string(kCharsPerLine, 'x')},
        {"a tab takes its columns", "\t" + std::string(100, 'y'), "\t" + std::string(kCharsPerLine - 8, 'y')},
        {"fits", std::string(kCharsPerLine, 'z'), std::string(kCharsPerLine, 'z')},
    };
    for (const Case& k : cases) {
        ReportContent lines = oneSection(0);
        // The second line shows that the cut rest is dropped and not wrapped onto a line of its
        // own.
        lines.sections[0].lines = {k.line, "after"};
        EXPECT_EQ(bodyTexts(record(lines)), (std::vector<std::string>{k.printed, "after"})) << k.what;
    }
    std::string accents;
    for (int i = 0; i < 100; ++i) {
        accents += "é";
    }
    ReportContent utf8 = oneSection(0);
    utf8.sections[0].lines = {accents};
    // Each é is two bytes, so 95 characters are 190 bytes. A cut counted in bytes would print too
    // few characters and could split one in half.
    EXPECT_EQ(bodyTexts(record(utf8))[0], accents.substr(0, 2 * kCharsPerLine));
}

TEST(ReportLayout, CharactersAreCountedNotBytes) {
    EXPECT_EQ(characterCount(""), 0u);
    EXPECT_EQ(characterCount("abc"), 3u);
    // These are 3 + 3 + 2 = 8 bytes for three characters.
    EXPECT_EQ(characterCount("中文é"), 3u);
    EXPECT_EQ(characterCount("\xE4\xB8"), 2u) << "a broken sequence counts byte by byte";
}

} // namespace
