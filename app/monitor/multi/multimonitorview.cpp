/*
 * Hosts the monitor window inside a scroll view. Create makes and starts the window and sizes the
 * frame around it, and OnInitialUpdate fits the frame again. Focus is passed on to the window, and
 * refused commands are both swallowed and greyed.
 */
#include "monitor/multi/multimonitorview.h"

#include "monitor/monitorviewrules.h"
#include "monitor/multi/multimonitordlg.h"
#include "platform/qt/childframe.h"
#include "platform/qt/commandui.h"

#include <QFocusEvent>

CMultiMonitorView::CMultiMonitorView(int period) : period_(period) {}

CMultiMonitorView::~CMultiMonitorView() = default;

bool CMultiMonitorView::Create() {
    if (!platqt::ScrollView::Create()) {
        return false;
    }
    m_pDlg = std::make_unique<CMultiMonitorDlg>(period_);
    (void)m_pDlg->Start(this);
    m_pDlg->move(0, 0);
    if (platqt::ChildFrame* frame = GetParentFrame()) {
        // The margins are added to the window's size: 600 by 400 with margins of 4 gives 608 by
        // 408.
        frame->resize(m_pDlg->size().grownBy(frame->contentsMargins()));
    }
    return true;
}

void CMultiMonitorView::OnInitialUpdate() {
    platqt::ScrollView::OnInitialUpdate();
    drovane::fitMonitorFrame(*this, m_pDlg ? m_pDlg->size() : QSize());
}

void CMultiMonitorView::OnDraw(platqt::DeviceContext& dc) {
    drovane::paintMonitorBackground(*this, dc);
}

void CMultiMonitorView::focusInEvent(QFocusEvent* event) {
    platqt::ScrollView::focusInEvent(event);
    if (m_pDlg) {
        m_pDlg->setFocus(event->reason());
    }
}

bool CMultiMonitorView::OnCommand(unsigned id) {
    // Returning true marks a refused command as handled, so the base class never runs it.
    return drovane::monitorViewRefuses(id) || platqt::ScrollView::OnCommand(id);
}

void CMultiMonitorView::OnUpdateCommand(unsigned id, platqt::CommandUi& ui) {
    platqt::ScrollView::OnUpdateCommand(id, ui);
    // Done after the base class, so its answer cannot enable the command again.
    if (drovane::monitorViewRefuses(id)) {
        ui.enabled = false;
    }
}
