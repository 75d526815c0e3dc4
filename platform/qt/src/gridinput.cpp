// The grid's mouse, wheel and keys.
#include "gridcells.h"
#include "gridlayout.h"
#include "platform/qt/grid.h"

#include <algorithm>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace platqt {

namespace {

constexpr int kWheelNotch = 120;

// A result of 0 marks a button the grid does not report: mousePressEvent then emits no mouseDown.
int buttonCode(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return Grid::kButtonLeft;
    case Qt::RightButton:
        return Grid::kButtonRight;
    case Qt::MiddleButton:
        return Grid::kButtonMiddle;
    default:
        return 0;
    }
}

int shiftCode(Qt::KeyboardModifiers modifiers) {
    return ((modifiers & Qt::ShiftModifier) != 0 ? Grid::kShiftShift : 0) |
           ((modifiers & Qt::ControlModifier) != 0 ? Grid::kShiftCtrl : 0) |
           ((modifiers & Qt::AltModifier) != 0 ? Grid::kShiftAlt : 0);
}

// The (-1, -1) that cellAt gives for a point outside the cells fails this test too, so callers
// need no separate check.
bool isScrollingCell(int row, int col) {
    return row >= Grid::kFixedRows && col >= Grid::kFixedCols;
}

} // namespace

void Grid::setCurrentByUser(int row, int col, bool extend) {
    if (!isScrollingCell(row, col)) {
        return;
    }
    // Extending sets only the selection's other corner, without going through setCurrent.
    if (extend) {
        setRowSel(row);
        setColSel(col);
    } else {
        setCurrent(row, col);
    }
    ensureVisible(row, col);
}

void Grid::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    // Stored before mouseDown is emitted, so a slot that asks for the mouse cell gets the one
    // under this press.
    std::tie(mouseRow_, mouseCol_) = cellAt(pos);
    const int button = buttonCode(event->button());
    const int border = event->button() == Qt::LeftButton && allowResizing_ ? resizeBorderAt(pos) : -1;
    if (button != 0) {
        // pos counts from the viewport's corner; adding the viewport's own position gives
        // coordinates in the whole widget.
        const QPoint corner = pos + viewport()->pos();
        emit mouseDown(button, shiftCode(event->modifiers()), corner.x(), corner.y());
    }
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) {
        return;
    }
    if (border >= 0) {
        resizingCol_ = border;
        // The distance from the pointer to the first pixel past the column, kept so that the
        // border does not jump to the pointer. For a column at 40 that is 60 wide, a press at 98
        // gives 99 + 1 - 98 = 2; moving to 118 then makes the width 118 + 2 - 40 = 80.
        resizeGrip_ = cellRect(0, border).right() + 1 - pos.x();
        return;
    }
    // Looked up again because a slot of mouseDown may have scrolled or resized the grid since the
    // first lookup.
    const auto [row, col] = cellAt(pos);
    if (isScrollingCell(row, col)) {
        setCurrentByUser(row, col, (event->modifiers() & Qt::ShiftModifier) != 0);
        selecting_ = true;
    }
}

void Grid::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    std::tie(mouseRow_, mouseCol_) = cellAt(pos);
    if (resizingCol_ >= 0) {
        const QRect cell = cellRect(0, resizingCol_);
        const int left = cell.isNull() ? 0 : cell.left();
        // Held at 0 or more, because Axis reads a size below 0 as the default; at 0 the column is
        // hidden.
        setColWidth(resizingCol_,
                    gridimpl::Axis::pixelsToTwips(std::max(0, pos.x() + resizeGrip_ - left), dpiX()));
        return;
    }
    // The button state is tested as well as selecting_, so moving without the left button held
    // does not extend the selection. Over fixed cells or outside the cells the selection stays as
    // it was.
    if (selecting_ && (event->buttons() & Qt::LeftButton) != 0) {
        if (isScrollingCell(mouseRow_, mouseCol_)) {
            setCurrentByUser(mouseRow_, mouseCol_, true);
        }
        return;
    }
    const bool onBorder = allowResizing_ && resizeBorderAt(pos) >= 0;
    viewport()->setCursor(onBorder ? Qt::SplitHCursor : Qt::ArrowCursor);
}

void Grid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        resizingCol_ = -1;
        selecting_ = false;
    }
}

void Grid::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    std::tie(mouseRow_, mouseCol_) = cellAt(pos);
    // A double click within reach of a column border belongs to resizing and is not reported as
    // dblClick.
    if (event->button() == Qt::LeftButton && !(allowResizing_ && resizeBorderAt(pos) >= 0)) {
        emit dblClick();
    }
}

void Grid::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    event->accept();
    // A handler replaces the grid's own scrolling and gets the raw delta, 0 included. The event is
    // already accepted, so it does not go on to the parent widget.
    if (wheelHandler_) {
        wheelHandler_(delta);
        return;
    }
    if (delta != 0) {
        // A delta smaller than a notch still counts as one: 30 / 120 is 0 and becomes 1, while 240
        // gives 2. A positive delta scrolls towards the first row, hence the minus sign below.
        const int notches = delta / kWheelNotch != 0 ? delta / kWheelNotch : (delta > 0 ? 1 : -1);
        scrollLines(-notches * QApplication::wheelScrollLines());
    }
}

void Grid::keyPressEvent(QKeyEvent* event) {
    const bool extend = (event->modifiers() & Qt::ShiftModifier) != 0;
    const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
    // A step starts from the moving corner: the current cell, or the selection's other corner.
    const int fromRow = extend ? rowSel_ : row_;
    const int fromCol = extend ? colSel_ : col_;
    // At least as large as either count, so a step of this size reaches the end of both axes;
    // stepRow and stepCol stop at the first or last shown entry.
    const int last = std::max(cells_->rows(), cells_->cols());
    int rowSteps = 0;
    int colSteps = 0;
    switch (event->key()) {
    case Qt::Key_Up:
        rowSteps = -1;
        break;
    case Qt::Key_Down:
        rowSteps = 1;
        break;
    case Qt::Key_PageUp:
        rowSteps = -pageRows();
        break;
    case Qt::Key_PageDown:
        rowSteps = pageRows();
        break;
    case Qt::Key_Left:
        colSteps = -1;
        break;
    case Qt::Key_Right:
        colSteps = 1;
        break;
    case Qt::Key_Home:
        colSteps = -last;
        rowSteps = ctrl ? -last : 0;
        break;
    case Qt::Key_End:
        colSteps = last;
        rowSteps = ctrl ? last : 0;
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // No step (0) still moves off a hidden or fixed row or column onto the next shown one.
    const int row = stepRow(fromRow, rowSteps);
    const int col = stepCol(fromCol, colSteps);
    event->accept();
    // With nothing shown along an axis the step gives back its starting entry, which may be
    // hidden; the current cell then stays where it is.
    if (rowPixels(row) > 0 && colPixels(col) > 0) {
        setCurrentByUser(row, col, extend);
    }
}

} // namespace platqt
