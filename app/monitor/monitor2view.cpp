/*
 * Hosts the drive monitor's property sheet in a scroll view and fits the window's frame around it.
 * Create must run before OnInitialUpdate, because the scroll range and the fixed frame size are
 * taken from the sheet it opened. Keyboard focus given to the view is passed on to the sheet, and
 * the file and print commands are swallowed as well as greyed.
 */
#include "monitor/monitor2view.h"

#include "framework/appglobals.h"
#include "platform/qt/childframe.h"
#include "platform/qt/commandui.h"
#include "platform/qt/devicecontext.h"
#include "platform/qt/frameworkids.h"

#include <algorithm>
#include <array>
#include <QFocusEvent>

namespace {

// The scroll sizes leave out the frame of a dialog window.
constexpr int kDialogFrame = 3;

// What the window does not offer: it has nothing to save or print.
constexpr std::array kDisabledCommands{
    platqt::kIdFileSave,  platqt::kIdFileSaveAs,      platqt::kIdFilePageSetup,   platqt::kIdFilePrintSetup,
    platqt::kIdFilePrint, platqt::kIdFilePrintDirect, platqt::kIdFilePrintPreview};

bool disabled(unsigned id) {
    return std::ranges::find(kDisabledCommands, id) != kDisabledCommands.end();
}

} // namespace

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
        // The frame's margins are added so that the whole sheet fits inside its contents area.
        frame->resize(m_pSheet->size().grownBy(frame->contentsMargins()));
    }
    return true;
}

void CMonitor2View::OnInitialUpdate() {
    platqt::ScrollView::OnInitialUpdate();
    if (m_pSheet) {
        // The frame is taken off both sides: a sheet of 400 by 300 gives scroll sizes of 394 by
        // 294.
        SetScrollSizes(platqt::MM_TEXT, m_pSheet->size() - QSize(2 * kDialogFrame, 2 * kDialogFrame));
    }
    if (platqt::ChildFrame* frame = GetParentFrame()) {
        // No maximise box and no sizing border; the new flags hide the frame until the framework shows it.
        frame->setWindowFlags((frame->windowFlags() & ~Qt::WindowMaximizeButtonHint) |
                              Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
        frame->setFixedSize(frame->size());
    }
}

void CMonitor2View::OnDraw(platqt::DeviceContext& dc) {
    dc.SetMapMode(platqt::MM_TEXT);
    dc.FillSolidRect(QRect(GetScrollPosition(), size()), g_crMenuColor);
}

void CMonitor2View::focusInEvent(QFocusEvent* event) {
    platqt::ScrollView::focusInEvent(event);
    // The sheet object can exist without a window when Open has failed, so both are tested.
    if (m_pSheet && m_pSheet->isCreated()) {
        m_pSheet->setFocus(event->reason());
    }
}

bool CMonitor2View::OnCommand(unsigned id) {
    // A disabled command returns true here and never reaches the base class.
    return disabled(id) || platqt::ScrollView::OnCommand(id);
}

void CMonitor2View::OnUpdateCommand(unsigned id, platqt::CommandUi& ui) {
    // The base class goes first so that it cannot enable a disabled command again afterwards.
    platqt::ScrollView::OnUpdateCommand(id, ui);
    if (disabled(id)) {
        ui.enabled = false;
    }
}
