// The connection combo box of the monitor windows: the usable rows of a connection table as entries, each
// entry's data its row.
#pragma once

#include <functional>

class CConnectedSetData;
class QComboBox;

namespace drovane {

struct ConnectionChoice {
    int index = -1; // -1: none
    int row = 0;    // 0: none
};

// Lists the usable rows 1..rows of table in combo, quietly, and selects the entry of previousRow: -1 the
// first entry, a row no longer listed nothing.
ConnectionChoice fillConnectionCombo(QComboBox& combo, CConnectedSetData& table, int rows, int previousRow);

// Calls refill whenever the focus enters combo from outside it, before the user opens its list. Not when
// its own pop-up closes and hands the focus back, nor while the pop-up is open: a refill then would throw
// away the entry just clicked, which the combo's activated signal reports after the pop-up has closed.
void refillOnFocusEntry(QComboBox& combo, std::function<void()> refill);

} // namespace drovane
