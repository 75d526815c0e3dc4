// CUieCmpPage: a page with two tabs for comparing the view's parameter set, one for the connected drive
// and one for a parameter file. The drive tab's button posts the compare-with-drive command to the frame;
// the file tab compares through this page, which takes the compare dialog's steps (CompareLauncher) and
// keeps its own compare window. Leaving the page reads both tabs' controls back first. User-interface
// thread only.
#pragma once

#include "params/compare/prmcompdlg.h"
#include "ui/sheets/scalablepage.h"

#include <string>

class COkCancelPage;
class CPrmEditView;
class CUieCmpExecDlg;
class CUieFileCmpPage;
class QTabWidget;

class CUieCmpPage : public CUieScalablePage {
    Q_OBJECT

public:
    CUieCmpPage(int invType, CPrmEditView& view);
    CUieCmpPage(const CUieCmpPage&) = delete;
    CUieCmpPage& operator=(const CUieCmpPage&) = delete;
    ~CUieCmpPage() override;

    // The tab control with its two tabs: the drive (0) and the file (1); tab 0 shows.
    bool OnInitDialog() override;
    // Reads every tab's controls back; false, and the page stays, at the first that fails.
    bool OnKillActive() override;

    // Shows the tab at index and hides the other.
    void ShowPage(int index);

    void CompareWithDrive() { launcher_.CompareWithDrive(); }
    // False (after its message) when nothing was compared.
    bool CompareWithFile(const std::string& path) { return launcher_.CompareWithFile(path); }
    [[nodiscard]] CUieCmpExecDlg* GetExecDlg() { return launcher_.GetExecDlg(); }

    int m_nInvType;
    QTabWidget* m_pTab = nullptr;
    COkCancelPage* m_pDrivePage = nullptr;
    CUieFileCmpPage* m_pFilePage = nullptr;

protected:
    void OnScale() override;

private:
    drovane::CompareLauncher launcher_;
};
