// Where the lines of a printed parameter list fall: the first page carries a seven-line header, so it
// holds fewer lines than the later ones. Units are twips, y growing upwards (page positions negative).
#pragma once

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

    // The body top of a page (1-based).
    [[nodiscard]] static int bodyTop(int page) noexcept;
    // Lines that fit on a page.
    [[nodiscard]] int linesPerPage(int page) const noexcept;
    // The first list line (1-based) a page prints.
    [[nodiscard]] int firstLine(int page) const noexcept;
    // Pages needed for a list of lineCount lines (at least 1).
    [[nodiscard]] int pageCount(int lineCount) const noexcept;
};

// A printable height in twips from a height in millimetres.
[[nodiscard]] int twipsOfMillimetres(double mm) noexcept;

} // namespace drovane
