/*
 * Wraps the trial-run dialog in a scrolling view. Create builds and starts it, and later events
 * size the frame to it or pass it focus. One refusal rule governs both running and enabling
 * commands.
 */
#include "monitor/trial/trialview.h"

#include "monitor/monitorviewrules.h"
#include "platform/qt/childframe.h"
#include "platform/qt/commandui.h"

#include <QFocusEvent>

CTrialView::CTrialView() = default;

// The member goes before the base class deletes child widgets, so the dialog is deleted once.
CTrialView::~CTrialView() = default;

bool CTrialView::Create() {
    if (!platqt::ScrollView::Create()) {
        return false;
    }
    m_pDialog = std::make_unique<CTrialRunDlg>();
    if (m_pDialog->Start(this) != 0) {
        return false;
    }
    m_pDialog->move(0, 0);
    if (platqt::ChildFrame* frame = GetParentFrame()) {
        frame->resize(m_pDialog->size().grownBy(frame->contentsMargins()));
    }
    return true;
}

void CTrialView::OnInitialUpdate() {
    platqt::ScrollView::OnInitialUpdate();
    drovane::fitMonitorFrame(*this, m_pDialog ? m_pDialog->size() : QSize());
}

void CTrialView::OnDraw(platqt::DeviceContext& dc) {
    drovane::paintMonitorBackground(*this, dc);
}

void CTrialView::focusInEvent(QFocusEvent* event) {
    platqt::ScrollView::focusInEvent(event);
    if (m_pDialog) {
        m_pDialog->setFocus(event->reason());
    }
}

bool CTrialView::OnCommand(unsigned id) {
    // A refused id returns true, so it counts as handled and the base never runs it.
    return drovane::monitorViewRefuses(id) || platqt::ScrollView::OnCommand(id);
}

void CTrialView::OnUpdateCommand(unsigned id, platqt::CommandUi& ui) {
    platqt::ScrollView::OnUpdateCommand(id, ui);
    // Tested after the base call, so a refusal has the last word.
    if (drovane::monitorViewRefuses(id)) {
        ui.enabled = false;
    }
}
