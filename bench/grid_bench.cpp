// The parameter chart's filter pass on its grid, under the offscreen platform: 1,501 rows × 12 columns of
// text; with redraw off every one of the 1,500 code rows gets its height (280 twips shown, 0 hidden, two
// rows in three shown), the first shown row becomes the top row, and each shown row's columns 1 to 11 get
// their background (grey and white by turns) through the current cell; then redraw on and the repaint that
// follows. Held against one full repaint of the same grid; goal at most 3 times the repaint.
#include "goal.h"
#include "offscreenapp.h"
#include "platform/qt/grid.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <string>

namespace {

constexpr int kRows = 1'501;
constexpr int kCols = 12;
constexpr double kFilterGoal = 3.0;

QApplication& application() {
    return benchapp::offscreenApplication();
}

void fill(platqt::Grid& grid) {
    grid.setRedraw(false);
    grid.setRows(kRows);
    grid.setCols(kCols);
    grid.setFormatString("^No.|<Code|<Name|>Value|>Unit|>Compare|>Default|>Min|>Max|<Attr|<Group|<Note");
    for (int r = 1; r < kRows; ++r) {
        const std::string code = "F" + std::to_string(r / 100) + "." + std::to_string(r % 100);
        grid.setTextMatrix(r, 0, std::to_string(r));
        grid.setTextMatrix(r, 1, code);
        grid.setTextMatrix(r, 2, "Parameter " + code);
        for (int c = 3; c < kCols; ++c) {
            grid.setTextMatrix(r, c, std::to_string(r * c % 1000) + ".0");
        }
    }
    grid.setRedraw(true);
}

// Shows the rows of one filter: odd passes hide every third row from row 3, even ones from row 1.
void filterPass(platqt::Grid& grid, int pass) {
    grid.setRedraw(false);
    int shown = 0;
    for (int r = 1; r < kRows; ++r) {
        if ((r + pass) % 3 == 0) {
            grid.setRowHeight(r, 0);
            continue;
        }
        grid.setRowHeight(r, 280);
        if (++shown == 1) {
            grid.setTopRow(r);
        }
        const platqt::ColorRef back = shown % 2 == 1 ? 0xC0C0C0 : 0xFFFFFF;
        grid.setRow(r);
        for (int c = 1; c < kCols; ++c) {
            grid.setCol(c);
            grid.setCellBackColor(back);
        }
    }
    grid.setRedraw(true);
    grid.viewport()->repaint();
}

void BM_GridFilterPass(benchmark::State& state) {
    application();
    platqt::Grid grid;
    grid.resize(1000, 700);
    fill(grid);
    grid.show();
    QApplication::processEvents();
    benchgoal::RatioTimer timer(state);
    int pass = 0;
    for (auto _ : state) {
        timer.figure([&] { filterPass(grid, ++pass); });
        timer.baseline([&] { grid.viewport()->repaint(); });
    }
    timer.report(kFilterGoal);
}
BENCHMARK(BM_GridFilterPass)->Unit(benchmark::kMillisecond);

} // namespace
