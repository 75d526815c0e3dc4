#include "ui/controls/connectioncombo.h"

#include "ui/controls/connectionlist.h"

#include <algorithm>
#include <QComboBox>

namespace drovane {

ConnectionChoice fillConnectionCombo(QComboBox& combo, CConnectedSetData& table, int rows, int previousRow) {
    const ConnectionList list = listConnections(table, rows);
    const QSignalBlocker quiet(&combo);
    combo.clear();
    for (const ConnectionEntry& entry : list.entries) {
        combo.addItem(QString::fromStdString(entry.text), entry.row);
    }
    ConnectionChoice choice;
    if (previousRow == -1) {
        choice.index = list.entries.empty() ? -1 : 0;
    } else {
        const auto kept = std::ranges::find(list.entries, previousRow, &ConnectionEntry::row);
        choice.index = kept != list.entries.end() ? static_cast<int>(kept - list.entries.begin()) : -1;
    }
    combo.setCurrentIndex(choice.index);
    choice.row = choice.index >= 0 ? list.entries[static_cast<std::size_t>(choice.index)].row : 0;
    return choice;
}

} // namespace drovane
