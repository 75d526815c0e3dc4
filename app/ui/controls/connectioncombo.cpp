/*
 * Fills a combo from the connection table and hands back the choice made, while an event filter
 * lets the owner refill it when the focus comes in. The filter knows nothing of the table: the
 * refill function has to do the whole job.
 */
#include "ui/controls/connectioncombo.h"

#include "ui/controls/connectionlist.h"

#include <algorithm>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <utility>

namespace drovane {

namespace {

class FocusEntryRefill final : public QObject {
public:
    // As a child of the combo the filter is deleted with it, so the reference cannot outlive its
    // target.
    FocusEntryRefill(QComboBox& combo, std::function<void()> refill)
        : QObject(&combo), combo_(combo), refill_(std::move(refill)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &combo_ && event->type() == QEvent::FocusIn &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason &&
            !combo_.view()->isVisible()) {
            refill_();
        }
        return false;
    }

private:
    QComboBox& combo_;
    std::function<void()> refill_;
};

} // namespace

ConnectionChoice fillConnectionCombo(QComboBox& combo, CConnectedSetData& table, int rows, int previousRow) {
    const ConnectionList list = listConnections(table, rows);
    // Clearing, adding and selecting would each report index changes; the caller must act on the
    // returned choice instead.
    const QSignalBlocker quiet(&combo);
    combo.clear();
    for (const ConnectionEntry& entry : list.entries) {
        combo.addItem(QString::fromStdString(entry.text), entry.row);
    }
    ConnectionChoice choice;
    if (previousRow == -1) {
        choice.index = list.entries.empty() ? -1 : 0;
    } else {
        // With rows 1, 3 and 4 listed, a previousRow of 3 gives index 1 and row 3; a previousRow
        // of 2 gives index -1 and row 0.
        const auto kept = std::ranges::find(list.entries, previousRow, &ConnectionEntry::row);
        choice.index = kept != list.entries.end() ? static_cast<int>(kept - list.entries.begin()) : -1;
    }
    combo.setCurrentIndex(choice.index);
    choice.row = choice.index >= 0 ? list.entries[static_cast<std::size_t>(choice.index)].row : 0;
    return choice;
}

void refillOnFocusEntry(QComboBox& combo, std::function<void()> refill) {
    combo.installEventFilter(new FocusEntryRefill(combo, std::move(refill)));
}

} // namespace drovane
