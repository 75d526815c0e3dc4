/*
 * Sets up the two compare tabs, chooses the drive tab's wording from the connection target and
 * holds the page open while a tab's controls cannot be read. The tab control exists only from
 * OnInitDialog on, so ShowPage and OnKillActive test m_pTab for null first. Comparisons are left
 * to launcher_, built from the same type and view as the page.
 */
#include "params/compare/cmppage.h"

#include "framework/vantrexapp.h"
#include "ids/commandids.h"
#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "params/compare/filecmppage.h"
#include "platform/qt/controlid.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"
#include "ui/sheets/anchor.h"
#include "ui/sheets/dataexchange.h"
#include "ui/sheets/okcancelpage.h"

#include <QTabWidget>

using namespace drovane;

namespace {

constexpr int kComparePageMargin = 7;
constexpr QSize kComparePageSize{380, 170};
// Connection target 2 reaches the drive through the copy adapter.
constexpr int kAdapterTarget = 2;

} // namespace

CUieCmpPage::CUieCmpPage(int invType, CPrmEditView& view)
    : CUieScalablePage(kIddComparePage), m_nInvType(invType), launcher_(invType, view) {
    setTemplateSize(kComparePageSize);
}

CUieCmpPage::~CUieCmpPage() = default;

bool CUieCmpPage::OnInitDialog() {
    (void)CUieScalablePage::OnInitDialog();
    // Read once while the tabs are built, so the caption and the text passed to COkCancelPage
    // agree on one target.
    const bool adapter = theApp.m_nConnectTarget == kAdapterTarget;
    const std::uint16_t caption = adapter ? kIdsComparePageAdapter : kIdsComparePageDrive;
    const QSize size = this->size().isEmpty() ? kComparePageSize : this->size();
    m_pTab = platqt::withControlId(new QTabWidget(this), kIdcComparePageTab);
    m_pTab->setGeometry(kComparePageMargin, kComparePageMargin, size.width() - 2 * kComparePageMargin,
                        size.height() - 2 * kComparePageMargin);
    m_pDrivePage =
        new COkCancelPage(adapter ? kIdsComparePageAdapterText : kIdsComparePageDriveText, caption);
    m_pDrivePage->OnInitDialog();
    m_pFilePage = new CUieFileCmpPage(*this);
    m_pTab->addTab(m_pDrivePage, platqt::stringText(caption));
    m_pTab->addTab(m_pFilePage, platqt::stringText(kIdsComparePageFile));
    m_pDrivePage->SetCommandId(kIdCompareWithDrive);
    connect(m_pTab, &QTabWidget::currentChanged, this, &CUieCmpPage::ShowPage);
    ShowPage(0);
    return true;
}

bool CUieCmpPage::OnKillActive() {
    // A null m_pTab ends the loop at once and the base class alone decides. A tab that is not a
    // DataExchangeWindow is skipped; a failed read returns before the base class is asked.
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
