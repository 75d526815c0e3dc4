/*
 * Builds the main frame, keeps its placement and orders its start and shutdown around the
 * connection poller. LoadFrame() makes the status bar first, then arms the poll timer and allows
 * probes; RestoreWindowPlacement() shows the frame afterwards. closeEvent() sets closing_, holds
 * the probes and waits for the running poll before the base class closes the documents, and undoes
 * this when the close is refused.
 */
#include "framework/mainframe.h"

#include "connection/connectionstatus.h"
#include "framework/appglobals.h"
#include "framework/framewindows.h"
#include "framework/vantrexapp.h"
#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "platform/qt/doctemplate.h"
#include "platform/qt/mainwindow.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resources.h"
#include "platform/text.h"
#include "settings/filenames.h"
#include "settings/settings.h"
#include "settings/settingskeys.h"
#include "settings/windowplacement.h"

#include <charconv>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QScreen>
#include <QStatusBar>
#include <QString>
#include <QToolBar>

namespace {

// The size of a window whose placement was never saved.
constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;

// A colour of [CellColor]: "%x" with its optional "0x", or nothing when the text holds no hexadecimal
// number that fits.
std::optional<platqt::ColorRef> parseCellColor(std::string_view text) {
    text = plat::trim(text);
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
    }
    // from_chars takes no "0x" in base 16, hence the prefix removed above. It stops at the first
    // character that is no hex digit and ignores the rest: "0x80FF" and "80FF;" both give 33023. A
    // number too large for ColorRef sets ec and yields nothing.
    platqt::ColorRef value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (ec != std::errc() || end == text.data()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

CMainFrame::CMainFrame() {
    pollTimer_.setSingleShot(true);
    connect(&pollTimer_, &QTimer::timeout, this, [this] { OnTimer(IDT_CONNECTION_POLL); });
    connect(&blinkTimer_, &QTimer::timeout, this, [this] { OnTimer(IDT_ALARM_BLINK); });
    // A poll that failed brings no result: the next tick tries again.
    connect(&poller_, &platqt::Worker::jobFailed, this, [this] { armPollTimer(); });
    connect(&m_checkManager, &COncConnectionCheckManager::switchedOff, this, [] {
        platqt::frameworkMessageBox(platqt::loadString(drovane::kIdsCheckSwitchedOff),
                                    platqt::MB_OK | platqt::MB_ICONEXCLAMATION);
    });
}

CMainFrame::~CMainFrame() {
    closing_ = true;
    pollTimer_.stop();
    blinkTimer_.stop();
    // The worker stops while the members it reports to still exist. The refresher captures this,
    // so it is cleared next, before a later call could reach a destroyed frame.
    poller_.stop();
    (void)drovane::setConnectionStatusRefresher(nullptr);
    m_pParaInfoWnd.reset();
    m_pCustomPara.reset();
}

bool CMainFrame::LoadFrame(std::uint32_t resourceId) {
    setWindowTitle(platqt::stringText(resourceId));
    resize(kDefaultWidth, kDefaultHeight);
    setWindowIcon(platqt::loadIcon(resourceId));

    if (!createStatusBar()) {
        return false;
    }
    // Needs the status bar: UpdateConnectionStatus() writes to pane 2, whose label is null until
    // createStatusBar() has run.
    connectionFileRead_ = drovane::scanConnectionFile(0).fileRead;
    UpdateConnectionStatus();

    toolBar_ = LoadToolBar(resourceId);
    if (toolBar_ == nullptr || !LoadMenu(resourceId)) {
        return false;
    }
    toolBar_->setWindowTitle(platqt::stringText(drovane::kIdsToolBarTitle));
    toolBar_->setFloatable(false);
    toolBar_->setMovable(false);
    toolBar_->setAllowedAreas(Qt::TopToolBarArea);

    armPollTimer();
    m_bPolling = 1;
    // m_bPolling must be set before this call, since probes are allowed only while polling is on.
    allowProbes();
    blinkTimer_.start(kAlarmBlinkMs);

    readCellColors();
    (void)drovane::setConnectionStatusRefresher([this] { UpdateConnectionStatus(); });
    (void)GetParaInfoWnd();
    return true;
}

bool CMainFrame::createStatusBar() {
    auto* bar = new QStatusBar(this);
    // Pane 0 is the bar's own message area, so panes_[0] stays null and labels are made for panes
    // 1 and 2.
    for (int pane = 1; pane < kPaneCount; ++pane) {
        auto* label = new QLabel(bar);
        // A pane widens for a text longer than its width rather than cut it.
        label->setMinimumWidth(kPaneWidth);
        bar->addPermanentWidget(label);
        panes_[static_cast<std::size_t>(pane)] = label;
    }
    setStatusBar(bar);
    return true;
}

void CMainFrame::readCellColors() {
    using namespace drovane::inikey;
    const std::string_view keys[] = {kCellNormal, kCellError, kCellModified, kCellReserved};
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        const std::string text = drovane::ReadAppIniString(kCellColor, keys[i]);
        // A missing or unreadable entry leaves the colour already in g_crCellColor. The order of
        // keys is the index order of that table.
        if (const auto color = parseCellColor(text); color && !text.empty()) {
            g_crCellColor[i] = *color;
        }
    }
}

void CMainFrame::setPaneText(int pane, std::string_view text) {
    if (pane == 0) {
        statusBar()->showMessage(platqt::toQString(text));
    } else if (pane > 0 && pane < kPaneCount) {
        panes_[static_cast<std::size_t>(pane)]->setText(platqt::toQString(text));
    }
}

// Reads back what setPaneText() wrote; a pane number outside 0 to 2 gives an empty text here and
// is ignored there.
std::string CMainFrame::paneText(int pane) const {
    if (pane == 0) {
        return statusBar()->currentMessage().toStdString();
    }
    if (pane > 0 && pane < kPaneCount) {
        return panes_[static_cast<std::size_t>(pane)]->text().toStdString();
    }
    return {};
}

void CMainFrame::RestoreWindowPlacement(bool maximized) {
    const drovane::SavedPlacement saved = drovane::readSavedPlacement();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen choosePlacement() is given -1 by -1, the size of an empty QSize.
    const QSize screenSize = screen != nullptr ? screen->geometry().size() : QSize();
    switch (drovane::choosePlacement(saved, maximized, screenSize.width(), screenSize.height())) {
    case drovane::PlacementChoice::Maximized:
        showMaximized();
        break;
    case drovane::PlacementChoice::Saved:
        move(saved.x, saved.y);
        resize(saved.width, saved.height);
        show();
        break;
    // The frame keeps the 800 by 600 that LoadFrame() gave it.
    case drovane::PlacementChoice::Default:
        show();
        break;
    }
    const QPixmap tile = platqt::loadBitmap(drovane::kIdbMdiBackground);
    if (!tile.isNull()) {
        mdiArea()->setBackground(QBrush(tile));
    }
}

// Creates the window at the first call and restores its placement at once. After a failure the
// pointer stays null, so the next call tries again and may show the message again. With no maker
// installed the result is nullptr without a message.
drovane::ParaInfoWindow* CMainFrame::GetParaInfoWnd() {
    const auto& make = drovane::frameWindows().paraInfoWindow;
    if (!m_pParaInfoWnd && make) {
        m_pParaInfoWnd = make(this);
        if (m_pParaInfoWnd) {
            m_pParaInfoWnd->StorePlacement(false);
        } else {
            platqt::frameworkMessageBox(platqt::loadString(drovane::kIdsInfoWindowFailed),
                                        platqt::MB_OK | platqt::MB_ICONINFORMATION);
        }
    }
    return m_pParaInfoWnd.get();
}

bool CMainFrame::IsTrialRunOpen() const {
    const platqt::DocTemplate* trial = theApp.FindTemplateByExt(drovane::docext::kTrialRun);
    return trial != nullptr && trial->hasOpenDocument();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    pollTimer_.stop();
    // Saved before the close is certain, so a refused close has stored the placements too.
    drovane::savePlacement(isMaximized(), pos().x(), pos().y(), width(), height());
    if (m_pParaInfoWnd) {
        m_pParaInfoWnd->StorePlacement(true);
    }
    if (IsTrialRunOpen()) {
        platqt::frameworkMessageBox(platqt::loadString(drovane::kIdsCloseTrialRunFirst),
                                    platqt::MB_OK | platqt::MB_ICONEXCLAMATION);
        event->ignore();
        // Only the timer was stopped so far and probes were never held, so arming it again is
        // enough to resume polling.
        armPollTimer();
        return;
    }
    // From here no poll probes; the one that may be running ends before the documents close.
    closing_ = true;
    allowProbes();
    waitForPoll();
    MdiFrame::closeEvent(event);
    if (!event->isAccepted()) {
        // Must be cleared before allowProbes(), which would otherwise go on holding the probes.
        closing_ = false;
        allowProbes();
        armPollTimer();
    }
}

void CMainFrame::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) {
        // The cached menu colour has to follow a change of the desktop's colours.
        g_crMenuColor = systemMenuColor();
    }
    MdiFrame::changeEvent(event);
}

void ShowStatusMessage(std::uint32_t id, int pane, unsigned beep) {
    constexpr unsigned kNoBeep = 0x8000;
    // The cast gives null when there is no main window or it is not a CMainFrame; the message is
    // then dropped.
    auto* frame = qobject_cast<CMainFrame*>(platqt::mainWindow());
    if (frame == nullptr) {
        return;
    }
    frame->setPaneText(pane, platqt::loadString(id));
    // Every value other than 0x8000 gives the same desktop beep.
    if (beep != kNoBeep) {
        QApplication::beep();
    }
}
