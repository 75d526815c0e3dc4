/*
 * Hosts the monitor sheet in a scroll view: Create makes and opens the sheet before it sizes the
 * frame from it, and the later handlers pass focus on to the sheet or filter commands through
 * monitorViewRefuses.
 */
#include "monitor/sheet/monitor2view.h"

#include "monitor/monitorviewrules.h"
#include "platform/qt/childframe.h"
#include "platform/qt/commandui.h"

#include <QFocusEvent>

CMonitor2View::CMonitor2View(CDriveMonitorPropSheet::PageFactory pages) : pages_(std::move(pages)) {}

CMonitor2View::~CMonitor2View() = default;

bool CMonitor2View::Create() {
    if (!platqt::ScrollView::Create()) {
        return false;
    }
    if (!m_pSheet) {
        m_pSheet = std::make_unique<CDriveMonitorPropSheet>(pages_);
    }
    if (!m_pSheet->Open(this, kRefreshPeriod)) {
        return false;
    }
    m_pSheet->move(0, 0);
    if (platqt::ChildFrame* frame = GetParentFrame()) {
        // The margins are added so that the area inside them is as large as the sheet.
        frame->resize(m_pSheet->size().grownBy(frame->contentsMargins()));
    }
    return true;
}

void CMonitor2View::OnInitialUpdate() {
    platqt::ScrollView::OnInitialUpdate();
    drovane::fitMonitorFrame(*this, m_pSheet ? m_pSheet->size() : QSize());
}

void CMonitor2View::OnDraw(platqt::DeviceContext& dc) {
    drovane::paintMonitorBackground(*this, dc);
}

void CMonitor2View::focusInEvent(QFocusEvent* event) {
    platqt::ScrollView::focusInEvent(event);
    if (m_pSheet && m_pSheet->isCreated()) {
        m_pSheet->setFocus(event->reason());
    }
}

bool CMonitor2View::OnCommand(unsigned id) {
    // A refused command counts as handled, so the base class does not get to run it.
    return drovane::monitorViewRefuses(id) || platqt::ScrollView::OnCommand(id);
}

void CMonitor2View::OnUpdateCommand(unsigned id, platqt::CommandUi& ui) {
    // The base class goes first; otherwise it could enable a refused command again.
    platqt::ScrollView::OnUpdateCommand(id, ui);
    if (drovane::monitorViewRefuses(id)) {
        ui.enabled = false;
    }
}
