// The grid's properties: counts, sizes, texts, the current cell and the selection, formats and redraw.
#include "platform/qt/grid.h"

#include "gridcells.h"
#include "gridlayout.h"

#include <algorithm>
#include <QEvent>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTimer>

namespace platqt {

namespace {

using gridimpl::Axis;
using gridimpl::CellFormat;

// FlexGrid's own start: two rows, two columns, columns 64 pixels wide at 96 dpi.
constexpr int kInitialRows = 2;
constexpr int kInitialCols = 2;
// A twip is 1/1440 inch, so 960 twips at 96 dpi are 960 * 96 / 1440 = 64 pixels.
constexpr int kDefaultColTwips = 960;

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Keeps empty fields: "a||b" gives "a", "" and "b". Empty text gives one empty field, so the
// result is never empty and setFormatString gets at least one column.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

int alignmentOfMark(char mark) {
    switch (mark) {
    case '<':
        return Grid::kAlignLeftCenter;
    case '^':
        return Grid::kAlignCenterCenter;
    case '>':
        return Grid::kAlignRightCenter;
    default:
        // Not a mark; the caller then leaves the character in the column's text.
        return -1;
    }
}

} // namespace

Grid::Grid(QWidget* parent)
    : QAbstractScrollArea(parent), cells_(std::make_unique<gridimpl::Cells>()),
      heights_(std::make_unique<Axis>(0)), widths_(std::make_unique<Axis>(kDefaultColTwips)) {
    // Replaces the 0 that heights_ was constructed with, and has to come before the rows are added
    // below.
    setDefaultRowHeight();
    cells_->resize(kInitialRows, kInitialCols);
    heights_->resize(kInitialRows);
    widths_->resize(kInitialCols);
    colAlignments_.assign(kInitialCols, kAlignGeneral);
    backColor_ = toColorRef(palette().color(QPalette::Base));
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt reports mouse moves only while a button is held down.
    viewport()->setMouseTracking(true);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(1);
}

// Defined here because the unique_ptr members need the complete cell and axis types to delete
// them, and this file includes those headers.
Grid::~Grid() = default;

bool Grid::validCell(int row, int col) const {
    return row >= 0 && row < cells_->rows() && col >= 0 && col < cells_->cols();
}

int Grid::dpiX() const {
    return logicalDpiX();
}

int Grid::dpiY() const {
    return logicalDpiY();
}

int Grid::rowPixels(int row) const {
    return heights_->pixels(row, dpiY());
}

int Grid::colPixels(int col) const {
    return widths_->pixels(col, dpiX());
}

void Grid::setDefaultRowHeight() {
    // One line of text plus padding above and below. The axis stores twips, so the pixel sum is
    // converted at the vertical dpi.
    heights_->setDefaultTwips(
        Axis::pixelsToTwips(fontMetrics().height() + 2 * gridimpl::kCellPadding, dpiY()));
}

int Grid::rows() const {
    thread_.check();
    return cells_->rows();
}

void Grid::setRows(int rows) {
    thread_.check();
    // At least one row always remains, so row 0 stays valid for the current cell and the header
    // texts.
    rows = std::max(rows, 1);
    if (rows == cells_->rows()) {
        return;
    }
    cells_->resize(rows, cells_->cols());
    heights_->resize(rows);
    // Shrinking from 10 rows to 4 with the selection ending at row 7 moves that end to row 3.
    rowSel_ = std::min(rowSel_, rows - 1);
    sizesChanged();
    if (row_ >= rows) {
        // Comes last because setCurrent emits rowColChange, and a listener must find cells,
        // heights and selection already at the new count.
        setCurrent(rows - 1, col_);
    }
}

int Grid::cols() const {
    thread_.check();
    return cells_->cols();
}

void Grid::setCols(int cols) {
    thread_.check();
    cols = std::max(cols, 1);
    if (cols == cells_->cols()) {
        return;
    }
    cells_->resize(cells_->rows(), cols);
    widths_->resize(cols);
    // Kept at one entry per column, since cellAlignment indexes it without a check of its own. New
    // columns start as general.
    colAlignments_.resize(static_cast<std::size_t>(cols), kAlignGeneral);
    colSel_ = std::min(colSel_, cols - 1);
    sizesChanged();
    if (col_ >= cols) {
        setCurrent(row_, cols - 1);
    }
}

int Grid::colWidth(int col) const {
    thread_.check();
    // A column outside the grid reads as width 0, and setColWidth ignores it.
    return col >= 0 && col < widths_->count() ? widths_->twips(col) : 0;
}

void Grid::setColWidth(int col, int twips) {
    thread_.check();
    if (col >= 0 && col < widths_->count()) {
        widths_->setTwips(col, twips);
        sizesChanged();
    }
}

int Grid::rowHeight(int row) const {
    thread_.check();
    return row >= 0 && row < heights_->count() ? heights_->twips(row) : 0;
}

void Grid::setRowHeight(int row, int twips) {
    thread_.check();
    if (row >= 0 && row < heights_->count()) {
        heights_->setTwips(row, twips);
        sizesChanged();
    }
}

std::string Grid::formatString() const {
    thread_.check();
    return formatString_;
}

// For example, "<Name|>Size;A|B" makes two columns, the first left and the second right aligned,
// with Name and Size in row 0. The part after the semicolon makes kFixedRows + 2 rows, with A and
// B in column 0 below the fixed ones. An empty format changes nothing.
void Grid::setFormatString(std::string_view format) {
    thread_.check();
    if (format.empty()) {
        return;
    }
    formatString_ = std::string(format);
    const std::size_t semicolon = format.find(';');
    const std::vector<std::string_view> columns = split(format.substr(0, semicolon), '|');
    // Sets the count before the loop, which writes to cells, widths and alignments of every listed
    // column. Columns beyond the list are removed.
    setCols(static_cast<int>(columns.size()));
    const QFontMetrics metrics = fontMetrics();
    auto fitWidth = [&](const QString& text) {
        return Axis::pixelsToTwips(metrics.horizontalAdvance(text) + 2 * gridimpl::kCellPadding + 1, dpiX());
    };
    for (std::size_t i = 0; i < columns.size(); ++i) {
        std::string_view field = columns[i];
        const int col = static_cast<int>(i);
        // The mark is cut off so that it does not show in the header. A field without one leaves
        // the column's alignment as it was.
        if (!field.empty() && alignmentOfMark(field.front()) >= 0) {
            colAlignments_[i] = alignmentOfMark(field.front());
            field.remove_prefix(1);
        }
        cells_->text(0, col) = fromUtf8(field);
        widths_->setTwips(col, fitWidth(cells_->text(0, col)));
    }
    if (semicolon != std::string_view::npos) {
        const std::vector<std::string_view> rowTexts = split(format.substr(semicolon + 1), '|');
        // Without a semicolon the row count is left alone; with one, the grid shrinks or grows to
        // fit exactly these rows.
        setRows(kFixedRows + static_cast<int>(rowTexts.size()));
        // Starts from the header's width, so column 0 ends up fitting its header and all of its
        // row texts.
        int widest = widths_->twips(0);
        for (std::size_t i = 0; i < rowTexts.size(); ++i) {
            QString& text = cells_->text(kFixedRows + static_cast<int>(i), 0);
            text = fromUtf8(rowTexts[i]);
            widest = std::max(widest, fitWidth(text));
        }
        widths_->setTwips(0, widest);
    }
    // The widths above were set directly on the axis, without setColWidth, so this one call stands
    // for all of them.
    sizesChanged();
}

std::string Grid::textMatrix(int row, int col) const {
    thread_.check();
    return validCell(row, col) ? cells_->text(row, col).toStdString() : std::string();
}

void Grid::setTextMatrix(int row, int col, std::string_view text) {
    thread_.check();
    // A cell outside the grid is ignored here and reads as an empty string in textMatrix.
    if (validCell(row, col)) {
        cells_->text(row, col) = fromUtf8(text);
        cellChanged(row, col);
    }
}

std::string Grid::text() const {
    return textMatrix(row_, col_);
}

void Grid::setText(std::string_view text) {
    setTextMatrix(row_, col_, text);
}

int Grid::row() const {
    thread_.check();
    return row_;
}

void Grid::setRow(int row) {
    thread_.check();
    if (row >= 0 && row < cells_->rows()) {
        // Also collapses the selection to the new current cell. To select a range, set the row and
        // column first and the selection's ends after them.
        setCurrent(row, col_);
    }
}

int Grid::col() const {
    thread_.check();
    return col_;
}

void Grid::setCol(int col) {
    thread_.check();
    if (col >= 0 && col < cells_->cols()) {
        setCurrent(row_, col);
    }
}

int Grid::rowSel() const {
    thread_.check();
    return rowSel_;
}

// Moves only the far end of the selection; the current cell stays and rowColChange is not emitted.
void Grid::setRowSel(int row) {
    thread_.check();
    if (row >= 0 && row < cells_->rows() && row != rowSel_) {
        rowSel_ = row;
        if (redraw_) {
            viewport()->update();
        }
    }
}

int Grid::colSel() const {
    thread_.check();
    return colSel_;
}

void Grid::setColSel(int col) {
    thread_.check();
    if (col >= 0 && col < cells_->cols() && col != colSel_) {
        colSel_ = col;
        if (redraw_) {
            viewport()->update();
        }
    }
}

// Makes a cell current and reduces the selection to it. Callers check the range first, as this
// method does not.
void Grid::setCurrent(int row, int col) {
    const bool selection = rowSel_ != row_ || colSel_ != col_;
    const bool moved = row != row_ || col != col_;
    if (redraw_ && (selection || moved)) {
        if (selection) {
            // A selection of several cells loses its highlight everywhere, so the whole viewport
            // is redrawn; otherwise the old and the new cell are enough.
            viewport()->update();
        } else {
            // Needs the old position, so it has to run before row_ and col_ are overwritten below.
            updateCell(row_, col_);
            updateCell(row, col);
        }
    }
    row_ = rowSel_ = row;
    col_ = colSel_ = col;
    // Emitted after the state is updated, so listeners read the new cell. Merely collapsing a
    // selection emits nothing.
    if (moved) {
        emit rowColChange();
    }
}

int Grid::mouseRow() const {
    thread_.check();
    return mouseRow_;
}

int Grid::mouseCol() const {
    thread_.check();
    return mouseCol_;
}

// The cell's own colour wins, then the palette's button colour for fixed cells, then the grid's
// background.
ColorRef Grid::cellBackColor() const {
    thread_.check();
    if (!validCell(row_, col_)) {
        return backColor_;
    }
    const CellFormat& f = cells_->format(row_, col_);
    // A bit records that a colour was set, because any colour value, black included, can be a real
    // choice.
    if ((f.has & CellFormat::kBack) != 0) {
        return f.back;
    }
    return row_ < kFixedRows || col_ < kFixedCols ? toColorRef(palette().color(QPalette::Button))
                                                  : backColor_;
}

void Grid::setCellBackColor(ColorRef color) {
    thread_.check();
    if (validCell(row_, col_)) {
        CellFormat& f = cells_->format(row_, col_);
        f.back = color;
        f.has |= CellFormat::kBack;
        cellChanged(row_, col_);
    }
}

ColorRef Grid::cellForeColor() const {
    thread_.check();
    if (validCell(row_, col_) && (cells_->format(row_, col_).has & CellFormat::kFore) != 0) {
        return cells_->format(row_, col_).fore;
    }
    const bool fixed = row_ < kFixedRows || col_ < kFixedCols;
    // Text colours differ from backgrounds in that the fallback comes from the palette in both
    // cases; there is no grid-wide text colour here.
    return toColorRef(palette().color(fixed ? QPalette::ButtonText : QPalette::Text));
}

void Grid::setCellForeColor(ColorRef color) {
    thread_.check();
    if (validCell(row_, col_)) {
        CellFormat& f = cells_->format(row_, col_);
        f.fore = color;
        f.has |= CellFormat::kFore;
        cellChanged(row_, col_);
    }
}

void Grid::setRowBackColor(int row, int firstCol, int lastCol, ColorRef color) {
    thread_.check();
    // Both ends are included and the range is cut to the grid: with 4 columns, -1 to 9 colours
    // columns 0 to 3. An invalid row ends the loop at once.
    for (int col = std::max(firstCol, 0); col <= lastCol && validCell(row, col); ++col) {
        CellFormat& f = cells_->format(row, col);
        f.back = color;
        f.has |= CellFormat::kBack;
        cellChanged(row, col);
    }
}

// Addresses the cell directly, so the current cell and the selection stay put and no rowColChange
// is emitted, unlike moving there first.
void Grid::setCellForeColor(int row, int col, ColorRef color) {
    thread_.check();
    if (validCell(row, col)) {
        CellFormat& f = cells_->format(row, col);
        f.fore = color;
        f.has |= CellFormat::kFore;
        cellChanged(row, col);
    }
}

int Grid::cellAlignment() const {
    thread_.check();
    if (!validCell(row_, col_)) {
        return kAlignGeneral;
    }
    const int own = cells_->format(row_, col_).alignment;
    // A negative value means that the cell has no alignment of its own and follows its column.
    return own >= 0 ? own : colAlignments_[static_cast<std::size_t>(col_)];
}

void Grid::setCellAlignment(int alignment) {
    thread_.check();
    // Values outside the alignment range are ignored, which also keeps the narrowing to int8_t
    // below from storing an arbitrary number.
    if (validCell(row_, col_) && alignment >= kAlignLeftTop && alignment <= kAlignGeneral) {
        cells_->format(row_, col_).alignment = static_cast<std::int8_t>(alignment);
        cellChanged(row_, col_);
    }
}

int Grid::colAlignment(int col) const {
    thread_.check();
    return col >= 0 && col < cells_->cols() ? colAlignments_[static_cast<std::size_t>(col)] : kAlignGeneral;
}

void Grid::setColAlignment(int col, int alignment) {
    thread_.check();
    if (col >= 0 && col < cells_->cols() && alignment >= kAlignLeftTop && alignment <= kAlignGeneral) {
        colAlignments_[static_cast<std::size_t>(col)] = alignment;
        if (redraw_) {
            viewport()->update();
        }
    }
}

ColorRef Grid::backColor() const {
    thread_.check();
    return backColor_;
}

void Grid::setBackColor(ColorRef color) {
    thread_.check();
    backColor_ = color;
    if (redraw_) {
        viewport()->update();
    }
}

bool Grid::redraw() const {
    thread_.check();
    return redraw_;
}

void Grid::setRedraw(bool redraw) {
    thread_.check();
    // Calls are not counted: after two calls with false, a single true turns drawing back on.
    if (redraw == redraw_) {
        return;
    }
    redraw_ = redraw;
    // With updates off the window system's exposures paint nothing either, as the owner expects of a
    // grid it is refilling; switching them on asks for the one repaint.
    if (redraw_) {
        // sizesChanged skips the scroll bars while drawing is off, so they catch up here, before
        // updates are enabled and the repaint is requested.
        syncScrollBars();
    }
    viewport()->setUpdatesEnabled(redraw_);
}

void Grid::clear() {
    thread_.check();
    // Only the cells are cleared; row heights, column widths, column alignments and the current
    // cell keep their values.
    cells_->clear();
    if (redraw_) {
        viewport()->update();
    }
}

void Grid::refresh() {
    thread_.check();
    if (redraw_) {
        syncScrollBars();
        // Paints before returning, where update would only queue the paint. The scroll bars are
        // brought up to date first instead of waiting for the timer of sizesChanged.
        viewport()->repaint();
    }
}

bool Grid::allowUserResizing() const {
    thread_.check();
    return allowResizing_;
}

void Grid::setAllowUserResizing(bool allow) {
    thread_.check();
    allowResizing_ = allow;
}

void Grid::setWheelHandler(std::function<void(int delta)> handler) {
    thread_.check();
    wheelHandler_ = std::move(handler);
}

int Grid::clientWidth() const {
    thread_.check();
    return viewport()->width();
}

// The outer width at which no column is cut off. The vertical scroll bar is counted whether or not
// it is showing: two columns of 64 pixels, a frame of 1 and a bar of 17 give 128 + 2 + 17 = 147.
int Grid::widthForAllColumns() const {
    thread_.check();
    int columns = 0;
    for (int c = 0; c < cells_->cols(); ++c) {
        columns += colPixels(c);
    }
    return columns + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
}

void Grid::cellChanged(int row, int col) {
    if (redraw_) {
        updateCell(row, col);
    }
}

void Grid::sizesChanged() {
    // Dropped even while drawing is off, since a layout computed from the old sizes would be wrong
    // for any later use.
    layout_.reset();
    if (!redraw_) {
        return;
    }
    viewport()->update();
    // Many changes in a row share one sync: setting 20 column widths queues a single timer, which
    // runs once control is back in the event loop.
    if (!syncPending_) {
        syncPending_ = true;
        // Passing the grid as the context cancels the call if the grid is destroyed first. If the
        // flag has been cleared by then, the sync is skipped.
        QTimer::singleShot(0, this, [this] {
            if (syncPending_) {
                syncScrollBars();
            }
        });
    }
}

void Grid::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The default row height derives from the font and must follow it. Column widths fitted by
        // setFormatString are not measured again.
        setDefaultRowHeight();
        sizesChanged();
    }
}

} // namespace platqt
