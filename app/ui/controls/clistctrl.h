// CCListCtrl: a report list whose rows the control draws itself: each text fitted into its column with
// "...", grid lines, a fixed alignment per column, and the value column in blue for a record changed away
// from its reference value. Holding Up or Down moves one row at a time for ten repeats, then eight rows a
// repeat. A row's item data is the function-code record it shows, or none.
#pragma once

#include <QPoint>
#include <QTableView>

class QStandardItemModel;
struct SPrdFnc_Data;

class CCListCtrl : public QTableView {
    Q_OBJECT

public:
    explicit CCListCtrl(QWidget* parent = nullptr);

    int InsertColumn(int column, const QString& heading, int width);
    int InsertItem(int row, const QString& label);
    void SetItemText(int row, int column, const QString& text);
    void SetItemData(int row, const SPrdFnc_Data* record);
    [[nodiscard]] const SPrdFnc_Data* GetItemData(int row) const;
    [[nodiscard]] int GetItemCount() const;

    // The client point of the last right-button press.
    void GetLastRightClickPoint(QPoint& point) const noexcept { point = lastRightClick_; }
    void ResetKeyCounters() noexcept { m_nUpCount = m_nDownCount = 0; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QStandardItemModel* model_;
    int m_nUpCount = 0;
    int m_nDownCount = 0;
    QPoint lastRightClick_;
};
