// CUieCmpExecDlg: the compare window. It compares the document's parameter set with a file or with the
// drive of a connection row into its view's result table, lists the differing codes (number and title,
// the set's value, the other side's) and shows the chosen one in the information window. Button 10004
// compares again with the same sources; the drive is read anew each time. The window belongs to its view:
// closing it destroys it, and the view destroys the ones left when it goes. While a run loads the other
// side its controls are disabled and it does not close. User-interface thread only.
#pragma once

#include "params/compare/cmpresult.h"

#include <cstdint>
#include <memory>
#include <QDialog>
#include <string>

class CPrmDataSet;
class CPrmEditView;
class CUieCmpExecPrint;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace drovane {
// Lists the differences among the first count entries of table in list (the entry's 1-based code index as
// each row's data) and empties their list lines; returns the rows listed.
int fillCompareList(QTreeWidget& list, CmpResultTable& table, int count);
} // namespace drovane

class CUieCmpExecDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kTimerMs = 70;
    static constexpr int kTimerStep = 5;

    // Takes the view's result table (every result cleared), its station and its window list.
    CUieCmpExecDlg(int invType, CPrmEditView& view);
    CUieCmpExecDlg(const CUieCmpExecDlg&) = delete;
    CUieCmpExecDlg& operator=(const CUieCmpExecDlg&) = delete;
    ~CUieCmpExecDlg() override;

    // Stores the sources (path null or empty: the drive of row), writes the heading and runs.
    virtual bool Start(CPrmDataSet* set, const char* path, int row);
    // Loads the other side and compares; true when every code was compared.
    virtual bool Run();
    virtual void FillList();
    // Run, and on success the list, the count and button 10004.
    bool RunAndShow();
    // Row n of the list as a printed line into buffer (width bytes); 1 with a line, 0 past the last.
    int GetPrintLine(int n, char* buffer, int width) const;
    void OnItemChanged();

    [[nodiscard]] QTreeWidget* list() const noexcept { return list_; }
    [[nodiscard]] bool running() const noexcept { return running_; }

    CmpResultTable* m_pResults = nullptr;
    int m_nResultCount = 0;
    int m_nCodeIndex = 0;
    int m_nInvType = 0;
    bool m_bBusy = true;
    std::string m_strPath;
    int m_nRow = 0;
    int m_nStation = 0;
    CPrmDataSet* m_pSet = nullptr;
    std::int16_t m_nDiffCount = 0;
    std::string m_strSourceTitle;
    std::string m_strTarget;
    std::unique_ptr<CUieCmpExecPrint> m_pPrinter;

protected:
    void timerEvent(QTimerEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void OnInitDialog();
    void setRunning(bool running);

    QLabel* heading_;
    QTreeWidget* list_;
    QProgressBar* bar_;
    QLabel* status_;
    QPushButton* again_;
    int timerId_ = 0;
    bool running_ = false;
};
