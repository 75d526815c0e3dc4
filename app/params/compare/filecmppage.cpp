/*
 * Lays out a small panel by hand and passes the file named in it to the compare page that owns the
 * comparison. The path lives both in the box and in m_strPath, and UpdateData moves it between
 * them through DoDataExchange: true reads the box, false fills it. Browsing therefore sets the
 * member first and then the box, while comparing reads the box before it uses the member.
 */
#include "params/compare/filecmppage.h"

#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "kestrom/paramset.h"
#include "params/compare/cmppage.h"
#include "params/compare/prmcompdlg.h"
#include "platform/qt/controlid.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"
#include "platform/text.h"
#include "settings/filenames.h"
#include "ui/sheets/anchor.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>

using namespace drovane;

namespace {

constexpr int kFilePageMargin = 8;
constexpr int kRowHeight = 24;
constexpr int kFilePageButtonWidth = 96;
constexpr QSize kFilePageSize{360, 120}; // two lines of text, the path box and the row of buttons

} // namespace

CUieFileCmpPage::CUieFileCmpPage(CUieCmpPage& page, QWidget* parent)
    : CUieScalableDlg(kIddFileComparePage, parent), page_(page),
      text_(platqt::withControlId(new QLabel(this), kIdcFileCompareText)),
      path_(platqt::withControlId(new QLineEdit(this), kIdcFileComparePath)),
      browse_(platqt::withControlId(
          new QPushButton(platqt::dialogText(kIddFileComparePage, kIdcFileCompareBrowse), this),
          kIdcFileCompareBrowse)),
      compare_(platqt::withControlId(
          new QPushButton(platqt::dialogText(kIddFileComparePage, kIdcFileCompareRun), this),
          kIdcFileCompareRun)) {
    // A panel inside its parent, not a window of its own.
    setWindowFlags(Qt::Widget);
    text_->setText(platqt::stringText(kIdsComparePageFileText));
    text_->setWordWrap(true);
    // The layout adds up to the panel size: the width is 360 - 16 = 344, the path box starts at 8
    // + 48 = 56 and the buttons at 56 + 24 + 8 = 88. They end at 112, which leaves the margin of 8
    // below them.
    const int width = kFilePageSize.width() - 2 * kFilePageMargin;
    text_->setGeometry(kFilePageMargin, kFilePageMargin, width, 2 * kRowHeight);
    const int pathTop = kFilePageMargin + 2 * kRowHeight;
    path_->setGeometry(kFilePageMargin, pathTop, width, kRowHeight);
    const int buttonTop = pathTop + kRowHeight + kFilePageMargin;
    browse_->setGeometry(kFilePageMargin, buttonTop, kFilePageButtonWidth, kRowHeight);
    compare_->setGeometry(2 * kFilePageMargin + kFilePageButtonWidth, buttonTop, kFilePageButtonWidth,
                          kRowHeight);
    for (QPushButton* button : {browse_, compare_}) {
        // Push buttons in a dialog are auto-default, so without this Enter in the path box would
        // press one of them.
        button->setAutoDefault(false);
    }
    (void)UpdateData(false);
    // The panel hears of the size its controls are laid out for before its tab fits it to its display
    // area, so that the path box follows that change.
    const QSize before = size();
    resize(kFilePageSize);
    // Qt holds back the resize event of a widget that is not yet visible, so it is sent by hand
    // with the old and new size. Clearing the pending flag afterwards keeps the first show from
    // delivering it again.
    QResizeEvent made(kFilePageSize, before);
    QCoreApplication::sendEvent(this, &made);
    setAttribute(Qt::WA_PendingResizeEvent, false);
    connect(browse_, &QPushButton::clicked, this, &CUieFileCmpPage::OnBrowse);
    connect(compare_, &QPushButton::clicked, this, &CUieFileCmpPage::OnCompare);
}

CUieFileCmpPage::~CUieFileCmpPage() = default;

void CUieFileCmpPage::OnBrowse() {
    if (const std::optional<std::string> chosen =
            browseCompareFile(this, plat::toLowerAscii(docext::kParameter))) {
        m_strPath = *chosen;
        (void)UpdateData(false);
    }
}

void CUieFileCmpPage::OnCompare() {
    // The order matters: the exchange refreshes m_strPath, and if it fails the page is not asked
    // to compare with an outdated path.
    if (!UpdateData(true) || !page_.CompareWithFile(m_strPath)) {
        compare_->setFocus();
    }
}

// The base method is not called, so Escape neither closes nor hides the panel inside its tab.
void CUieFileCmpPage::reject() {
    if (QWidget* parent = parentWidget()) {
        parent->setFocus();
    }
}

void CUieFileCmpPage::OnScale() {
    MoveCtrl(kIdcFileComparePath, anchor::kStretchX);
}

void CUieFileCmpPage::DoDataExchange(DataExchange& dx) {
    dx.text(*path_, m_strPath, SRVPRD_PATH_SIZE - 1);
}
