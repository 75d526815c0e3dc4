// Where the lines of a printed parameter list fall: the first page carries a seven-line header, so it
// holds fewer lines than the later ones. Units are twips, y growing upwards (page positions negative).
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace drovane {

struct PrmPrintLayout {
    static constexpr int kTopMargin = 680;
    static constexpr int kHeaderLines = 7;
    static constexpr int kLinePitch = 260;
    static constexpr int kBottomReserve = 1040;
    static constexpr int kTextLeft = 553;
    static constexpr int kRuleInset = 453;
    // The printer font's height, the same at any screen resolution.
    static constexpr int kFontHeight = 187;

    int pageHeight = 0; // printable height in twips
    // Height of a printed line's letters, descenders included, in twips; 0 when not known.
    int textHeight = 0;

    // The body top of a page (1-based).
    [[nodiscard]] static int bodyTop(int page) noexcept;
    // Lines that fit on a page.
    [[nodiscard]] int linesPerPage(int page) const noexcept;
    // The first list line (1-based) a page prints.
    [[nodiscard]] int firstLine(int page) const noexcept;
    // Pages needed for a list of lineCount lines (at least 1).
    [[nodiscard]] int pageCount(int lineCount) const noexcept;
};

// What the body of a page draws, from the top down. y is a line's top; a rule spans top to bottom.
struct PrmPrintItem {
    enum class Kind {
        Text,        // list line `line` (1-based) at y
        ColumnTitle, // the column-title line of a group block at y
        Rule,        // a rule from y to bottom
        ThinRule,    // a thin rule from y to bottom
    };
    Kind kind = Kind::Text;
    int y = 0;
    int bottom = 0;
    int line = 0;
    bool operator==(const PrmPrintItem&) const = default;
};

struct PrmPrintBody {
    std::vector<PrmPrintItem> items;
    // Where a line after the last one would go; the footer's rule hangs below it.
    int nextY = 0;
};

// Lays out the list lines of page (1-based): leading empty lines are skipped, an empty line with two
// more lines after it on the page makes a group block (rule, column title, thin rule) in place of
// itself and those two, and a thin rule follows every fifth printed line when more follow. With the
// text's height known, that rule lies in the gap below the line's descenders.
[[nodiscard]] PrmPrintBody layoutPrintBody(const PrmPrintLayout& layout, int page,
                                           std::span<const std::string_view> lines);

// A printable height in twips from a height in millimetres.
[[nodiscard]] int twipsOfMillimetres(double mm) noexcept;

} // namespace drovane
