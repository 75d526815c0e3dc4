/*
 * Shows function-code records as a table whose cells are painted by a delegate instead of the
 * style. Texts and record pointers live in an item model, and the delegate finds a row's record
 * through that row's first cell. Arrow keys pass through a repeat counter for their direction,
 * which decides between the normal one-row move and a jump. The counter runs until the key is
 * really released or the counters are reset.
 */
#include "ui/controls/clistctrl.h"

#include "platform/qt/colorref.h"
#include "ui/controls/sparecontrolrules.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

using namespace drovane;

namespace {

// A role of its own keeps the record pointer apart from the label in the same cell.
constexpr int kRecordRole = Qt::UserRole + 1;
constexpr platqt::ColorRef kGridColor = 0xC0C0C0;
// Colour values hold blue in the high byte, so 0xFF0000 is blue and not red.
constexpr platqt::ColorRef kChangedColor = 0xFF0000;
constexpr int kLabelInset = 2;
constexpr int kColumnInset = 6;

// Works from an index in any column, since the pointer is stored in column 0 alone. A row without
// a record gives nullptr. The pointer is stored as const void*, and the read has to ask for that
// same type.
const SPrdFnc_Data* recordOf(const QModelIndex& index) {
    return static_cast<const SPrdFnc_Data*>(index.siblingAtColumn(0).data(kRecordRole).value<const void*>());
}

Qt::Alignment alignmentOf(int column) {
    switch (listColumnAlign(column)) {
    case ColumnAlign::Center:
        return Qt::AlignHCenter;
    case ColumnAlign::Right:
        return Qt::AlignRight;
    case ColumnAlign::Left:
        break;
    }
    return Qt::AlignLeft;
}

// Draws a row's cells as the control wants them; the view draws no grid of its own.
class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        const QPalette& palette = option.palette;
        painter->save();
        // The base class's paint is not called, so the background and selection colour must be
        // filled here before the text.
        painter->fillRect(option.rect, selected ? palette.highlight() : palette.base());
        const int column = index.column();
        const QString text = index.data(Qt::DisplayRole).toString();
        if (!text.isEmpty()) {
            const int inset = column == 0 ? kLabelInset : kColumnInset;
            // The inset comes off both sides: a cell 100 pixels wide leaves 96 for text in column
            // 0 and 88 in the others. The text is fitted to this reduced width.
            const QRect area = option.rect.adjusted(inset, 0, -inset, 0);
            const QFontMetrics metrics(option.font);
            const QString shown = fitText(
                text, area.width(), [&metrics](const QString& t) { return metrics.horizontalAdvance(t); });
            QColor colour = selected ? palette.highlightedText().color() : palette.text().color();
            // The rule is told about the selection too, because its blue would replace the
            // highlighted text colour just chosen.
            if (column == kListValueColumn && listValueInBlue(recordOf(index), selected)) {
                colour = platqt::fromColorRef(kChangedColor);
            }
            painter->setPen(colour);
            painter->drawText(
                area, static_cast<int>(alignmentOf(column) | Qt::AlignVCenter | Qt::TextSingleLine), shown);
        }
        // Each cell draws only its bottom and right edges; the neighbours above and to the left
        // supply the other two, so no line is doubled. The focus rectangle comes after the grid so
        // that its dots lie on top.
        painter->setPen(platqt::fromColorRef(kGridColor));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        drawRowFocus(painter, option.rect, index);
        painter->restore();
    }

private:
    // The focus rectangle runs around the whole current row: each cell draws its part of it.
    void drawRowFocus(QPainter* painter, const QRect& cell, const QModelIndex& index) const {
        // The view is found as the delegate's parent, so the delegate must be created with the
        // list as its parent; otherwise no focus is drawn.
        const auto* view = qobject_cast<const QAbstractItemView*>(parent());
        if (view == nullptr || !view->hasFocus() || view->currentIndex().row() != index.row()) {
            return;
        }
        painter->setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter->drawLine(cell.topLeft(), cell.topRight());
        painter->drawLine(cell.bottomLeft(), cell.bottomRight());
        // The outer ends close the rectangle: with three columns, the middle cell draws just top
        // and bottom.
        if (index.column() == 0) {
            painter->drawLine(cell.topLeft(), cell.bottomLeft());
        }
        if (index.column() == index.model()->columnCount() - 1) {
            painter->drawLine(cell.topRight(), cell.bottomRight());
        }
    }
};

} // namespace

CCListCtrl::CCListCtrl(QWidget* parent) : QTableView(parent), model_(new QStandardItemModel(this)) {
    setModel(model_);
    setItemDelegate(new RowDelegate(this));
    setShowGrid(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
}

int CCListCtrl::InsertColumn(int column, const QString& heading, int width) {
    // An index out of range is pulled to the nearest end, and the caller gets the position really
    // used: asking for 5 with two columns present gives 2.
    column = std::clamp(column, 0, model_->columnCount());
    model_->insertColumn(column);
    model_->setHeaderData(column, Qt::Horizontal, heading);
    setColumnWidth(column, width);
    return column;
}

// Needs at least one column beforehand, since without column 0 the label has no cell to go into. A
// row beyond the end is appended.
int CCListCtrl::InsertItem(int row, const QString& label) {
    row = std::clamp(row, 0, model_->rowCount());
    model_->insertRow(row);
    model_->setData(model_->index(row, 0), label);
    return row;
}

void CCListCtrl::SetItemText(int row, int column, const QString& text) {
    model_->setData(model_->index(row, column), text);
}

// Only the pointer is kept, so the record must outlive its use by the row.
void CCListCtrl::SetItemData(int row, const SPrdFnc_Data* record) {
    model_->setData(model_->index(row, 0), QVariant::fromValue(static_cast<const void*>(record)),
                    kRecordRole);
}

const SPrdFnc_Data* CCListCtrl::GetItemData(int row) const {
    return recordOf(model_->index(row, 0));
}

int CCListCtrl::GetItemCount() const {
    return model_->rowCount();
}

void CCListCtrl::keyPressEvent(QKeyEvent* event) {
    const bool down = event->key() == Qt::Key_Down;
    if (!down && event->key() != Qt::Key_Up) {
        QTableView::keyPressEvent(event);
        return;
    }
    // A reference, so the new count lands in the member for the pressed direction and carries over
    // to the next repeat.
    int& count = down ? m_nDownCount : m_nUpCount;
    const ListKeyOutcome outcome = listArrowKey(count, currentIndex().row(), GetItemCount(), down);
    // Stored before the early return, because one-row moves count towards the jump as well.
    count = outcome.count;
    if (!outcome.jumpTo) {
        QTableView::keyPressEvent(event);
        return;
    }
    const QModelIndex target = model_->index(*outcome.jumpTo, 0);
    // Moves the current cell and the selection together. The base class is not called on this
    // path, as it would move a further row.
    selectionModel()->setCurrentIndex(target,
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(target);
    event->accept();
}

void CCListCtrl::keyReleaseEvent(QKeyEvent* event) {
    // The keyboard's own repeat releases the key between repeats: only the real release ends the hold.
    if (!event->isAutoRepeat()) {
        if (event->key() == Qt::Key_Down) {
            m_nDownCount = 0;
        } else if (event->key() == Qt::Key_Up) {
            m_nUpCount = 0;
        }
    }
    QTableView::keyReleaseEvent(event);
}

void CCListCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        // Recorded before the base class handles the press, so that code it triggers already sees
        // the new point. The position is relative to the viewport, not to the header above it.
        lastRightClick_ = event->position().toPoint();
    }
    QTableView::mousePressEvent(event);
}
