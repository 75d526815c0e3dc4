// CUieSheet: the property sheet of a sheet view, a child window of the view. Below its tab control it
// keeps a command row: push buttons and the connection combo box with its label. The combo lists the
// usable rows of the connection file of the application's connection target and saves the row the user
// picks as the file's selected row; a change of drive or of tab is refused while the sheet's auto-tuning
// page is busy (sheetpages.h).
//
// The drive reads behind those refusals (the model kind of the selected drive, whether the previous
// drive is busy) are one link transfer each on the user-interface thread, under the wait cursor.
#pragma once

#include "kestrom/connectedset.h"
#include "platform/qt/propertysheet.h"

#include <array>
#include <memory>
#include <string>

class QComboBox;
class QFont;
class QLabel;
class QPushButton;

// One control of the command row: its text, its command or control id, and the window the sheet made.
struct stSheetCtrl {
    std::string text; // UTF-8
    int id = 0;
    QWidget* window = nullptr; // set by the sheet; a child of the sheet
};

class CUieSheet : public platqt::PropertySheet {
    Q_OBJECT

public:
    static constexpr int kMaxButtons = 16;
    static constexpr int kConnectionComboId = 32885;
    static constexpr int kConnectionLabelId = 32886;

    // buttonSlots: how many of the button slots the sheet uses (at most kMaxButtons).
    explicit CUieSheet(int buttonSlots);
    CUieSheet(const CUieSheet&) = delete;
    CUieSheet& operator=(const CUieSheet&) = delete;
    ~CUieSheet() override;

    // Makes the sheet taller by the command row's room; nothing without a tab control.
    void MakeRoom();
    // A push button of the command row in a free slot below the slot count; its click is the command
    // record.id for the view.
    void AddButton(stSheetCtrl& record, int slot);
    // The connection combo box (control id record.id) and its label.
    void AddConnectionCombo(stSheetCtrl& record);
    // Reads the connection file and lists its usable rows; selects the file's selected row when listed,
    // else nothing (row 0). Never writes the file.
    void FillConnectionCombo();
    // Lays the command row, the tab control and the active page out for a view client size.
    void ArrangeControls(int cx, int cy);

    // The selected connection row (0: none), its station, and the tab the sheet last went to.
    [[nodiscard]] int GetConnectionNo() const noexcept { return m_nConnectionNo; }
    [[nodiscard]] int GetConnectionKNo() { return m_ConnSet.getConnectionKNo(); }
    [[nodiscard]] int lastPage() const noexcept { return lastPage_; }

    int m_nConnectionNo = 0;
    std::unique_ptr<QFont> m_pFont;
    std::array<QPushButton*, kMaxButtons> m_pButtons{}; // children of the sheet
    QComboBox* m_pConnCombo = nullptr;
    QLabel* m_pConnLabel = nullptr;
    int m_nComboSel = -1;
    CConnectedSetData m_ConnSet;
    int m_nRowTop = 0;
    int m_nRowRight = 0;
    int m_nButtonSlots;

protected:
    bool OnCreate() override;
    // The tab guard: leaving the auto-tuning page (the second) while it tunes a drive that can tune is
    // refused; choosing the first tab refreshes the first page.
    void OnNotify(const TabNotify& notify) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What became of the user's choice of a drive.
    enum class ConnectionChange {
        Done,       // the sheet's row, and the file's when it named another
        Busy,       // the previous drive is busy: nothing changed
        Unreadable, // the entry's row or the file cannot be read: nothing changed
        Vanished,   // the row lost its drive meanwhile: the combo shows the file as it is
    };

    void OnConnectionSelChange(int index);
    // Reads the file and the previous drive under the wait cursor and makes the change when it may.
    ConnectionChange changeConnection(int index);
    void OnConnectionSetFocus();
    // The command row starts below the tab control when its first control is placed.
    void fixCommandRow();
    void routeCommand(int id);
    void selectComboItem(int index);
    [[nodiscard]] bool tuningRefusesTabChange();

    int lastPage_ = 0;
};
