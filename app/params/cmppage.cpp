/*
 * Builds a tab control with a drive tab and a file tab and fits it to the page. OnInitDialog
 * creates everything, so until it has run m_pTab is null and both ShowPage and OnKillActive pass
 * over the tabs. Comparing itself goes through launcher_, which gets the type and the view at
 * construction.
 */
#include "params/cmppage.h"

#include "framework/vantrexapp.h"
#include "ids/commandids.h"
#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "params/filecmppage.h"
#include "platform/qt/controlid.h"
#include "platform/qt/resourcetext.h"
#include "ui/anchor.h"
#include "ui/dataexchange.h"
#include "ui/okcancelpage.h"

#include <QTabWidget>

using namespace drovane;

namespace {

constexpr int kMargin = 7;
constexpr QSize kTemplateSize{380, 170};
// Connection target 2 reaches the drive through the copy adapter.
constexpr int kAdapterTarget = 2;

QString text(std::uint32_t id) {
    return QString::fromStdString(platqt::loadString(id));
}

} // namespace

CUieCmpPage::CUieCmpPage(int invType, CPrmEditView& view)
    : CUieScalablePage(kIddComparePage), m_nInvType(invType), launcher_(invType, view) {
    setTemplateSize(kTemplateSize);
}

CUieCmpPage::~CUieCmpPage() = default;

bool CUieCmpPage::OnInitDialog() {
    (void)CUieScalablePage::OnInitDialog();
    const bool adapter = theApp.m_nConnectTarget == kAdapterTarget;
    const std::uint16_t caption = adapter ? kIdsComparePageAdapter : kIdsComparePageDrive;
    // A page without a size yet falls back to the template: 380 x 170 less a margin of 7 on each
    // side gives a tab control of 366 x 156.
    const QSize size = this->size().isEmpty() ? kTemplateSize : this->size();
    m_pTab = platqt::withControlId(new QTabWidget(this), kIdcComparePageTab);
    m_pTab->setGeometry(kMargin, kMargin, size.width() - 2 * kMargin, size.height() - 2 * kMargin);
    m_pDrivePage =
        new COkCancelPage(adapter ? kIdsComparePageAdapterText : kIdsComparePageDriveText, caption);
    m_pDrivePage->OnInitDialog();
    m_pFilePage = new CUieFileCmpPage(*this);
    m_pTab->addTab(m_pDrivePage, text(caption));
    m_pTab->addTab(m_pFilePage, text(kIdsComparePageFile));
    m_pDrivePage->SetCommandId(kIdCompareWithDrive);
    // Connected after both addTab calls, so adding the first tab does not call ShowPage. When
    // ShowPage runs from this signal the index is already current, so setCurrentIndex changes
    // nothing and no second signal follows.
    connect(m_pTab, &QTabWidget::currentChanged, this, &CUieCmpPage::ShowPage);
    ShowPage(0);
    return true;
}

bool CUieCmpPage::OnKillActive() {
    for (int i = 0; m_pTab != nullptr && i < m_pTab->count(); ++i) {
        auto* tab = dynamic_cast<DataExchangeWindow*>(m_pTab->widget(i));
        if (tab != nullptr && !tab->UpdateData(true)) {
            return false;
        }
    }
    return CUieScalablePage::OnKillActive();
}

void CUieCmpPage::ShowPage(int index) {
    if (m_pTab != nullptr) {
        m_pTab->setCurrentIndex(index);
    }
}

void CUieCmpPage::OnScale() {
    MoveCtrl(kIdcComparePageTab, anchor::kStretchX | anchor::kStretchY);
}
