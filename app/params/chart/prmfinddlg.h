// CPrmFindDlg: the search text of the parameter view's find command and how it matches: one term or
// every term, case and width sensitive. The view keeps one, so the last search is offered again.
#pragma once

#include <QDialog>
#include <string>

class QCheckBox;
class QLineEdit;
class QRadioButton;

class CPrmFindDlg : public QDialog {
    Q_OBJECT

public:
    explicit CPrmFindDlg(QWidget* parent = nullptr);
    CPrmFindDlg(const CPrmFindDlg&) = delete;
    CPrmFindDlg& operator=(const CPrmFindDlg&) = delete;
    ~CPrmFindDlg() override;

    std::string m_strFind;     // control 2376, at most 255 characters
    int m_nMatch = 1;          // radio group 2631: 0 one term is enough (2631), 1 every term (2632)
    int m_bWidthSensitive = 0; // check box 2629
    int m_bCaseSensitive = 0;  // check box 2633

    bool OnInitDialog();
    // OnInitDialog, then the dialog modally: IDOK with the members set, or IDCANCEL.
    int exec() override;
    void accept() override;

    // The grid page's match-all option: every term must be found unless the first radio is chosen.
    [[nodiscard]] bool matchAll() const noexcept { return m_nMatch != 0; }

private:
    QRadioButton* anyTerm_;
    QRadioButton* allTerms_;
    QCheckBox* width_;
    QCheckBox* case_;
    QLineEdit* text_;
};
