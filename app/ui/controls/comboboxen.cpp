/*
 * Draws the closed field and the rows of the pop-up with the same code: paintEvent and the
 * delegate both end in DrawItem, which reads the line fields and asks lineSamplePen how the sample
 * looks. Beside the combo's own current index it keeps curSel_, the index last asked for or picked
 * by the user, and applyRemembered restores it whenever rows are inserted.
 */
#include "ui/controls/comboboxen.h"

#include "platform/qt/gdipen.h"
#include "platform/qt/systemcolor.h"
#include "ui/controls/linesample.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace {

constexpr int kTextTop = 4;
constexpr int kSeparatorInset = 8;

class LineSampleDelegate : public QStyledItemDelegate {
public:
    explicit LineSampleDelegate(CComboBoxEn& combo) : QStyledItemDelegate(&combo), combo_(combo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        combo_.DrawItem(*painter, option.rect, index.row(), option.state.testFlag(QStyle::State_Selected),
                        option.state.testFlag(QStyle::State_HasFocus));
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // With no item height set, the height the style worked out stands.
        if (combo_.MeasureItem() > 0) {
            size.setHeight(combo_.MeasureItem());
        }
        return size;
    }

private:
    CComboBoxEn& combo_;
};

} // namespace

CComboBoxEn::CComboBoxEn(QWidget* parent) : QComboBox(parent) {
    setItemDelegate(new LineSampleDelegate(*this));
    // This follows the model the combo has now; one given later through setModel would not call
    // applyRemembered.
    connect(model(), &QAbstractItemModel::rowsInserted, this, &CComboBoxEn::applyRemembered);
    // The user's choice is remembered as well.
    connect(this, &QComboBox::activated, this, [this](int index) { curSel_ = index; });
}

void CComboBoxEn::SetItemHeight(int height) {
    itemHeight_ = height;
}

void CComboBoxEn::SetDrawMode(int mode) {
    drawMode_ = mode;
}

void CComboBoxEn::SetLineStyle(int style) {
    lineStyle_ = style;
}

void CComboBoxEn::SetLineColor(platqt::ColorRef color) {
    lineColor_ = color;
    update();
}

// The index is remembered even when out of range. With 3 items, SetCurSel(5) clears the selection
// and returns -1; once a sixth item is added, applyRemembered selects it.
int CComboBoxEn::SetCurSel(int index) {
    curSel_ = index;
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
    return currentIndex() == index ? index : -1;
}

int CComboBoxEn::GetCurSel() const {
    return currentIndex();
}

bool CComboBoxEn::itemDataIsZero(int index) const {
    // Data that does not convert to a number also reads as 0 here.
    return index >= 0 && index < count() && itemData(index).toULongLong() == 0;
}

void CComboBoxEn::DrawItem(QPainter& painter, const QRect& rect, int id, bool selected, bool focus) const {
    // An empty or unselected combo passes its current index of -1 from paintEvent, and its field
    // then stays as the style drew it.
    if (id < 0) {
        return;
    }
    painter.save();
    painter.fillRect(rect, platqt::systemQColor(selected ? platqt::COLOR_HIGHLIGHT : platqt::COLOR_WINDOW));
    painter.setPen(platqt::systemQColor(platqt::COLOR_WINDOWTEXT));
    // The text is not clipped to the item, as the owner's drawing never was.
    painter.drawText(QRect(rect.left(), rect.top() + kTextTop, rect.width(), rect.height()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, itemText(id));
    const drovane::LineSamplePen pen = drovane::lineSamplePen(drawMode_, id, lineStyle_, selected);
    if (pen.drawn) {
        const QColor colour = pen.white ? QColor(Qt::white) : platqt::fromColorRef(lineColor_);
        painter.setPen(platqt::gdiPen(pen.style, pen.width, colour));
        // The line is centred on the set item height, not on rect: with a height of 20 it lies 10
        // below the top, even in a field 30 high.
        const int itemHeight = itemHeight_ > 0 ? itemHeight_ : rect.height();
        const int y = rect.top() + itemHeight / 2;
        painter.drawLine(rect.left() + kSeparatorInset, y, rect.left() + rect.width() - kSeparatorInset, y);
    }
    if (focus) {
        QStyleOptionFocusRect option;
        option.rect = rect;
        option.backgroundColor =
            platqt::systemQColor(selected ? platqt::COLOR_HIGHLIGHT : platqt::COLOR_WINDOW);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
    painter.restore();
}

void CComboBoxEn::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style is to draw only the frame and the arrow; DrawItem puts the item into the edit
    // field below.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The closed field has no selected state of its own, so focus stands for it: a focused combo
    // shows its item highlighted and framed.
    DrawItem(painter, field, currentIndex(), hasFocus(), hasFocus());
}

// QComboBox selects an item by itself when the first one enters an empty list; this puts the
// remembered one back. The same holds for later insertions, so a plain setCurrentIndex, which
// leaves curSel_ alone, is undone by the next insertion if curSel_ names an item.
void CComboBoxEn::applyRemembered() {
    if (curSel_ >= 0 && curSel_ < count() && currentIndex() != curSel_) {
        setCurrentIndex(curSel_);
    }
}
