// The grid's layout, scrolling and painting.
#include "gridcells.h"
#include "gridlayout.h"
#include "platform/qt/grid.h"

#include <algorithm>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>

namespace platqt {

namespace {

// Index in shown (ascending) of the first entry at or after value.
int firstAtOrAfter(const std::vector<int>& shown, int value) {
    // The result is shown.size() when all entries lie before value, so it must be checked before
    // it is used as an index.
    return static_cast<int>(std::lower_bound(shown.begin(), shown.end(), value) - shown.begin());
}

// The last entry that can lead: the entries from it to the end fit into avail pixels (at least one entry
// leads, however tall); fallback when nothing is shown.
template <typename SizeOf>
int lastLeader(const std::vector<int>& shown, int avail, int fallback, SizeOf sizeOf) {
    if (shown.empty()) {
        return fallback;
    }
    // Sizes are added from the end backwards; the entry that overflows avail makes the one after
    // it the leader. With rows 1 to 5 of 20 pixels and 50 available, rows 5 and 4 take 40 and row
    // 3 would make 60, so 4 leads.
    int used = 0;
    for (std::size_t i = shown.size(); i-- > 0;) {
        used += sizeOf(shown[i]);
        if (used > avail) {
            // When the last entry alone is too large, i + 1 lies past the end, and the minimum
            // brings it back to that entry.
            return shown[std::min(i + 1, shown.size() - 1)];
        }
    }
    return shown.front();
}

} // namespace

// The colours of one paint: paintEvent takes them once from colors() and hands them to paintCell
// for each cell it draws.
struct Grid::Colors {
    QColor back;
    QColor fore;
    QColor fixedBack;
    QColor fixedFore;
    QColor selectedBack;
    QColor selectedFore;
    QColor line;
    QColor fixedLine;
    QColor empty;
};

// The layout is built on demand and kept until layout_ is reset. The returned reference ends with
// that reset, so it must not be held across a change that drops the layout.
const Grid::Layout& Grid::layout() const {
    if (!layout_) {
        auto l = std::make_unique<Layout>();
        const int rowCount = cells_->rows();
        const int colCount = cells_->cols();
        l->fixedHeight = rowPixels(0);
        l->fixedWidth = colPixels(0);
        for (int r = kFixedRows; r < rowCount; ++r) {
            if (rowPixels(r) > 0) {
                l->rows.push_back(r);
            }
        }
        for (int c = kFixedCols; c < colCount; ++c) {
            if (colPixels(c) > 0) {
                l->cols.push_back(c);
            }
        }
        const QSize view = viewport()->size();
        // The fixed row and column do not scroll, so their size is taken off the room that the
        // leading entries have to fill.
        l->maxTop = lastLeader(l->rows, view.height() - l->fixedHeight, kFixedRows,
                               [this](int r) { return rowPixels(r); });
        l->maxLeft = lastLeader(l->cols, view.width() - l->fixedWidth, kFixedCols,
                                [this](int c) { return colPixels(c); });
        layout_ = std::move(l);
    }
    return *layout_;
}

int Grid::maxTopRow() const {
    return std::max(layout().maxTop, kFixedRows);
}

int Grid::maxLeftCol() const {
    return std::max(layout().maxLeft, kFixedCols);
}

// topRow_ can lie past the limit, for instance after the window has grown. It is clamped on each
// reading here, without being written back, so layout code asks topRow() for the row that really
// leads.
int Grid::topRow() const {
    thread_.check();
    return std::clamp(topRow_, kFixedRows, maxTopRow());
}

void Grid::setTopRow(int row) {
    thread_.check();
    const int top = std::clamp(row, kFixedRows, maxTopRow());
    if (top == topRow_) {
        return;
    }
    topRow_ = top;
    // With redraw_ off only topRow_ changes; the scroll bars and the view are left alone.
    if (redraw_) {
        syncScrollBars();
        viewport()->update();
    }
}

void Grid::scrollLines(int lines) {
    thread_.check();
    const std::vector<int>& shown = layout().rows;
    if (shown.empty() || lines == 0) {
        return;
    }
    // Lines are counted in shown rows, so hidden ones use up no step: with rows 1, 2, 5 and 6
    // shown and 2 on top, two lines down lead to 6. setTopRow then applies the limit of
    // maxTopRow().
    const int at = firstAtOrAfter(shown, topRow());
    const int to = std::clamp(at + lines, 0, static_cast<int>(shown.size()) - 1);
    setTopRow(shown[static_cast<std::size_t>(to)]);
}

// The bars count positions among the shown entries, not row or column numbers; scrollContentsBy
// turns a position back into a number through the same lists.
void Grid::syncScrollBars() {
    syncPending_ = false;
    const Layout& l = layout();
    // Changing a range or value can call scrollContentsBy at once. The flag makes it return, as it
    // would otherwise overwrite topRow_ and leftCol_ from bars that are only partly set.
    syncingScrollBars_ = true;
    QScrollBar* vertical = verticalScrollBar();
    vertical->setRange(0, firstAtOrAfter(l.rows, maxTopRow()));
    vertical->setPageStep(pageRows());
    vertical->setValue(firstAtOrAfter(l.rows, topRow()));
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setRange(0, firstAtOrAfter(l.cols, maxLeftCol()));
    horizontal->setPageStep(1);
    horizontal->setValue(firstAtOrAfter(l.cols, std::clamp(leftCol_, kFixedCols, maxLeftCol())));
    syncingScrollBars_ = false;
}

// The distances are not used: the new position is read from the bars themselves, and the whole
// viewport is repainted.
void Grid::scrollContentsBy(int /*dx*/, int /*dy*/) {
    if (syncingScrollBars_) {
        return;
    }
    const Layout& l = layout();
    const auto pick = [](const std::vector<int>& shown, int index, int fallback) {
        return index >= 0 && index < static_cast<int>(shown.size()) ? shown[static_cast<std::size_t>(index)]
                                                                    : fallback;
    };
    // With an empty list pick returns its fallback, so the stored position survives while nothing
    // is shown.
    topRow_ = pick(l.rows, verticalScrollBar()->value(), topRow_);
    leftCol_ = pick(l.cols, horizontalScrollBar()->value(), leftCol_);
    viewport()->update();
}

void Grid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // maxTop and maxLeft depend on the viewport's size, so the old layout must go before
    // syncScrollBars asks for the limits.
    layout_.reset();
    if (redraw_) {
        syncScrollBars();
    }
}

// Counts the rows from the top one that fit completely below the fixed row. The result is at least
// 1, so that Page Up and Page Down still move when a single row is taller than the view.
int Grid::pageRows() const {
    const Layout& l = layout();
    const int avail = viewport()->height() - l.fixedHeight;
    int used = 0;
    int count = 0;
    for (auto i = static_cast<std::size_t>(firstAtOrAfter(l.rows, topRow())); i < l.rows.size(); ++i) {
        used += rowPixels(l.rows[i]);
        if (used > avail) {
            break;
        }
        ++count;
    }
    return std::max(count, 1);
}

namespace {

// The entry steps shown entries away from value (value itself need not be shown), kept within shown;
// value when nothing is shown.
int step(const std::vector<int>& shown, int value, int steps) {
    if (shown.empty()) {
        return value;
    }
    const int at = firstAtOrAfter(shown, value);
    const bool isShown = at < static_cast<int>(shown.size()) && shown[static_cast<std::size_t>(at)] == value;
    // When value is not shown, at already points to the next shown entry, so a step forward counts
    // one less. With 1, 2 and 5 shown and value 3, one step forward gives 5, one back gives 2, and
    // 0 steps give 5.
    const int to = steps > 0 && !isShown ? at + steps - 1 : at + steps;
    // The clamp lets callers pass steps far beyond the ends, as keyPressEvent does for Home and
    // End.
    return shown[static_cast<std::size_t>(std::clamp(to, 0, static_cast<int>(shown.size()) - 1))];
}

} // namespace

int Grid::stepRow(int row, int steps) const {
    return step(layout().rows, row, steps);
}

int Grid::stepCol(int col, int steps) const {
    return step(layout().cols, col, steps);
}

// Scrolls each axis as little as needed: an entry before the leading one becomes the leader, one
// past the end is brought in at the far edge. Fixed and hidden entries cause no scrolling on their
// axis.
void Grid::ensureVisible(int row, int col) {
    const Layout& l = layout();
    if (row >= kFixedRows && rowPixels(row) > 0) {
        const int top = topRow();
        if (row < top) {
            setTopRow(row);
        } else {
            // The lowest top row that still shows all of row.
            const int avail = viewport()->height() - l.fixedHeight;
            int used = 0;
            // Starting from row itself lets a row taller than the view lead. Otherwise the loop
            // goes back as long as everything up to row fits: with 20-pixel rows, 50 available and
            // row 5 wanted, rows 5 and 4 fit, so 4 leads.
            int lead = row;
            for (auto i = static_cast<std::size_t>(firstAtOrAfter(l.rows, row)) + 1; i-- > 0;) {
                used += rowPixels(l.rows[i]);
                if (used > avail) {
                    break;
                }
                lead = l.rows[i];
            }
            // A lead at or before top means that row is already completely in view.
            if (lead > top) {
                setTopRow(lead);
            }
        }
    }
    if (col >= kFixedCols && colPixels(col) > 0) {
        const int left = std::clamp(leftCol_, kFixedCols, maxLeftCol());
        int lead = left;
        if (col < left) {
            lead = col;
        } else {
            const int avail = viewport()->width() - l.fixedWidth;
            int used = 0;
            for (auto i = static_cast<std::size_t>(firstAtOrAfter(l.cols, col)) + 1; i-- > 0;) {
                used += colPixels(l.cols[i]);
                if (used > avail) {
                    break;
                }
                // Never before left, so a column that is already in view does not make the grid
                // scroll back.
                lead = std::max(left, l.cols[i]);
            }
        }
        // Compared with the stored leftCol_ and not the clamped left, so a stored value out of
        // range is also put right here.
        if (lead != leftCol_) {
            leftCol_ = lead;
            if (redraw_) {
                syncScrollBars();
                viewport()->update();
            }
        }
    }
}

namespace {

// The shown entries from the fixed one on, each with its start and size in pixels, while they start
// before limit: the fixed entry (when its size is not 0), then the shown scrolling ones from first.
template <typename SizeOf, typename Visit>
void walk(const std::vector<int>& shown, int first, int fixedSize, int limit, SizeOf sizeOf, Visit visit) {
    // The fixed entry is visited without regard to limit. A visit that returns false ends the
    // walk, which is how the lookups stop at their match.
    if (fixedSize > 0 && !visit(0, 0, fixedSize)) {
        return;
    }
    int at = fixedSize;
    // Only the start is tested against limit, so the last entry visited may reach past it.
    for (auto i = static_cast<std::size_t>(firstAtOrAfter(shown, first)); i < shown.size() && at < limit;
         ++i) {
        const int size = sizeOf(shown[i]);
        if (!visit(shown[i], at, size)) {
            return;
        }
        at += size;
    }
}

} // namespace

// Finds the cell by walking both axes as painting does. With a fixed column of 30 pixels and
// columns of 60 from column 2 on, column 3 starts at 30 + 60 = 90. A cell that is hidden or
// scrolled out is not reached and gives a null rectangle; one cut off by the edge keeps its full
// size.
QRect Grid::cellRect(int row, int col) const {
    const Layout& l = layout();
    int y = -1;
    int height = 0;
    int x = -1;
    int width = 0;
    walk(
        l.rows, topRow(), l.fixedHeight, viewport()->height(), [this](int r) { return rowPixels(r); },
        [&](int r, int at, int size) {
            if (r != row) {
                return true;
            }
            y = at;
            height = size;
            return false;
        });
    walk(
        l.cols, std::clamp(leftCol_, kFixedCols, maxLeftCol()), l.fixedWidth, viewport()->width(),
        [this](int c) { return colPixels(c); },
        [&](int c, int at, int size) {
            if (c != col) {
                return true;
            }
            x = at;
            width = size;
            return false;
        });
    return y < 0 || x < 0 ? QRect() : QRect(x, y, width, height);
}

std::pair<int, int> Grid::cellAt(QPoint pos) const {
    const Layout& l = layout();
    int row = -1;
    int col = -1;
    walk(
        l.rows, topRow(), l.fixedHeight, viewport()->height(), [this](int r) { return rowPixels(r); },
        [&](int r, int at, int size) {
            // The start belongs to the entry and the end to the next one, so a pixel is never
            // claimed by two rows.
            if (pos.y() >= at && pos.y() < at + size) {
                row = r;
                return false;
            }
            return true;
        });
    walk(
        l.cols, std::clamp(leftCol_, kFixedCols, maxLeftCol()), l.fixedWidth, viewport()->width(),
        [this](int c) { return colPixels(c); },
        [&](int c, int at, int size) {
            if (pos.x() >= at && pos.x() < at + size) {
                col = c;
                return false;
            }
            return true;
        });
    // Both axes must match: a point beyond the last row or column gives (-1, -1), even if the
    // other axis found an entry.
    return row < 0 || col < 0 ? std::pair(-1, -1) : std::pair(row, col);
}

int Grid::resizeBorderAt(QPoint pos) const {
    const Layout& l = layout();
    if (l.fixedHeight <= 0 || pos.y() < 0 || pos.y() >= l.fixedHeight) {
        return -1;
    }
    int found = -1;
    walk(
        l.cols, std::clamp(leftCol_, kFixedCols, maxLeftCol()), l.fixedWidth, viewport()->width(),
        [this](int c) { return colPixels(c); },
        [&](int c, int at, int size) {
            // The walk goes on after a match, so the last border in reach wins. With borders at
            // 100 and 102, a press at 101 takes the second, which lets a very narrow column be
            // grabbed and widened.
            if (std::abs(pos.x() - (at + size)) <= gridimpl::kResizeGrip) {
                found = c;
            }
            return true;
        });
    return found;
}

void Grid::updateCell(int row, int col) {
    if (!validCell(row, col)) {
        return;
    }
    const QRect rect = cellRect(row, col);
    // A cell out of view has an empty rectangle and needs no repaint.
    if (!rect.isEmpty()) {
        viewport()->update(rect);
    }
}

Grid::Colors Grid::colors() const {
    const QPalette& p = palette();
    // Filled by position, so the order must follow the members of Colors.
    return {fromColorRef(backColor_),      p.color(QPalette::Text),      p.color(QPalette::Button),
            p.color(QPalette::ButtonText), p.color(QPalette::Highlight), p.color(QPalette::HighlightedText),
            QColor(192, 192, 192),         QColor(128, 128, 128),        QColor(128, 128, 128)};
}

namespace {

Qt::Alignment qtAlignment(int code, const QString& text) {
    if (code < Grid::kAlignLeftTop || code > Grid::kAlignRightBottom) {
        bool number = false;
        (void)text.toDouble(&number);
        return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    constexpr Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    constexpr Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    // Codes run down each column of positions first: 5 gives 5 / 3 = 1 and 5 % 3 = 2, centred at
    // the bottom.
    return horizontal[code / 3] | vertical[code % 3];
}

} // namespace

void Grid::paintCell(QPainter& painter, const QRect& rect, int row, int col, const Colors& colors) const {
    const bool fixed = row < kFixedRows || col < kFixedCols;
    const bool current = row == row_ && col == col_;
    // The current cell is left out, so it keeps its own colours inside the selection. The
    // selection may extend either way from it, hence the minimum and maximum.
    const bool selected = !fixed && !current && row >= std::min(row_, rowSel_) &&
                          row <= std::max(row_, rowSel_) && col >= std::min(col_, colSel_) &&
                          col <= std::max(col_, colSel_);
    const gridimpl::CellFormat& format = cells_->format(row, col);
    QColor back = fixed ? colors.fixedBack : colors.back;
    QColor fore = fixed ? colors.fixedFore : colors.fore;
    if ((format.has & gridimpl::CellFormat::kBack) != 0) {
        back = fromColorRef(format.back);
    }
    if ((format.has & gridimpl::CellFormat::kFore) != 0) {
        fore = fromColorRef(format.fore);
    }
    // Tested after the cell's own format, so the selection colours cover it.
    if (selected) {
        back = colors.selectedBack;
        fore = colors.selectedFore;
    }
    // The last pixel column and row are left for the grid lines. A cell draws only its right and
    // bottom line, so neighbours share one line between them.
    const QRect inside = rect.adjusted(0, 0, -1, -1);
    painter.fillRect(inside, back);
    painter.setPen(fixed ? colors.fixedLine : colors.line);
    painter.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
    painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    const QString& text = cells_->text(row, col);
    if (!text.isEmpty()) {
        const int own = format.alignment;
        const int code = own >= 0 ? own : colAlignments_[static_cast<std::size_t>(col)];
        painter.setPen(isEnabled() ? fore : palette().color(QPalette::Disabled, QPalette::Text));
        painter.drawText(inside.adjusted(gridimpl::kCellPadding, 0, -gridimpl::kCellPadding, 0),
                         static_cast<int>(qtAlignment(code, text)) | Qt::TextSingleLine, text);
    }
    if (current && !fixed) {
        QPen pen(colors.fore, 1, hasFocus() ? Qt::SolidLine : Qt::DotLine);
        painter.setPen(pen);
        // A one-pixel pen draws the right and bottom edges just outside the rectangle given, so it
        // is shrunk once more to keep the frame off the grid lines.
        painter.drawRect(inside.adjusted(0, 0, -1, -1));
    }
}

void Grid::paintEvent(QPaintEvent* event) {
    if (!redraw_) {
        return;
    }
    // Done before the layout and the leading column are read, so that the bars and the cells drawn
    // agree.
    if (syncPending_) {
        syncScrollBars();
    }
    const Layout& l = layout();
    const Colors c = colors();
    QPainter painter(viewport());
    painter.setClipRegion(event->region());
    const QRect view = viewport()->rect();
    const int left = std::clamp(leftCol_, kFixedCols, maxLeftCol());
    int bottom = 0;
    int right = 0;
    walk(
        l.rows, topRow(), l.fixedHeight, view.height(), [this](int r) { return rowPixels(r); },
        [&](int r, int y, int height) {
            // Set before the region test, because skipped rows still count towards where the cells
            // end.
            bottom = y + height;
            if (!event->region().intersects(QRect(0, y, view.width(), height))) {
                return true;
            }
            walk(
                l.cols, left, l.fixedWidth, view.width(), [this](int col) { return colPixels(col); },
                [&](int col, int x, int width) {
                    paintCell(painter, QRect(x, y, width, height), r, col, c);
                    right = std::max(right, x + width);
                    return true;
                });
            return true;
        });
    // Still 0 when no row was painted, for instance when only the area below the cells needs it;
    // the columns are then walked just for their end.
    if (right == 0) {
        walk(
            l.cols, left, l.fixedWidth, view.width(), [this](int col) { return colPixels(col); },
            [&](int, int x, int width) {
                right = x + width;
                return true;
            });
    }
    // The strip to the right takes the full height and the one below stops at right, so they do
    // not overlap. For cells ending at (500, 300) in a view of 600 by 400 they are 100 by 400 and
    // 500 by 100.
    painter.fillRect(QRect(right, 0, view.width() - right, view.height()), c.empty);
    painter.fillRect(QRect(0, bottom, right, view.height() - bottom), c.empty);
}

} // namespace platqt
