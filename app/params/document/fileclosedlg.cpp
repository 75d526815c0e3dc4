/*
 * Asks, when a file is closed, whether to save and write it. exec copies the file name and the two
 * flags from the members into the controls, so they must be set before it is called; accept and
 * OnNo store the answer back in the flags. Both end with IDOK, so a caller learns from the flags,
 * not from the result, whether the user chose No. Cancel leaves the flags as they were.
 */
#include "params/document/fileclosedlg.h"

#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "messages/messages.h"
#include "platform/qt/controlid.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"
#include "platform/textfill.h"
#include "settings/settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

using namespace drovane;

constexpr int kIdNo = platqt::IDNO;
constexpr int kIconSize = 32;

// The same id selects the caption in the dialog's resource text and marks the control. The parent
// owns the button.
QPushButton* makeButton(QWidget* parent, int id) {
    auto* button = new QPushButton(platqt::dialogText(kIddFileClose, static_cast<std::uint16_t>(id)), parent);
    platqt::setControlId(button, id);
    return button;
}

} // namespace

CUieFileCloseDlg::CUieFileCloseDlg(QWidget* parent)
    : QDialog(parent), m_strFileName(platqt::loadString(kIdsCloseDefaultName)), question_(new QLabel(this)),
      saveNote_(new QLabel(this)),
      save_(new QCheckBox(platqt::dialogText(kIddFileClose, kIdcFileCloseSave), this)),
      write_(new QCheckBox(platqt::dialogText(kIddFileClose, kIdcFileCloseWrite), this)) {
    auto* icon = new QLabel(this);
    platqt::setControlId(icon, kIdcFileCloseIcon);
    icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(kIconSize));
    auto* writeNote = new QLabel(this);
    platqt::setControlId(writeNote, kIdcFileCloseWriteNote);
    writeNote->setText(platqt::stringText(kIdsCloseWriteNote));
    platqt::setControlId(question_, kIdcFileCloseQuestion);
    platqt::setControlId(saveNote_, kIdcFileCloseSaveNote);
    platqt::setControlId(save_, kIdcFileCloseSave);
    platqt::setControlId(write_, kIdcFileCloseWrite);
    for (QLabel* label : {question_, saveNote_, writeNote}) {
        label->setWordWrap(true);
    }

    QPushButton* ok = makeButton(this, platqt::IDOK);
    QPushButton* no = makeButton(this, kIdNo);
    QPushButton* cancel = makeButton(this, platqt::IDCANCEL);
    // The note under the box says what OK will do with the file, so it follows the box.
    connect(save_, &QCheckBox::toggled, this, [this](bool save) {
        saveNote_->setText(platqt::stringText(save ? kIdsCloseSaveNote : kIdsCloseNoSaveNote));
    });
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CUieFileCloseDlg::accept);
    // No goes to its own handler rather than to reject, because it lets the closing go on, while
    // Cancel stops it.
    connect(no, &QPushButton::clicked, this, &CUieFileCloseDlg::OnNo);
    connect(cancel, &QPushButton::clicked, this, &CUieFileCloseDlg::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(question_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(no);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(save_);
    layout->addWidget(saveNote_);
    layout->addWidget(writeNote);
    layout->addWidget(write_);
    layout->addLayout(buttons);
    setMinimumWidth(420);
}

CUieFileCloseDlg::~CUieFileCloseDlg() = default;

bool CUieFileCloseDlg::OnInitDialog() {
    question_->setText(QString::fromStdString(
        plat::fillPlaceholders(platqt::loadString(kIdsCloseQuestion), "%s", {m_strFileName})));
    // Set here as well as in the toggled handler: the box starts unchecked, so setChecked(false)
    // changes nothing, emits no signal and would leave the note empty.
    saveNote_->setText(platqt::stringText(m_bSave != 0 ? kIdsCloseSaveNote : kIdsCloseNoSaveNote));
    save_->setChecked(m_bSave != 0);
    write_->setChecked(m_bWrite != 0);
    write_->setText(platqt::stringText(kIdsCloseWriteBox));
    setWindowTitle(platqt::stringText(kIdsAppTitle));
    return true;
}

// The controls are filled anew on each call, so changed members show. Every ending other than
// IDOK, such as Escape, is returned as IDCANCEL.
int CUieFileCloseDlg::exec() {
    OnInitDialog();
    return QDialog::exec() == platqt::IDOK ? platqt::IDOK : platqt::IDCANCEL;
}

void CUieFileCloseDlg::accept() {
    m_bWrite = write_->isChecked() ? 1 : 0;
    m_bSave = save_->isChecked() ? 1 : 0;
    // done is called with IDOK itself, the value exec compares against.
    done(platqt::IDOK);
}

void CUieFileCloseDlg::OnNo() {
    // The second question appears only if the setting is not 0, and it is off by default. Any
    // answer but OK returns to the open dialog with flags and boxes unchanged.
    if (ReadAppIniInt("FileSerive", "ReconfirmSave", 0) != 0 &&
        ShowMessageStyled(platqt::loadString(kIdsCloseReconfirm),
                          platqt::MB_OKCANCEL | platqt::MB_ICONEXCLAMATION) != platqt::IDOK) {
        return;
    }
    // No overrides whatever the boxes show: both flags are cleared before the dialog ends with
    // IDOK.
    m_bSave = 0;
    m_bWrite = 0;
    done(platqt::IDOK);
}
