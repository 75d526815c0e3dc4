// CComBoBoxTab: a combo box whose items are drawn with tab stops (in pixels), so that their tab-separated
// parts line up in columns, each item in its own text colour (its item data, a colour reference).
#pragma once

#include "platform/qt/colorref.h"

#include <QComboBox>
#include <vector>

class CComBoBoxTab : public QComboBox {
    Q_OBJECT

public:
    explicit CComBoBoxTab(QWidget* parent = nullptr);

    // 0 for a negative count (the stops stay), else 1 with the first count stops.
    int SetTabStops(int count, const int* stops);
    [[nodiscard]] const std::vector<int>& tabStops() const noexcept { return m_tabStops; }

    int AddString(const QString& text, platqt::ColorRef colour = 0);

    // The order of two items' texts: negative, 0 or positive.
    [[nodiscard]] int CompareItem(int first, int second) const;

private:
    std::vector<int> m_tabStops;
};
