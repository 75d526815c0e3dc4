// Grid: the read-only table control of the system's windows (the connection list, the function-code page,
// the alarm page, the multi-drive monitor, the auto-tuning page), with the control's own vocabulary: rows
// and columns by index, texts by cell, the current cell and the selection, the top row, sizes in twips,
// colours as COLORREF values and the control's alignment codes.
//
// Row 0 and column 0 are fixed: they stay in place while the other cells scroll, and the user never makes
// them current. A row of height 0 or a column of width 0 is hidden; keys and clicks never land on it, only
// code can make it current. The grid scrolls by whole rows and columns.
//
// The current cell (row(), col()) changes by a click, by the keys (arrows, Page Up and Down, Home and End
// for the first and last column, with Ctrl for the first and last row; Shift extends the selection) and by
// code; every change, by the user or by code, emits rowColChange, and setting the cell it already is emits
// nothing. Setting row() or col() collapses the selection to the current cell. Cell colours and the cell
// alignment are those of the current cell.
//
// With redraw off nothing is painted; switching it on repaints the grid once. Bulk changes (filling, hiding
// rows, colouring) cost no painting while it is off.
//
// Indices outside the grid are ignored by setters and read as empty, 0 or -1 by getters. User-interface
// thread only (checked by an assertion in debug builds).
#pragma once

#include "platform/qt/colorref.h"
#include "platform/threadaffinity.h"

#include <functional>
#include <memory>
#include <QAbstractScrollArea>
#include <string>
#include <string_view>
#include <vector>

namespace platqt {

namespace gridimpl {
class Cells;
class Axis;
} // namespace gridimpl

class Grid : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr int kFixedRows = 1;
    static constexpr int kFixedCols = 1;

    // Alignment codes: horizontal (left, centre, right) by three, vertical (top, centre, bottom) within;
    // general puts text left and numbers right, both centred vertically.
    enum Alignment {
        kAlignLeftTop = 0,
        kAlignLeftCenter = 1,
        kAlignLeftBottom = 2,
        kAlignCenterTop = 3,
        kAlignCenterCenter = 4,
        kAlignCenterBottom = 5,
        kAlignRightTop = 6,
        kAlignRightCenter = 7,
        kAlignRightBottom = 8,
        kAlignGeneral = 9,
    };

    // mouseDown's button and shift codes.
    static constexpr int kButtonLeft = 1;
    static constexpr int kButtonRight = 2;
    static constexpr int kButtonMiddle = 4;
    static constexpr int kShiftShift = 1;
    static constexpr int kShiftCtrl = 2;
    static constexpr int kShiftAlt = 4;

    explicit Grid(QWidget* parent = nullptr);
    Grid(const Grid&) = delete;
    Grid& operator=(const Grid&) = delete;
    ~Grid() override;

    // Row and column counts, at least 1 each; growing keeps every text and format, shrinking drops the
    // cells beyond and moves the current cell inside.
    [[nodiscard]] int rows() const;
    void setRows(int rows);
    [[nodiscard]] int cols() const;
    void setCols(int cols);

    // Sizes in twips at the widget's logical resolution (15 twips a pixel at 96 dpi); 0 hides the row or
    // column, a negative size gives back the default.
    [[nodiscard]] int colWidth(int col) const;
    void setColWidth(int col, int twips);
    [[nodiscard]] int rowHeight(int row) const;
    void setRowHeight(int row, int twips);

    // Columns separated by '|', each optionally led by '<' (left), '^' (centre) or '>' (right), which sets
    // its alignment; each text goes into row 0 and sizes its column to fit. After ';' come the texts of
    // column 0 of rows 1 on, separated by '|'. The grid takes as many columns (and, with ';', rows) as the
    // text names.
    [[nodiscard]] std::string formatString() const;
    void setFormatString(std::string_view format);

    // Cell texts (UTF-8); text() is the current cell's.
    [[nodiscard]] std::string textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, std::string_view text);
    [[nodiscard]] std::string text() const;
    void setText(std::string_view text);

    // The current cell, and the other corner of the selection.
    [[nodiscard]] int row() const;
    void setRow(int row);
    [[nodiscard]] int col() const;
    void setCol(int col);
    [[nodiscard]] int rowSel() const;
    void setRowSel(int row);
    [[nodiscard]] int colSel() const;
    void setColSel(int col);

    // The first scrolling row shown; a setting is kept within the rows that can come to the top.
    [[nodiscard]] int topRow() const;
    void setTopRow(int row);
    // Scrolls by lines shown rows, down for a positive count.
    void scrollLines(int lines);

    // The cell under the mouse at its last move or press over the grid; -1 outside the cells.
    [[nodiscard]] int mouseRow() const;
    [[nodiscard]] int mouseCol() const;

    // The current cell's format: colours, and the alignment code (the column's while it has none).
    [[nodiscard]] ColorRef cellBackColor() const;
    void setCellBackColor(ColorRef color);
    [[nodiscard]] ColorRef cellForeColor() const;
    void setCellForeColor(ColorRef color);
    // The same colours set on cells away from the current one, which stays where it is: columns first to
    // last of row take back, and one cell its text colour.
    void setRowBackColor(int row, int firstCol, int lastCol, ColorRef color);
    void setCellForeColor(int row, int col, ColorRef color);
    [[nodiscard]] int cellAlignment() const;
    void setCellAlignment(int alignment);
    [[nodiscard]] int colAlignment(int col) const;
    void setColAlignment(int col, int alignment);

    // Background of the scrolling cells that have no colour of their own.
    [[nodiscard]] ColorRef backColor() const;
    void setBackColor(ColorRef color);

    [[nodiscard]] bool redraw() const;
    void setRedraw(bool redraw);
    // Empties every cell and drops every cell format; sizes and counts stay.
    void clear();
    // Repaints the grid now (nothing while redraw is off).
    void refresh();

    // Whether the user may drag the border of a column in row 0 to resize it.
    [[nodiscard]] bool allowUserResizing() const;
    void setAllowUserResizing(bool allow);

    // Takes the mouse wheel over: the handler gets each turn's delta (120 a notch, positive away from the
    // user) and the grid does not scroll by itself. An empty handler gives the wheel back.
    void setWheelHandler(std::function<void(int delta)> handler);

    // Width of the cell area in pixels.
    [[nodiscard]] int clientWidth() const;
    // The widget width in pixels that shows every column at its width with room for the vertical scroll
    // bar beside them, so that no column needs a sideways scroll.
    [[nodiscard]] int widthForAllColumns() const;

signals:
    // A mouse button was pressed over the grid: button and shift codes as above, x and y in pixels from
    // the grid's top-left corner. Emitted before a left press moves the current cell.
    void mouseDown(int button, int shift, int x, int y);
    // The current cell has changed.
    void rowColChange();
    // The left button was double-clicked.
    void dblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Layout;
    struct Colors;

    [[nodiscard]] bool validCell(int row, int col) const;
    [[nodiscard]] int dpiX() const;
    [[nodiscard]] int dpiY() const;
    [[nodiscard]] int rowPixels(int row) const;
    [[nodiscard]] int colPixels(int col) const;
    void setDefaultRowHeight();
    void setCurrent(int row, int col);
    void setCurrentByUser(int row, int col, bool extend);
    void resetSelection();
    void cellChanged(int row, int col);
    void sizesChanged();

    // Layout: the shown scrolling rows and columns, and the scroll range.
    [[nodiscard]] const Layout& layout() const;
    [[nodiscard]] int maxTopRow() const;
    [[nodiscard]] int maxLeftCol() const;
    void syncScrollBars();
    void ensureVisible(int row, int col);
    [[nodiscard]] int pageRows() const;
    [[nodiscard]] int stepRow(int row, int steps) const;
    [[nodiscard]] int stepCol(int col, int steps) const;

    // Hit tests in viewport pixels: the cell (-1 outside), and the column whose right border in row 0 is
    // under x (-1 none).
    [[nodiscard]] std::pair<int, int> cellAt(QPoint pos) const;
    [[nodiscard]] int resizeBorderAt(QPoint pos) const;
    [[nodiscard]] QRect cellRect(int row, int col) const;
    void updateCell(int row, int col);

    [[nodiscard]] Colors colors() const;
    void paintCell(QPainter& painter, const QRect& rect, int row, int col, const Colors& colors) const;

    plat::ThreadAffinity thread_;
    std::unique_ptr<gridimpl::Cells> cells_;
    std::unique_ptr<gridimpl::Axis> heights_;
    std::unique_ptr<gridimpl::Axis> widths_;
    std::vector<int> colAlignments_;
    int row_ = kFixedRows;
    int col_ = kFixedCols;
    int rowSel_ = kFixedRows;
    int colSel_ = kFixedCols;
    int topRow_ = kFixedRows;
    int leftCol_ = kFixedCols;
    int mouseRow_ = -1;
    int mouseCol_ = -1;
    ColorRef backColor_ = 0;
    bool redraw_ = true;
    bool allowResizing_ = false;
    std::function<void(int)> wheelHandler_;
    // A column border being dragged: the column and the press offset from its right edge.
    int resizingCol_ = -1;
    int resizeGrip_ = 0;
    bool selecting_ = false;
    bool syncingScrollBars_ = false;
    bool syncPending_ = false;
    std::string formatString_;
    mutable std::unique_ptr<Layout> layout_;
};

} // namespace platqt
