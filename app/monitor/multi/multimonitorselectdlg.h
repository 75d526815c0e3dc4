// CMultiMonitorSelectDlg: chooses which items of the multi-drive monitor are shown. It lists the items
// the settings offer (those not always shown), checked as their Check%d says, and OK writes Check%d of
// each of them back to the model settings of its model kind.
#pragma once

#include "monitor/multi/multimonitoritems.h"

#include <QDialog>
#include <vector>

class QListWidget;

class CMultiMonitorSelectDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 30725;
    static constexpr int kListId = 2374;

    explicit CMultiMonitorSelectDlg(QWidget* parent = nullptr);
    ~CMultiMonitorSelectDlg() override;

    void SetModelKind(int kind) noexcept { m_nModelKind = kind; }
    [[nodiscard]] int modelKind() const noexcept { return m_nModelKind; }
    // NumOfItem of the settings (default 22).
    [[nodiscard]] int GetItemCount() const;
    // The settings of item index; false when there is none.
    [[nodiscard]] bool GetItem(int index, drovane::MultiMonitorItem* item) const;

    // Fills the list from the settings; OK writes the checks.
    void OnInitDialog();
    void accept() override;

    [[nodiscard]] QListWidget* list() const noexcept { return m_pList; }

private:
    QListWidget* m_pList = nullptr;
    int m_nItemCount = 0;
    int m_nModelKind = 3;
    std::vector<drovane::MultiMonitorItem> items_;
};
