// The grid: format strings, sizes in twips, the current cell and its notifications, hidden rows, the mouse,
// the top row, cell formats across redraw and clear, and a column drag, on real widgets under the
// offscreen platform.
#include "platform/qt/grid.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

namespace {

using platqt::Grid;

// A shown grid of rows × cols with every scrolling cell 20 pixels high and 60 wide at 96 dpi (300 and
// 900 twips), so that pixel positions can be worked out in the test.
class GridTest : public ::testing::Test {
protected:
    void SetUp() override {
        grid.resize(400, 200);
        grid.setRows(20);
        grid.setCols(5);
        for (int r = 0; r < grid.rows(); ++r) {
            grid.setRowHeight(r, twips(20));
        }
        for (int c = 0; c < grid.cols(); ++c) {
            grid.setColWidth(c, twips(60));
        }
        grid.show();
        QApplication::processEvents();
    }

    [[nodiscard]] int twips(int pixels) const { return pixels * 1440 / grid.logicalDpiX(); }

    // The centre of a cell with the grid scrolled to its start.
    [[nodiscard]] static QPoint centreOf(int row, int col) { return {col * 60 + 30, row * 20 + 10}; }

    Grid grid;
};

TEST(GridFormat, FormatStringSetsHeadersAlignmentsAndRowTitles) {
    struct Case {
        const char* format;
        int cols;
        int rows;
        std::vector<std::string> headers;
        std::vector<int> alignments;
        std::vector<std::string> titles; // column 0 of rows 1 on
    };
    const Case cases[] = {
        {"<No.|^Station|>State", 3, 2, {"No.", "Station", "State"}, {1, 4, 7}, {}},
        {"A|B", 2, 2, {"A", "B"}, {9, 9}, {}},
        {"|<Name;1|2|3", 2, 4, {"", "Name"}, {9, 1}, {"1", "2", "3"}},
        {"^x||>z", 3, 2, {"x", "", "z"}, {4, 9, 7}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        Grid grid;
        grid.setFormatString(c.format);
        EXPECT_EQ(grid.formatString(), c.format);
        ASSERT_EQ(grid.cols(), c.cols);
        EXPECT_EQ(grid.rows(), c.rows);
        for (int col = 0; col < c.cols; ++col) {
            EXPECT_EQ(grid.textMatrix(0, col), c.headers[static_cast<std::size_t>(col)]);
            EXPECT_EQ(grid.colAlignment(col), c.alignments[static_cast<std::size_t>(col)]);
        }
        for (std::size_t i = 0; i < c.titles.size(); ++i) {
            EXPECT_EQ(grid.textMatrix(static_cast<int>(i) + 1, 0), c.titles[i]);
        }
    }
}

TEST(GridFormat, EachHeaderSizesItsColumn) {
    Grid grid;
    grid.setFormatString("<a|<a much longer header text");
    EXPECT_GT(grid.colWidth(1), 2 * grid.colWidth(0));
    EXPECT_GT(grid.colWidth(0), 0);
}

TEST(GridSizes, TwipsAtTheLogicalResolutionBothWays) {
    Grid grid;
    grid.setRows(3);
    grid.setCols(3);
    // 15 twips a pixel at 96 dpi; what is set reads back unchanged, and 0 hides.
    const int dpi = grid.logicalDpiX();
    grid.setColWidth(1, 1440);
    EXPECT_EQ(grid.colWidth(1), 1440);
    grid.setRowHeight(2, 280);
    EXPECT_EQ(grid.rowHeight(2), 280);
    grid.setRowHeight(2, 0);
    EXPECT_EQ(grid.rowHeight(2), 0);
    grid.setColWidth(2, -1);
    EXPECT_EQ(grid.colWidth(2), 960); // the default, 64 pixels at 96 dpi
    grid.resize(dpi * 3, 200);
    grid.setColWidth(0, 0);
    grid.setColWidth(2, 0);
    grid.show();
    QApplication::processEvents();
    // One inch of column 1 fills the cells' first inch: a press one pixel inside its end lands in it.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      QPoint(dpi - 1, grid.rowHeight(0) * dpi / 1440 + 5));
    EXPECT_EQ(grid.mouseCol(), 1);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      QPoint(dpi + 1, grid.rowHeight(0) * dpi / 1440 + 5));
    EXPECT_EQ(grid.mouseCol(), -1);
}

TEST(GridCells, GrowingKeepsTextsAndShrinkingMovesTheCurrentCellInside) {
    Grid grid;
    grid.setRows(3);
    grid.setCols(3);
    grid.setTextMatrix(2, 2, "kept");
    grid.setTextMatrix(1, 1, "also");
    grid.setCols(6);
    grid.setRows(10);
    EXPECT_EQ(grid.textMatrix(2, 2), "kept");
    EXPECT_EQ(grid.textMatrix(1, 1), "also");
    grid.setRow(9);
    grid.setCol(5);
    grid.setRows(4);
    grid.setCols(2);
    EXPECT_EQ(grid.row(), 3);
    EXPECT_EQ(grid.col(), 1);
    EXPECT_EQ(grid.textMatrix(1, 1), "also");
    EXPECT_EQ(grid.textMatrix(2, 2), "");
    // Out of range reads are empty and writes are ignored.
    grid.setTextMatrix(7, 0, "x");
    EXPECT_EQ(grid.textMatrix(7, 0), "");
    EXPECT_EQ(grid.textMatrix(-1, 0), "");
}

TEST_F(GridTest, RowColChangeFiresForEveryChangeOfTheCurrentCellOnly) {
    QSignalSpy changes(&grid, &Grid::rowColChange);
    grid.setRow(3);
    EXPECT_EQ(changes.count(), 1);
    grid.setRow(3); // the same cell
    EXPECT_EQ(changes.count(), 1);
    grid.setCol(2);
    EXPECT_EQ(changes.count(), 2);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centreOf(5, 4));
    EXPECT_EQ(changes.count(), 3);
    EXPECT_EQ(grid.row(), 5);
    EXPECT_EQ(grid.col(), 4);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centreOf(5, 4)); // the same cell again
    EXPECT_EQ(changes.count(), 3);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centreOf(0, 2)); // the fixed row
    EXPECT_EQ(changes.count(), 3);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(changes.count(), 4);
    EXPECT_EQ(grid.row(), 6);
    QTest::keyClick(&grid, Qt::Key_Right); // already in the last column
    EXPECT_EQ(changes.count(), 4);
}

TEST_F(GridTest, SettingRowOrColCollapsesTheSelection) {
    grid.setRow(2);
    grid.setCol(1);
    QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&grid, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(grid.row(), 2);
    EXPECT_EQ(grid.rowSel(), 3);
    EXPECT_EQ(grid.colSel(), 2);
    grid.setCol(1); // the same cell: no change, but the selection still collapses
    EXPECT_EQ(grid.rowSel(), 2);
    EXPECT_EQ(grid.colSel(), 1);
}

TEST_F(GridTest, KeysMoveTheCurrentCell) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int row;
        int col;
    };
    // From row 5, column 2; the view shows eight rows, so a page is seven or eight of them.
    const Case cases[] = {
        {Qt::Key_Up, {}, 4, 2},
        {Qt::Key_Left, {}, 5, 1},
        {Qt::Key_Home, {}, 5, 1},
        {Qt::Key_End, {}, 5, 4},
        {Qt::Key_Home, Qt::ControlModifier, 1, 1},
        {Qt::Key_End, Qt::ControlModifier, 19, 4},
        {Qt::Key_PageUp, {}, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        grid.setRow(5);
        grid.setCol(2);
        QTest::keyClick(&grid, c.key, c.modifiers);
        EXPECT_EQ(grid.row(), c.row);
        EXPECT_EQ(grid.col(), c.col);
    }
    grid.setRow(1);
    QTest::keyClick(&grid, Qt::Key_PageDown);
    EXPECT_GT(grid.row(), 5);
    EXPECT_LT(grid.row(), 19);
    EXPECT_GT(grid.topRow(), 1); // the new current row was scrolled into view
}

TEST_F(GridTest, NavigationSkipsHiddenRowsAndColumns) {
    grid.setRowHeight(2, 0);
    grid.setRowHeight(3, 0);
    grid.setColWidth(2, 0);
    grid.setRow(1);
    grid.setCol(1);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.row(), 4);
    QTest::keyClick(&grid, Qt::Key_Up);
    EXPECT_EQ(grid.row(), 1);
    QTest::keyClick(&grid, Qt::Key_Right);
    EXPECT_EQ(grid.col(), 3);
    // With rows 2 and 3 hidden, the third scrolling row on screen is row 5.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centreOf(3, 1));
    EXPECT_EQ(grid.row(), 5);
    EXPECT_EQ(grid.mouseRow(), 5);
    // Code may still make a hidden row current.
    grid.setRow(2);
    EXPECT_EQ(grid.row(), 2);
}

TEST_F(GridTest, MouseDownReportsButtonShiftAndPositionOnAndOffTheCells) {
    QSignalSpy downs(&grid, &Grid::mouseDown);
    QSignalSpy changes(&grid, &Grid::rowColChange);
    const QPoint onCell = centreOf(4, 3);
    QTest::mouseClick(grid.viewport(), Qt::RightButton, Qt::ShiftModifier, onCell);
    ASSERT_EQ(downs.count(), 1);
    EXPECT_EQ(downs[0][0].toInt(), Grid::kButtonRight);
    EXPECT_EQ(downs[0][1].toInt(), Grid::kShiftShift);
    const QPoint corner = onCell + grid.viewport()->pos();
    EXPECT_EQ(downs[0][2].toInt(), corner.x());
    EXPECT_EQ(downs[0][3].toInt(), corner.y());
    EXPECT_EQ(grid.mouseRow(), 4);
    EXPECT_EQ(grid.mouseCol(), 3);
    EXPECT_EQ(changes.count(), 0); // a right press does not move the current cell
    // Right of the last column: outside the cells.
    QTest::mouseClick(grid.viewport(), Qt::RightButton, Qt::ControlModifier, QPoint(5 * 60 + 20, 30));
    ASSERT_EQ(downs.count(), 2);
    EXPECT_EQ(downs[1][1].toInt(), Grid::kShiftCtrl);
    EXPECT_EQ(grid.mouseRow(), -1);
    EXPECT_EQ(grid.mouseCol(), -1);
}

TEST_F(GridTest, DoubleClickOnACell) {
    QSignalSpy doubles(&grid, &Grid::dblClick);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, centreOf(2, 1));
    EXPECT_EQ(doubles.count(), 1);
    QTest::mouseDClick(grid.viewport(), Qt::RightButton, {}, centreOf(2, 1));
    EXPECT_EQ(doubles.count(), 1);
}

TEST_F(GridTest, TopRowIsClampedAndScrollsByLines) {
    // Eight rows fit below the fixed row at 200 pixels less the frame: row 13 is the last that can lead.
    grid.setTopRow(100);
    const int last = grid.topRow();
    EXPECT_GE(last, 12);
    EXPECT_LE(last, 13);
    grid.setTopRow(0);
    EXPECT_EQ(grid.topRow(), 1);
    grid.scrollLines(3);
    EXPECT_EQ(grid.topRow(), 4);
    grid.setRowHeight(5, 0);
    grid.scrollLines(1);
    EXPECT_EQ(grid.topRow(), 6); // hidden rows never lead
    grid.scrollLines(-100);
    EXPECT_EQ(grid.topRow(), 1);
    // A click in the first scrolling row on screen lands in the top row.
    grid.setTopRow(6);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centreOf(1, 1));
    EXPECT_EQ(grid.row(), 6);
}

TEST_F(GridTest, WheelScrollsUnlessTheOwnerTakesItOver) {
    QWheelEvent down(QPointF(50, 50), grid.viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                     QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid.viewport(), &down);
    EXPECT_EQ(grid.topRow(), 1 + QApplication::wheelScrollLines());
    std::vector<int> deltas;
    grid.setWheelHandler([&](int delta) { deltas.push_back(delta); });
    QApplication::sendEvent(grid.viewport(), &down);
    EXPECT_EQ(grid.topRow(), 1 + QApplication::wheelScrollLines());
    EXPECT_EQ(deltas, std::vector<int>{-120});
}

TEST_F(GridTest, CellFormatsSurviveRedrawAndGoWithClear) {
    grid.setRedraw(false);
    grid.setRow(3);
    grid.setCol(2);
    grid.setTextMatrix(3, 2, "12.5");
    grid.setCellBackColor(platqt::makeColorRef(255, 0, 0));
    grid.setCellForeColor(platqt::makeColorRef(0, 0, 255));
    grid.setCellAlignment(Grid::kAlignRightCenter);
    grid.setColAlignment(2, Grid::kAlignCenterCenter);
    grid.setRedraw(true);
    EXPECT_EQ(grid.cellBackColor(), platqt::makeColorRef(255, 0, 0));
    EXPECT_EQ(grid.cellForeColor(), platqt::makeColorRef(0, 0, 255));
    EXPECT_EQ(grid.cellAlignment(), Grid::kAlignRightCenter);

    // The painted cell shows the colour.
    const QImage painted = grid.viewport()->grab().toImage();
    EXPECT_EQ(painted.pixelColor(2 * 60 + 5, 3 * 20 + 3), QColor(255, 0, 0));

    grid.setRow(4);
    EXPECT_EQ(grid.cellAlignment(), Grid::kAlignCenterCenter); // the column's
    EXPECT_EQ(grid.cellBackColor(), grid.backColor());
    grid.setRow(3);
    grid.clear();
    EXPECT_EQ(grid.textMatrix(3, 2), "");
    EXPECT_EQ(grid.cellBackColor(), grid.backColor());
    EXPECT_EQ(grid.cellAlignment(), Grid::kAlignCenterCenter);
    EXPECT_EQ(grid.rows(), 20);
}

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        count += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

TEST_F(GridTest, NothingIsPaintedWhileRedrawIsOffAndOnceWhenItComesOn) {
    PaintCounter paints(grid.viewport());
    grid.setRedraw(false);
    for (int r = 1; r < grid.rows(); ++r) {
        grid.setRow(r);
        grid.setCellBackColor(platqt::makeColorRef(0, 0, 255));
        grid.setTextMatrix(r, 1, "x");
        grid.setRowHeight(r, r % 2 == 0 ? 0 : twips(20));
    }
    grid.setTopRow(5);
    grid.refresh();
    QApplication::processEvents();
    EXPECT_EQ(paints.count, 0);
    grid.setRedraw(true);
    QApplication::processEvents();
    EXPECT_EQ(paints.count, 1);
}

TEST_F(GridTest, DraggingAColumnBorderResizesItOnlyWhenAllowed) {
    const int before = grid.colWidth(1);
    const QPoint border(2 * 60 - 1, 10); // the right border of column 1 in row 0
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, border);
    QTest::mouseMove(grid.viewport(), border + QPoint(40, 0));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, border + QPoint(40, 0));
    EXPECT_EQ(grid.colWidth(1), before);

    grid.setAllowUserResizing(true);
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, border);
    QTest::mouseMove(grid.viewport(), border + QPoint(40, 0));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, border + QPoint(40, 0));
    EXPECT_EQ(grid.colWidth(1), twips(100));
    // Dragged past its left edge the column hides.
    const QPoint wider(60 + 100 - 1, 10);
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, wider);
    QTest::mouseMove(grid.viewport(), QPoint(10, 10));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(grid.colWidth(1), 0);
}

} // namespace
