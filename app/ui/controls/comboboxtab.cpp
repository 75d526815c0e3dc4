/*
 * Each item carries its text colour as item data, stored by AddString and read back by the
 * delegate when it draws a row. The tab stops belong to the combo and are fetched at each paint,
 * so new stops hold from the next drawing on.
 */
#include "ui/controls/comboboxtab.h"

#include "ui/controls/sparecontrolrules.h"

#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextOption>

namespace {

constexpr int kTextLeft = 2;

class TabbedItemDelegate : public QStyledItemDelegate {
public:
    explicit TabbedItemDelegate(CComBoBoxTab* combo) : QStyledItemDelegate(combo), combo_(combo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        painter->save();
        painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
        const QVariant colour = index.data(Qt::UserRole);
        painter->setPen(selected ? option.palette.highlightedText().color()
                                 : platqt::fromColorRef(colour.value<platqt::ColorRef>()));
        QTextOption layout(Qt::AlignLeft | Qt::AlignTop);
        QList<qreal> stops;
        for (const int stop : combo_->tabStops()) {
            stops.append(stop);
        }
        // A single stop is a repeating distance, several are positions: {50} gives columns at 50,
        // 100 and 150, {50, 120} just those two. Both count from the left of the text, 2 pixels
        // into the item. An empty list leaves Qt's default distance.
        if (stops.size() == 1) {
            layout.setTabStopDistance(stops.front());
        } else {
            layout.setTabArray(stops);
        }
        painter->drawText(option.rect.adjusted(kTextLeft, 0, 0, 0), index.data(Qt::DisplayRole).toString(),
                          layout);
        if (option.state.testFlag(QStyle::State_HasFocus)) {
            painter->setPen(QPen(option.palette.text().color(), 1, Qt::DotLine));
            // A rectangle drawn with a pen one pixel wide covers one pixel more to the right and
            // below, so it is shrunk by one to stay inside the item.
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
        painter->restore();
    }

    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), QFontMetrics(combo_->font()).height()};
    }

private:
    CComBoBoxTab* combo_;
};

} // namespace

CComBoBoxTab::CComBoBoxTab(QWidget* parent) : QComboBox(parent) {
    setItemDelegate(new TabbedItemDelegate(this));
}

int CComBoBoxTab::SetTabStops(int count, const int* stops) {
    // A null pointer becomes an empty span, so stops is never read through; comboTabStops still
    // gets the count as given and decides on it.
    const std::span<const int> given = stops != nullptr && count > 0
                                           ? std::span<const int>(stops, static_cast<std::size_t>(count))
                                           : std::span<const int>();
    auto taken = drovane::comboTabStops(count, given);
    if (!taken) {
        return 0;
    }
    m_tabStops = std::move(*taken);
    return 1;
}

int CComBoBoxTab::AddString(const QString& text, platqt::ColorRef colour) {
    addItem(text, QVariant::fromValue(colour));
    return count() - 1;
}

int CComBoBoxTab::CompareItem(int first, int second) const {
    // Compares the UTF-8 bytes, so case counts and no locale does: "B" comes before "a". An index
    // without an item has an empty text and comes first.
    return itemText(first).toStdString().compare(itemText(second).toStdString());
}
