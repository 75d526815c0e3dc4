/*
 * Places text on a grid whose cells are as wide as the digit 0, so a glyph's own width doesn't
 * shift what follows it. The line is split into narrow and wide runs, and each run starts from its
 * own first cell.
 */
#include "ui/print/celltext.h"

#include "platform/textcells.h"

#include <algorithm>
#include <string>
#include <vector>

namespace drovane {

namespace {

// The left edge of cell `cell` of a line that starts at x.
int cellX(const platqt::DeviceContext& dc, int x, std::size_t cell) {
    return x + dc.GetTextExtent(std::string(cell, '0')).width();
}

} // namespace

void textOutOnCells(platqt::DeviceContext& dc, int x, int y, std::string_view line) {
    const std::vector<plat::CellRun> runs = plat::cellRuns(line);
    if (runs.size() == 1 && !runs.front().wide) {
        dc.TextOut(x, y, line);
        return;
    }
    for (const plat::CellRun& run : runs) {
        std::string_view text = line.substr(run.offset, run.length);
        if (!run.wide) {
            dc.TextOut(cellX(dc, x, run.firstCell), y, text);
            continue;
        }
        for (std::size_t cell = run.firstCell; !text.empty(); cell += 2) {
            // Takes at least one byte, so the loop ends even when nothing fits in two cells.
            const std::string_view one =
                text.substr(0, std::max<std::size_t>(1, plat::cellFitLength(text, 2)));
            // With cells of 20 and a glyph 30 wide, 10 are left over and the glyph starts 5 in.
            const int left = cellX(dc, x, cell);
            const int room = cellX(dc, x, cell + 2) - left;
            dc.TextOut(left + (room - dc.GetTextExtent(one).width()) / 2, y, one);
            text.remove_prefix(one.size());
        }
    }
}

int cellTextWidth(const platqt::DeviceContext& dc, std::string_view line) {
    return cellX(dc, 0, plat::textCells(line));
}

} // namespace drovane
