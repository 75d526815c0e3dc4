/*
 * Prompts for a password and turns the answer into a result code. While the user types,
 * textChanged keeps m_strPassword current, so OK needs no read-back. VerifyPassword runs the
 * dialog, hands the text to checkPassword and shows the message that it names.
 */
#include "ui/dialogs/passworddlg.h"

#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "platform/qt/controlid.h"
#include "platform/qt/dialogbuttons.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"
#include "ui/dialogs/sparedialogrules.h"

#include <optional>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace drovane;

CUiePasswordDlg::CUiePasswordDlg(QWidget* parent)
    : QDialog(parent), edit_(platqt::withControlId(new QLineEdit(this), kIdcPasswordEdit)) {
    setWindowTitle(platqt::dialogText(kIddPassword, 0));
    edit_->setEchoMode(QLineEdit::Password);
    connect(edit_, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_strPassword = text.toStdString(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(platqt::withControlId(
        new QLabel(platqt::dialogText(kIddPassword, kIdcPasswordPrompt), this), kIdcPasswordPrompt));
    layout->addWidget(edit_);
    layout->addWidget(platqt::okCancelButtons(this, kIddPassword));
}

bool CUiePasswordDlg::OnInitDialog() {
    initialised_ = true;
    // A text put into m_strPassword before the first exec fills the edit; the textChanged this
    // causes writes the same text back.
    edit_->setText(QString::fromStdString(m_strPassword));
    edit_->setFocus();
    return false; // the focus is set
}

int CUiePasswordDlg::exec() {
    // Initialisation runs once, so a second exec on the same dialog starts with the text left in
    // the edit.
    if (!initialised_) {
        OnInitDialog();
    }
    return QDialog::exec();
}

int CUiePasswordDlg::VerifyPassword(std::string_view expected, bool quiet) {
    // Stays empty on Cancel, which keeps a cancelled prompt apart from an empty password; that one
    // is compared like any other text.
    std::optional<std::string_view> typed;
    if (exec() == QDialog::Accepted) {
        typed = m_strPassword;
    }
    // typed is a view into m_strPassword, so the member must not change before this call returns.
    // The outcome holds only numbers and outlives the loaded marker.
    const PasswordOutcome outcome =
        checkPassword(typed, expected, platqt::loadString(kIdsPasswordLockMarker), quiet);
    if (outcome.messageId != 0) {
        (void)platqt::frameworkMessageBox(platqt::loadString(outcome.messageId), platqt::MB_OK);
    }
    return outcome.result;
}

int ShowPasswordDlg(std::string_view expected) {
    CUiePasswordDlg dialog;
    return dialog.VerifyPassword(expected, false);
}
