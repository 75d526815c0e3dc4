// CPrmChartEditPage: the function-code page, first page of the parameter view. A category tree on the
// left offers the ways of looking at the set (all codes, the function groups, the codes off their
// default, the changed codes, three custom lists, the monitor-letter categories, the last comparison and
// the last search); the grid on the right holds one row per code, row i for code i, and a filter only
// hides the rows its category does not list. Buttons below hand the drive commands to the view.
//
// The page is split by subject: construction and the framework's overrides (prmchartedit.cpp), the tree
// (prmcharttree.cpp), the grid's rows and filters (prmchartgrid.cpp), the search (prmchartfind.cpp), the
// grid's events, the buttons and the view's services (prmchartevents.cpp), value editing
// (prmcharteditvalue.cpp), and the custom lists, the column list and the transfer groups
// (prmchartlists.cpp). What it decides without widgets is in prmchartlogic.h and prmfindlogic.h.
// User-interface thread only.
#pragma once

#include "params/chart/prmchartlogic.h"
#include "params/chart/prmfindlogic.h"
#include "params/document/prmviewpages.h"
#include "ui/sheets/scalablepage.h"
#include "ui/sheets/sheetpages.h"

#include <memory>
#include <optional>
#include <QSize>
#include <string>
#include <vector>

class CfncWrtSel;
class CPrmDataSet;
class CPrmEditDoc;
class CPrmEditView;
class CUieEditBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace platqt {
class Grid;
class UpDown;
} // namespace platqt

class CPrmChartEditPage : public CUieScalablePage,
                          public drovane::SheetChartPage,
                          public drovane::PrmChartPage {
    Q_OBJECT

public:
    // Posted by the sheet view after its initial update: fill the grid.
    static constexpr unsigned kInitGridCommand = 11000;
    static constexpr int kRowMapSize = 2000;

    explicit CPrmChartEditPage(CPrmEditView* view = nullptr);
    CPrmChartEditPage(const CPrmChartEditPage&) = delete;
    CPrmChartEditPage& operator=(const CPrmChartEditPage&) = delete;
    ~CPrmChartEditPage() override;

    // The framework's slots.
    bool OnInitDialog() override;
    void OnCancel() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    bool OnCommand(unsigned id) override;

    // The grid, the tree and the filters.
    void OnInitGrid();
    // A click on the tree that hit item (nullptr: empty space).
    void OnTreeSelect(QTreeWidgetItem* item);
    void RefreshView() override;
    void RefreshRows() override;
    void FillRow(SPrdFnc_Data* rec, int row);
    int BuildGroupList();
    void BuildCategoryTree();
    void RebuildTreeKeepSelection();
    void FillGrid(int kind, int argument, int refill);
    void SetCompareLayout(bool on);
    void FillCompareCell(int code, int row);
    void ApplyColumnChoice() override;
    // 0, 1 or 2 for the custom list code (1-based) is in; -1 when in none or without a set.
    [[nodiscard]] int GetCustomListOf(int code) const;
    [[nodiscard]] static bool IsLetterCategory(const SPrdFnc_Data* rec, int which);
    void SetCurrentRow(int row);

    // The custom lists (list 0, 1 or 2), the column list and the transfer groups; the document is marked
    // modified when a list or the group selection changed.
    void AddToCustomList(int list);
    void RemoveFromCustomList();
    void OnColumnList();
    void OnSelectGroups();

    // The search.
    void Find(const std::string& text, const drovane::PrmFindOptions& options) override;
    void ParseFindTerms();
    [[nodiscard]] bool MatchesFind(const SPrdFnc_Data& rec) const;
    [[nodiscard]] static std::string MapCase(std::string_view text, bool upper, bool half);

    // The grid's events and the buttons.
    void OnGridMouseDown(int button, int shift, int x, int y);
    void OnGridRowColChange();
    void OnGridDblClick();
    void OnWriteButton();
    void OnShowInfo();

    // What the view asks.
    [[nodiscard]] drovane::PrmTreeState GetTreeState() const override;
    void AfterDriveRead() override;
    void FocusValueEdit() override;
    void OnCodeChanged(int index, int refill) override;
    void EnableWriteButton(bool enable) override;

    // Value editing: the current code into the boxes, the value dialog, and the editing and list
    // commands (true when handled).
    bool LoadEditValue();
    void EditValueInDialog();
    bool OnEditCommand(unsigned id);
    bool OnListCommand(unsigned id); // the custom lists, the column list and the group selection
    // The edit value into the set for the current record, and its row as the set kept it.
    void CommitEditValue();
    // value as the new edit value of the current record: committed, and the codes it decides for
    // refreshed.
    void ApplyEditValue(double value);
    [[nodiscard]] std::string FormatEditValue() const;
    // value as the current code shows it.
    [[nodiscard]] double ParseValueText(double value) const;
    void OnEditValue();
    void OnSetDefault();
    // A text typed into the current row's value cell: applied when the code accepts it, else refused and
    // the cell restored. The grid takes no typing, so nothing calls it yet.
    bool ValidateGridValue(const std::string& text);
    // Puts the code of the last dialog edit or default reset back to its previous value.
    void UndoLastEdit();

    // The document of a page shown without a view to find it through.
    void setDocument(CPrmEditDoc* doc) noexcept {
        m_pDoc = doc;
        m_pDataSet = nullptr;
    }

    // What the page shows, for its callers and tests.
    [[nodiscard]] platqt::Grid* grid() const noexcept { return m_grid; }
    [[nodiscard]] QTreeWidget* tree() const noexcept { return m_tree; }
    // The tree item of slot, or nullptr.
    [[nodiscard]] QTreeWidgetItem* treeItem(int slot) const;
    [[nodiscard]] QMenu* popupMenu() const noexcept { return m_pPopupMenu.get(); }
    [[nodiscard]] bool compareLayout() const noexcept { return m_bCompareLayout; }
    [[nodiscard]] const std::vector<SPrmChartGroup>& groupList() const noexcept { return m_groupList; }
    // The texts of row (1-based) as the search sees them; empty beyond the rows.
    [[nodiscard]] const drovane::chart::RowTexts& rowTexts(int row) const;

    int m_nMode = 0;
    int m_bInitialized = 0;
    int m_nGroupCount = 0;
    int m_nCurrentCode = 0;
    double m_dEditValue = 0.0;
    int m_nSavedRow = 0;
    int m_nFirstShownRow = 1;
    int m_bGridReady = 0;
    int m_nSelectedSlot = 0;
    int m_bBusy = 0;
    int m_nLastKind = -1;
    int m_nLastArgument = 0;
    int m_nLastSlot = -1; // the slot of the item clicked last, -1 none
    std::string m_strSavedItemText;
    int m_bTreeLock = 0;
    std::string m_strSearch;
    int m_bMatchAll = 1;
    int m_bCaseSensitive = 0;
    int m_bWidthSensitive = 0;
    std::vector<std::string> m_searchTerms;
    int m_nCustomSlot = 0;
    int m_nLettersSlot = 0;
    int m_nCompareSlot = 0;
    int m_nFindSlot = 0;
    int m_nDifferSlot = 0;
    SPrdFnc_Data* m_pCurRecord = nullptr;
    int m_nUndoRow = 0;
    double m_dUndoValue = 0.0;
    int m_nSelectionKind = 0;
    int m_nHexColumn = drovane::chart::kHexColumn;

protected:
    void OnScale() override;
    bool event(QEvent* event) override;

private:
    void makeControls();
    // Lays the buttons out in the rows below the grid for a page of that size, so that every button shows
    // whole however narrow the window.
    void arrangeButtonBand(QSize page);
    struct ButtonPlace {
        QPushButton* button;
        int width;
    };
    void connectControls();
    [[nodiscard]] CPrmEditDoc* document() const;
    [[nodiscard]] CPrmDataSet* dataSet() const;
    [[nodiscard]] SPrdFnc_Data* recordOfRow(int row) const;
    [[nodiscard]] drovane::chart::FilterContext filterContext() const;
    void applyOptionalColumns();
    // One shown row of a filter pass: its height, its mark and its background.
    void showRow(int row, int count);
    // The code and default boxes from the code of row, both empty when the row has none.
    void showCodeBoxes(int row);
    void clearBoxes();
    // The code, default and value boxes name the current row's code, whatever made it current.
    void showCurrentCode();
    void sendToView(unsigned command);
    void showCodeInfo(int index);
    void onWheel(int delta);
    void wireControls();
    void foldTerms();
    // The value box commits what the user typed on Enter or when it loses focus.
    void wireValueBox();
    void commitValueBox();
    // The value box follows a value changed behind it, unless the user is typing there.
    void refreshValueBox();
    // The value dialog for the current record in row; on OK the value is applied, rounded to what the
    // code shows when rounded.
    void editInDialog(int row, bool rounded);
    // A cell of row the search reads too.
    void setRowText(int row, int col, const std::string& text);

    CPrmEditView* m_pView;
    mutable CPrmEditDoc* m_pDoc = nullptr;
    mutable CPrmDataSet* m_pDataSet = nullptr;
    std::vector<SPrmChartGroup> m_groupList;
    std::vector<QTreeWidgetItem*> m_treeSlots;
    std::vector<SPrdFnc_Data*> m_rowMap;
    std::vector<drovane::chart::RowTexts> m_rowTexts;
    std::unique_ptr<QMenu> m_pPopupMenu;
    std::unique_ptr<CfncWrtSel> m_writeSel;
    bool m_bCompareLayout = false;
    // The names of the first two custom lists in every edition, read at first use.
    mutable std::optional<drovane::chart::CustomListNames> m_listNames;
    // The widths the grid's format gave the columns: a column the column list shows again takes its own.
    std::vector<int> m_columnWidths;

    QTreeWidget* m_tree = nullptr;
    platqt::Grid* m_grid = nullptr;
    QLineEdit* m_defaultBox = nullptr;
    QLineEdit* m_codeBox = nullptr;
    CUieEditBox* m_valueBox = nullptr;
    platqt::UpDown* m_spin = nullptr;
    std::vector<QPushButton*> m_buttons;
    int m_nValueBoxCode = 0; // the code whose value the value box shows, 0 none
    // The search terms folded as the search options say.
    std::vector<std::string> m_foldedTerms;
};

// The two spare pages of the same kind: they only set the mode.
class CSdpChartEditPage : public CPrmChartEditPage {
    Q_OBJECT

public:
    explicit CSdpChartEditPage(CPrmEditView* view = nullptr);
};

class CSypChartEditPage : public CPrmChartEditPage {
    Q_OBJECT

public:
    explicit CSypChartEditPage(CPrmEditView* view = nullptr);
};
