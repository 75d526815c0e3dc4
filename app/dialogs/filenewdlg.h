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

    [[nodiscard]] int chosenFunction() const noexcept { return function_; } // -1: none
    [[nodiscard]] int chosenModelKind() const noexcept { return modelKind_; }
    [[nodiscard]] int chosenType() const noexcept { return type_; } // -1: none

private:
    void fillList();
    void onCurrentItemChanged(QListWidgetItem* item);
    void onItemDoubleClicked();
    void onTabChanged(int tab);

    int function_ = -1;
    int modelKind_ = 0;
    QListWidget* list_;
    QTabBar* tabBar_;
    QLabel* description_;
    QDialogButtonBox* buttons_;
    int tabCount_ = 0;
    int type_ = -1;
    drovane::FileNewTable table_;
    drovane::FileNewOffer offer_; // its types, one per tab
};
