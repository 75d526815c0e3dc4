/*
 * Lays out a panel that asks for a parameter file and starts the comparison with it. m_strPath is
 * the state its steps share: UpdateData(false) shows it in the path box and UpdateData(true) takes
 * the box's text into it, both by way of DoDataExchange. Browse fills it from a file dialog, and
 * Compare hands it to the owning page.
 */
#include "params/filecmppage.h"

#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "kestrom/paramset.h"
#include "params/cmppage.h"
#include "params/prmcompdlg.h"
#include "platform/qt/controlid.h"
#include "platform/qt/resourcetext.h"
#include "ui/anchor.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>

using namespace drovane;

namespace {

constexpr int kMargin = 8;
constexpr int kRowHeight = 24;
constexpr int kButtonWidth = 96;
constexpr QSize kTemplateSize{360, 120}; // two lines of text, the path box and the row of buttons

QString dialogText(std::uint16_t control) {
    return QString::fromStdString(platqt::loadDialogText(kIddFileComparePage, control));
}

} // namespace

CUieFileCmpPage::CUieFileCmpPage(CUieCmpPage& page, QWidget* parent)
    : CUieScalableDlg(kIddFileComparePage, parent), page_(page),
      text_(platqt::withControlId(new QLabel(this), kIdcFileCompareText)),
      path_(platqt::withControlId(new QLineEdit(this), kIdcFileComparePath)),
      browse_(platqt::withControlId(new QPushButton(dialogText(kIdcFileCompareBrowse), this),
                                    kIdcFileCompareBrowse)),
      compare_(
          platqt::withControlId(new QPushButton(dialogText(kIdcFileCompareRun), this), kIdcFileCompareRun)) {
    // A panel inside its parent, not a window of its own.
    setWindowFlags(Qt::Widget);
    text_->setText(QString::fromStdString(platqt::loadString(kIdsComparePageFileText)));
    text_->setWordWrap(true);
    const int width = kTemplateSize.width() - 2 * kMargin;
    text_->setGeometry(kMargin, kMargin, width, 2 * kRowHeight);
    // The rows stack down from the margin: the path box starts at 8 + 48 = 56 and the buttons at
    // 56 + 24 + 8 = 88. They end at 112, which leaves the margin of 8 in the template's height of
    // 120.
    const int pathTop = kMargin + 2 * kRowHeight;
    path_->setGeometry(kMargin, pathTop, width, kRowHeight);
    const int buttonTop = pathTop + kRowHeight + kMargin;
    browse_->setGeometry(kMargin, buttonTop, kButtonWidth, kRowHeight);
    compare_->setGeometry(2 * kMargin + kButtonWidth, buttonTop, kButtonWidth, kRowHeight);
    for (QPushButton* button : {browse_, compare_}) {
        // Otherwise Qt could let Enter in the path box press one of these buttons.
        button->setAutoDefault(false);
    }
    (void)UpdateData(false);
    // The panel hears of the size its controls are laid out for before its tab fits it to its display
    // area, so that the path box follows that change.
    const QSize before = size();
    resize(kTemplateSize);
    // Qt only marks a hidden widget's resize as pending, so the event is sent by hand. Clearing
    // the pending mark afterwards keeps the first show from delivering it again.
    QResizeEvent made(kTemplateSize, before);
    QCoreApplication::sendEvent(this, &made);
    setAttribute(Qt::WA_PendingResizeEvent, false);
    connect(browse_, &QPushButton::clicked, this, &CUieFileCmpPage::OnBrowse);
    connect(compare_, &QPushButton::clicked, this, &CUieFileCmpPage::OnCompare);
}

CUieFileCmpPage::~CUieFileCmpPage() = default;

void CUieFileCmpPage::OnBrowse() {
    // A cancelled file dialog gives no value and leaves the path as it was.
    if (const std::optional<std::string> chosen = browseCompareFile(this, "*.fpc", "fpc")) {
        m_strPath = *chosen;
        (void)UpdateData(false);
    }
}

void CUieFileCmpPage::OnCompare() {
    // A failed exchange skips the comparison. Either failure leaves the focus on the Compare
    // button.
    if (!UpdateData(true) || !page_.CompareWithFile(m_strPath)) {
        compare_->setFocus();
    }
}

// Escape must not close the panel, as the base dialog's reject would hide it inside its tab; the
// focus goes to the parent instead.
void CUieFileCmpPage::reject() {
    if (QWidget* parent = parentWidget()) {
        parent->setFocus();
    }
}

void CUieFileCmpPage::OnScale() {
    MoveCtrl(kIdcFileComparePath, anchor::kStretchX);
}

void CUieFileCmpPage::DoDataExchange(DataExchange& dx) {
    // The limit leaves room for a terminating zero in a path buffer of SRVPRD_PATH_SIZE.
    dx.text(*path_, m_strPath, SRVPRD_PATH_SIZE - 1);
}
