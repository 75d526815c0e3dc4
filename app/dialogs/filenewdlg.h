// CUieFileNewDlg: File New. A tab per enabled inverter type and a list of the document types that File
// New offers for the chosen type; OK makes a new document of the chosen type with the type's model kind.
// The application hands it the inverter types and templates it offers (CVantrexApp::fileNewOffer).
#pragma once

#include "dialogs/filenewtable.h"

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QTabBar;

class CUieFileNewDlg : public QDialog {
    Q_OBJECT

public:
    explicit CUieFileNewDlg(drovane::FileNewOffer offer, QWidget* parent = nullptr);
    CUieFileNewDlg(const CUieFileNewDlg&) = delete;
    CUieFileNewDlg& operator=(const CUieFileNewDlg&) = delete;
    ~CUieFileNewDlg() override;

    // Reads the function table, makes the tabs and fills the list. False, after message 23065, when no
    // inverter type is enabled: there is nothing to offer.
    bool OnInitDialog();
    // OnInitDialog, then the dialog modally; Rejected at once when there is nothing to offer.
    int exec() override;

    [[nodiscard]] int chosenFunction() const noexcept { return m_nFunction; } // -1: none
    [[nodiscard]] int chosenModelKind() const noexcept { return m_nModelKind; }
    [[nodiscard]] int chosenType() const noexcept { return m_nType; } // -1: none

private:
    void fillList();
    void onCurrentItemChanged(QListWidgetItem* item);
    void onItemDoubleClicked();
    void onTabChanged(int tab);

    int m_nFunction = -1;
    int m_nModelKind = 0;
    QListWidget* m_listView;
    QTabBar* m_tab;
    QLabel* m_description;
    QDialogButtonBox* m_buttons;
    int m_nTabs = 0;
    int m_nType = -1;
    drovane::FileNewTable m_table;
    drovane::FileNewOffer m_offer; // its types, one per tab
};
