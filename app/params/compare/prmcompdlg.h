// CPrmCompDlg: the parameter view's compare command asks here whether to compare the document's set with
// the drive of the sheet's connection row or with a parameter file, and which file. The steps after the
// choice (the compare window, the checks of the file, the start of a run) are CompareLauncher's, which the
// tabbed compare page shares. User-interface thread only.
#pragma once

#include <optional>
#include <QDialog>
#include <QPointer>
#include <string>
#include <string_view>

class CPrmEditView;
class CUieCmpExecDlg;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace drovane {

// The compare steps of one front end: it makes its compare window on first use and starts runs in it.
class CompareLauncher {
public:
    CompareLauncher(int invType, CPrmEditView& view) : invType_(invType), view_(&view) {}

    // The front end's compare window, made hidden on first use; null for an inverter type above 6.
    CUieCmpExecDlg* GetExecDlg();
    // The set against the drive of the sheet's row; nothing without a row, document or set.
    void CompareWithDrive();
    // The set against the file at path after checking that it opens and is of the set's model kind;
    // false (after its message) when nothing was compared.
    bool CompareWithFile(const std::string& path);

private:
    int invType_;
    CPrmEditView* view_;
    QPointer<CUieCmpExecDlg> exec_;
};

// The file dialog for a parameter file to compare with, opened on "*" + extension (the parameter file's,
// in the case the caller shows) in the data folder; the chosen path, or none when cancelled or (after
// message 14188) when the file is not a .FPC file in either case.
[[nodiscard]] std::optional<std::string> browseCompareFile(QWidget* owner, std::string_view extension);

// The view's compare command: the compare dialog, then the comparison chosen.
void runCompareCommand(CPrmEditView& view);

} // namespace drovane

class CPrmCompDlg : public QDialog {
    Q_OBJECT

public:
    CPrmCompDlg(int invType, CPrmEditView& view, QWidget* parent = nullptr);
    CPrmCompDlg(const CPrmCompDlg&) = delete;
    CPrmCompDlg& operator=(const CPrmCompDlg&) = delete;
    ~CPrmCompDlg() override;

    // OnInitDialog, then the dialog modally: IDOK with the choice set, or IDCANCEL.
    int exec() override;
    void accept() override;

    void CompareWithDrive() { launcher_.CompareWithDrive(); }
    void CompareWithFile() { (void)launcher_.CompareWithFile(m_strPath); }
    [[nodiscard]] CUieCmpExecDlg* GetExecDlg() { return launcher_.GetExecDlg(); }

    void OnDriveChoice();
    void OnFileChoice();
    void OnPathChange();
    void OnBrowse();

    int m_nInvType;
    int m_nChoice = 0; // 0 the drive, 1 a file
    std::string m_strPath;

private:
    void OnInitDialog();

    QRadioButton* drive_;
    QRadioButton* file_;
    QLineEdit* path_;
    QPushButton* browse_;
    drovane::CompareLauncher launcher_;
};
