/*
 * Runs the drive monitor's window: it holds the pages, the bottom row and the choice of drive, and
 * keeps a refresh cycle going. Open builds the controls and probes the rows; startRefresh then
 * gets a read from the active page, runs it on the worker, and showRefresh shows the result and
 * arms the single-shot timer, whose tick starts the next round. The connection table, the row
 * shown and the shownDrive_ counter are shared by all steps. A change of drive raises the counter,
 * so that a late result of the former drive is dropped. Open question boxes hold the cycle back
 * until they are answered.
 */
#include "monitor/sheet/drivemonitorsheet.h"

#include "ids/stringids.h"
#include "messages/messages.h"
#include "monitor/rowprobe.h"
#include "monitor/sheet/drivebreakdownmntpage.h"
#include "monitor/sheet/driveiomntpage.h"
#include "monitor/sheet/drivesystemmntpage.h"
#include "monitor/sheet/meterpage.h"
#include "platform/qt/controlid.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"
#include "platform/qt/workerregistry.h"
#include "ui/controls/connectioncombo.h"
#include "ui/controls/connectionlist.h"
#include "ui/sheets/sheetenvironment.h"

#include <algorithm>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace {

using drovane::MonitorTarget;

// Template ids by tab index, for pages that defaultPage makes without a class of their own. The
// lookup uses at(), so an index outside the table throws std::out_of_range.
constexpr std::array<std::uint16_t, CDriveMonitorPropSheet::kPageCount> kPageTemplates{12288, 303, 12289,
                                                                                       12290};

// The bottom row below the tabs.
constexpr int kRowRoom = 30;
constexpr int kCloseWidth = 120;
constexpr int kRowHeight = 20;
constexpr int kEdge = 8;
constexpr int kBottomGap = 10;
constexpr int kStatusRight = 200;
constexpr int kComboBelowTabs = 7;
constexpr int kComboGap = 10;
constexpr int kComboWidth = 130;
constexpr int kComboDropHeight = 520;
constexpr int kLabelDrop = 4;
constexpr int kFontPoints = 9;

// Results other than shown and failed fall to the "not probed" text. showReadStatus filters with
// armsAgain first, so kMonitorGone gives an empty status instead of this default.
std::uint32_t statusTextOf(int result) {
    switch (result) {
    case drovane::kMonitorShown:
        return drovane::kIdsMonitorConnected;
    case drovane::kMonitorFailed:
        return drovane::kIdsMonitorNoAnswer;
    default:
        return drovane::kIdsMonitorNotProbed;
    }
}

// Shown for a drive known present that this window has not read yet: no status at all.
constexpr int kStatusUntilRead = drovane::kMonitorGone;

// Tells whether the cycle goes on after a result. kMonitorGone is not among the three, so it arms
// no timer; showReadStatus and showRefresh use the same test to decide on the status text and the
// greying.
bool armsAgain(int result) {
    return result == drovane::kMonitorShown || result == drovane::kMonitorFailed ||
           result == drovane::kMonitorNotProbed;
}

} // namespace

std::unique_ptr<CDMInterfacePropertyPage> CDriveMonitorPropSheet::defaultPage(CDriveMonitorPropSheet& sheet,
                                                                              int index) {
    switch (index) {
    case 0:
        return std::make_unique<CDriveIOMntPage>(&sheet);
    case kDataPage:
        return std::make_unique<CMeterPage>(&sheet);
    case 2:
        return std::make_unique<CDriveSystemMntPage>(&sheet);
    case 3:
        return std::make_unique<CDriveBreakDownMntPage>(&sheet);
    default:
        break;
    }
    return std::make_unique<CDMInterfacePropertyPage>(&sheet,
                                                      kPageTemplates.at(static_cast<std::size_t>(index)));
}

// A factory may return no page for an index; the slot then stays null, which is why the loops over
// m_pPages test each pointer.
CDriveMonitorPropSheet::CDriveMonitorPropSheet(const PageFactory& pages)
    : platqt::PropertySheet(drovane::kIdsMonitorCaption),
      boxes_(*this, platqt::loadString(drovane::kIdsMonitorCaption)) {
    for (int i = 0; i < kPageCount; ++i) {
        auto& slot = m_pPages[static_cast<std::size_t>(i)];
        slot = pages(*this, i);
        if (slot) {
            AddPage(slot.get());
        }
    }
    (void)drovane::readConnectionFile(m_ConnSet, drovane::sheetConnectTarget());
    // The rows as they were read are kept beside the live table; later rereads and writes of the
    // connection file are given both.
    fileRows_ = drovane::rowsAsRead(m_ConnSet);
    // Single shot, so a tick cannot fall into a read that takes longer than the period: the next
    // one is armed once the result has been shown.
    refreshTimer_.setSingleShot(true);
    connect(&refreshTimer_, &QTimer::timeout, this, &CDriveMonitorPropSheet::OnTimer);
}

// The timer goes first, so that no tick posts another read during the shutdown. The active read is
// then told to stop before the worker is handed over.
CDriveMonitorPropSheet::~CDriveMonitorPropSheet() {
    refreshTimer_.stop();
    m_nTimerID = 0;
    // A read still on the link ends at its next exchange; nobody waits for it.
    StopActivePage();
    platqt::giveUpWorker(std::move(m_pWorker));
}

// Gives null for an index outside the tabs as well as for an empty slot, so callers have one test
// for both.
CDMInterfacePropertyPage* CDriveMonitorPropSheet::page(int index) const {
    return index >= 0 && index < kPageCount ? m_pPages[static_cast<std::size_t>(index)].get() : nullptr;
}

// The order matters. The worker must exist before FillConnectionCombo, whose reread may post
// probes to it, and the fonts before layoutBottomRow, which dereferences m_pStatusFont. Returns
// false, with nothing else set up, when the window cannot be created.
bool CDriveMonitorPropSheet::Open(QWidget* view, int period) {
    if (!Create(view)) {
        return false;
    }
    m_pWorker = std::make_unique<platqt::Worker>(this);
    const QString face = platqt::stringText(drovane::kIdsSheetFontFace);
    m_pStatusFont = std::make_unique<QFont>(face, kFontPoints);
    m_pSheetFont = std::make_unique<QFont>(face, kFontPoints);
    layoutBottomRow();
    FillConnectionCombo(-1);
    setFont(*m_pSheetFont);
    show();
    // FillConnectionCombo has set this flag; the message waits until the window is visible.
    if (fileUnreadable_) {
        drovane::ShowConnectionFileUnreadable();
    }
    // The period must be set before the probing starts, since the refresh that follows the probe
    // arms the timer with it.
    m_nPeriod = period;
    probeRows();
    return true;
}

// The window grows by 30 pixels first and the row is placed from the new bottom. A height of 400
// becomes 430, and the row's top is 430 - 10 - 20 = 400, just where the old window ended.
void CDriveMonitorPropSheet::layoutBottomRow() {
    resize(width(), height() + kRowRoom);
    const int rowTop = height() - kBottomGap - kRowHeight;

    m_pCloseButton = new QPushButton(platqt::stringText(drovane::kIdsMonitorClose), this);
    platqt::setControlId(m_pCloseButton, kCloseButtonId);
    m_pCloseButton->setGeometry(width() - kEdge - kCloseWidth, rowTop, kCloseWidth, kRowHeight);
    m_pCloseButton->setFont(*m_pStatusFont);
    connect(m_pCloseButton, &QPushButton::clicked, this, [this] {
        // The frame closes as its close box closes it, after this click has been handled.
        if (QWidget* frame = parentWidget() != nullptr ? parentWidget()->parentWidget() : nullptr) {
            QMetaObject::invokeMethod(frame, &QWidget::close, Qt::QueuedConnection);
        }
    });

    m_pStatusText = new QLabel(QStringLiteral("?"), this);
    platqt::setControlId(m_pStatusText, kStatusTextId);
    m_pStatusText->setGeometry(kEdge, rowTop, kStatusRight - kEdge, kRowHeight);
    m_pStatusText->setFont(*m_pStatusFont);

    const QWidget* tabs = GetTabControl();
    // QRect::bottom() is the last line inside the rectangle, hence the + 1 to get the first line
    // below the tabs. Without a tab control the row's own top serves as the base.
    m_nComboTop = (tabs != nullptr ? tabs->geometry().bottom() + 1 : rowTop) + kComboBelowTabs;
    // The combo is placed from the right, beside the Close button. At a width of 600 the button
    // starts at 600 - 8 - 120 = 472, the combo ends at 462 and starts at 332.
    m_nComboRight = m_pCloseButton->x() - kComboGap;
    m_pConnCombo = new QComboBox(this);
    platqt::setControlId(m_pConnCombo, kConnectionComboId);
    m_pConnCombo->setFont(*m_pStatusFont);
    m_pConnCombo->setGeometry(m_nComboRight - kComboWidth, m_nComboTop, kComboWidth, kRowHeight);
    // The drop height includes the closed combo's own line: (520 - 20) / 20 gives 25 visible
    // entries.
    m_pConnCombo->setMaxVisibleItems(std::max(1, (kComboDropHeight - kRowHeight) / kRowHeight));
    drovane::refillOnFocusEntry(*m_pConnCombo, [this] { OnConnectionSetFocus(); });
    // The activated signal comes from the user's choice and not from setCurrentIndex, so the code
    // can put the selection back without entering the handler again. It also comes when the same
    // entry is chosen again, which the handler uses to probe an absent drive.
    connect(m_pConnCombo, &QComboBox::activated, this, &CDriveMonitorPropSheet::OnConnectionSelChange);

    const std::uint32_t labelId = drovane::sheetConnectTarget() == drovane::kSingleRowTarget
                                      ? drovane::kIdsSingleConnectionLabel
                                      : drovane::kIdsConnectionLabel;
    m_pConnLabel = new QLabel(platqt::stringText(labelId), this);
    platqt::setControlId(m_pConnLabel, kConnectionLabelId);
    m_pConnLabel->setFont(*m_pStatusFont);
    const QSize text = QFontMetrics(*m_pStatusFont).size(Qt::TextSingleLine, m_pConnLabel->text());
    // The label's width is measured from its text, so that it ends exactly at the combo's left
    // edge whichever of the two texts is used.
    m_pConnLabel->setGeometry(m_pConnCombo->x() - text.width(), m_nComboTop + kLabelDrop, text.width(),
                              text.height());
    for (QWidget* control : {static_cast<QWidget*>(m_pCloseButton), static_cast<QWidget*>(m_pStatusText),
                             static_cast<QWidget*>(m_pConnCombo), static_cast<QWidget*>(m_pConnLabel)}) {
        control->show();
    }
}

// Rereads the file, refills the list and takes over the row that fillConnectionCombo settles on,
// which need not be previousRow. Passing -1 means that no row was chosen before. It does nothing
// until the combo has been made.
void CDriveMonitorPropSheet::FillConnectionCombo(int previousRow) {
    if (m_pConnCombo == nullptr) {
        return;
    }
    const int target = drovane::sheetConnectTarget();
    const int read = rereadConnectionFile(); // a file that cannot be read lists nothing
    const drovane::ConnectionChoice choice = drovane::fillConnectionCombo(
        *m_pConnCombo, m_ConnSet, drovane::connectionFileFor(target).rows, previousRow);
    // An unreadable file counts here only if the list is empty as well.
    fileUnreadable_ = read != 0 && m_pConnCombo->count() == 0;
    m_nComboSel = choice.index;
    m_nConnectionNo = choice.row;
    (void)m_ConnSet.setConnectionNo(m_nConnectionNo);
    noteDriveShown();
}

int CDriveMonitorPropSheet::rereadConnectionFile() {
    // The kind is noted before the reread, as the table is changed in place and the comparison
    // below needs the old value.
    const short shownKind = targetOf(m_nConnectionNo).modelKind;
    const drovane::ConnectionReread reread =
        drovane::rereadConnectionFile(m_ConnSet, fileRows_, drovane::sheetConnectTarget());
    (void)m_ConnSet.setConnectionNo(m_nConnectionNo);
    // A row another window changed in the file is of kind 3 until probed again: its pages load that.
    if (targetOf(m_nConnectionNo).modelKind != shownKind) {
        setInverterTypes();
    }
    if (!reread.unconfirmed.empty()) {
        probeRowsAgain(reread.unconfirmed);
    }
    return reread.result;
}

void CDriveMonitorPropSheet::probeRowsAgain(const std::vector<int>& rows) {
    if (!m_pWorker) {
        return;
    }
    // Posted before the next read, so that the row is read at the next tick once it has answered.
    const short shownKind = targetOf(m_nConnectionNo).modelKind;
    (void)drovane::probeRowsAgain(*m_pWorker, m_ConnSet, rows, [this, shownKind](bool found) {
        // The probe may have found another kind than the one noted when it was posted. The pages
        // are told only then; the file is written whenever a drive was found, changed kind or not.
        if (targetOf(m_nConnectionNo).modelKind != shownKind) {
            setInverterTypes();
        }
        if (found) {
            (void)WriteConnectionFile();
        }
    });
}

void CDriveMonitorPropSheet::OnConnectionSetFocus() {
    FillConnectionCombo(m_nConnectionNo);
}

// The row number comes from the entry's text. An entry that holds none, or a row the table does
// not know, is ignored.
void CDriveMonitorPropSheet::OnConnectionSelChange(int index) {
    const auto row = drovane::rowOfEntry(m_pConnCombo->itemText(index).toStdString());
    stConnectedSet info{};
    if (!row || m_ConnSet.getInformation(*row, &info) != 0) {
        return;
    }
    if (index == m_nComboSel) {
        // The drive shown chosen again: a drive found absent is asked afresh.
        if (info.nState != SRVPRD_ROW_PRESENT) {
            probeRowsAgain({*row});
        }
        return;
    }
    // Whether the drive shown is busy is asked on the worker; the choice waits in the combo meanwhile.
    const int shownStation = m_ConnSet.getConnectionKNo();
    // The job gets the station number by value and asks through a table of its own, so m_ConnSet
    // stays with the interface thread.
    const bool posted =
        m_pWorker && m_pWorker->run(
                         [shownStation](std::stop_token) {
                             CConnectedSetData probe;
                             return probe.IsProcessing(shownStation) != 0;
                         },
                         [this, row = *row](bool busy) {
                             if (busy) {
                                 (void)platqt::frameworkMessageBox(
                                     aboutDrive(m_nConnectionNo, platqt::loadString(drovane::kIdsDriveBusy)),
                                     platqt::MB_OK);
                             }
                             // The list may have been filled again meanwhile: the row decides, not the
                             // position.
                             const int now = m_pConnCombo->findData(row);
                             // The row is looked up by the entry's data. A busy drive, or a row no
                             // longer in the list, puts the combo back on the drive still shown.
                             if (busy || now < 0) {
                                 m_pConnCombo->setCurrentIndex(m_nComboSel);
                                 return;
                             }
                             m_pConnCombo->setCurrentIndex(now);
                             takeRow(now, row);
                         });
    // Without a worker, or when the job is not accepted, no answer will come, so the selection is
    // put back at once.
    if (!posted) {
        m_pConnCombo->setCurrentIndex(m_nComboSel);
    }
}

// The new row is stored first because setInverterTypes and noteDriveShown both work from
// m_nConnectionNo. No read is started here: the running cycle picks up the new drive at its next
// tick.
void CDriveMonitorPropSheet::takeRow(int index, int row) {
    (void)m_ConnSet.setConnectionNo(row);
    m_nComboSel = index;
    m_nConnectionNo = row;
    setInverterTypes();
    noteDriveShown();
    if (GetConnectionState(row) != SRVPRD_ROW_PRESENT) {
        probeRowsAgain({row});
    }
}

void CDriveMonitorPropSheet::setInverterTypes() {
    std::array<short, SRVPRD_CONNECTION_ROWS> kinds{};
    m_ConnSet.getInvType(kinds.data());
    // Rows count from 1 and the array from 0, so row 5 takes kinds[4]. With no valid row chosen
    // the pages get kind 3.
    const short kind = m_nConnectionNo >= 1 && m_nConnectionNo <= SRVPRD_CONNECTION_ROWS
                           ? kinds[static_cast<std::size_t>(m_nConnectionNo - 1)]
                           : short{3};
    for (const auto& p : m_pPages) {
        if (p) {
            p->SetInverterType(kind);
        }
    }
}

void CDriveMonitorPropSheet::probeRows() {
    // The window counts as busy from before the probe is posted, so whenIdle callers wait for the
    // probe and the first read after it. If posting fails, they are released straight away.
    m_bRefreshBusy = 1;
    readStop_ = std::stop_source();
    const bool posted = drovane::probeConnectionRows(*m_pWorker, m_ConnSet, readStop_.get_token(), [this] {
        // The probe can have changed the kinds, and the pages must know them before startRefresh
        // asks one for a read.
        setInverterTypes();
        startRefresh();
    });
    if (!posted) {
        m_bRefreshBusy = 0;
        refreshEnded();
    }
}

void CDriveMonitorPropSheet::OnTimer() {
    // The single-shot timer has fired, so no timer is pending from here on.
    m_nTimerID = 0;
    if (boxes_.asking()) {
        // A box of the data page is open: the refresh waits for its answer.
        boxes_.whenAnswered([this] { OnTimer(); });
        return;
    }
    // A changed connection file is taken in before the next read, so that the read goes to the
    // station the row now has.
    if (m_ConnSet.IsChange() != 0) {
        (void)rereadConnectionFile();
        noteDriveShown();
    }
    startRefresh();
}

// A drive is identified by row and station together: row 2 moved from station 3 to station 7
// counts as another drive, and its old values are cleared. When both are unchanged the values and
// the status stay as they are.
void CDriveMonitorPropSheet::noteDriveShown() {
    const int station = GetStationAddress(m_nConnectionNo);
    if (m_nConnectionNo == shownRow_ && station == shownStation_) {
        return;
    }
    const bool driveBefore = shownRow_ != 0;
    shownRow_ = m_nConnectionNo;
    shownStation_ = station;
    // startRefresh stores this number with each read. If a read was posted at 4 and the choice
    // raises it to 5, the comparison fails and the result is discarded.
    ++shownDrive_;
    clearPages();
    // For the first drive of the window the status keeps the "?" it was made with.
    if (!driveBefore) {
        return;
    }
    // The status said how the drive before answered: until this one is read, it says what is known of it.
    const int state = GetConnectionState(m_nConnectionNo);
    // A present drive maps to kMonitorGone, which showReadStatus turns into an empty text; an
    // absent one shows "no answer" and an unknown one "not probed".
    showReadStatus(state == SRVPRD_ROW_PRESENT  ? kStatusUntilRead
                   : state == SRVPRD_ROW_ABSENT ? drovane::kMonitorFailed
                                                : drovane::kMonitorNotProbed);
}

void CDriveMonitorPropSheet::clearPages() {
    for (const auto& p : m_pPages) {
        if (p) {
            p->clearValues();
        }
    }
}

void CDriveMonitorPropSheet::showReadStatus(int result) {
    if (m_bPageActive == 1 && m_pStatusText != nullptr) {
        m_pStatusText->setText(armsAgain(result) ? platqt::stringText(statusTextOf(result)) : QString());
    }
}

// Collects station, state and kind of a row as they are now. For a row outside the table modelKind
// keeps the default of MonitorTarget.
MonitorTarget CDriveMonitorPropSheet::targetOf(int row) {
    MonitorTarget target;
    target.row = row;
    target.station = GetStationAddress(row);
    target.state = GetConnectionState(row);
    std::array<short, SRVPRD_CONNECTION_ROWS> kinds{};
    m_ConnSet.getInvType(kinds.data());
    if (row >= 1 && row <= SRVPRD_CONNECTION_ROWS) {
        target.modelKind = kinds[static_cast<std::size_t>(row - 1)];
    }
    return target;
}

// Takes one of three ways: the data page gets just a new timer, a page without a read ends the
// refresh with no timer, and the others post their read. Whichever way is taken, refreshEnded runs
// once the busy flag is down, or waiters would hang.
void CDriveMonitorPropSheet::startRefresh() {
    const int active = GetActiveIndex();
    // No read is posted for this page, but the ticks go on, so OnTimer still notices changes of
    // the connection file.
    if (active == kDataPage) {
        m_bRefreshBusy = 0;
        m_nTimerID = IDT_MONITOR_REFRESH;
        refreshTimer_.start(m_nPeriod);
        refreshEnded();
        return;
    }
    CDMInterfacePropertyPage* shown = page(active);
    std::shared_ptr<drovane::MonitorRead> read =
        shown != nullptr ? shown->ReadData(targetOf(m_nConnectionNo)) : nullptr;
    if (!read) {
        m_bRefreshBusy = 0;
        if (m_bPageActive == 1 && m_pStatusText != nullptr) {
            m_pStatusText->clear();
        }
        refreshEnded();
        return;
    }
    m_bRefreshBusy = 1;
    // A stop source cannot be reset once a stop was requested, so each read gets a fresh one.
    // StopActivePage then reaches the read posted last.
    readStop_ = std::stop_source();
    // Both lambdas hold the shared pointer, which keeps the read alive from the worker until its
    // result has been shown. The read obeys the sheet's own token, not the one the worker passes
    // in.
    const bool posted = m_pWorker->run(
        [read, stop = readStop_.get_token()](std::stop_token) { return read->read(stop); },
        [this, shown, read, drive = shownDrive_](int result) {
            // A read of a drive no longer shown is dropped: the next tick reads the one shown.
            const bool current = drive == shownDrive_;
            // A dropped read is passed as null with kMonitorNotProbed: the timer is armed again,
            // but the status text of the new drive is left alone.
            showRefresh(shown, current ? read.get() : nullptr, current ? result : drovane::kMonitorNotProbed);
        });
    if (!posted) {
        m_bRefreshBusy = 0;
        refreshEnded();
    }
}

void CDriveMonitorPropSheet::showRefresh(CDMInterfacePropertyPage* shown, drovane::MonitorRead* read,
                                         int result) {
    if (read != nullptr && read->showsData()) {
        // The page may replace the result, for instance after the user's answer to a message, so
        // the greying, the status and the timer below go by the value it returns.
        result = shown->showData(*read, result);
    } else if (read != nullptr && result == drovane::kMonitorFailed) {
        // The drive shown is known absent: nothing it showed is its state now.
        clearPages();
    }
    // Values of a drive that did not answer, or is not known present, are greyed: they are not live.
    shown->setEnabled(result == drovane::kMonitorShown || !armsAgain(result));
    // Must be cleared before refreshEnded, which returns without calling the waiters while the
    // flag is set.
    m_bRefreshBusy = 0;
    if (read != nullptr) {
        showReadStatus(result);
    }
    if (armsAgain(result)) {
        // If showing the read has opened a question, the timer starts after the answer, so no
        // further read piles up behind an open box.
        boxes_.whenAnswered([this] {
            m_nTimerID = IDT_MONITOR_REFRESH;
            refreshTimer_.start(m_nPeriod);
        });
    }
    refreshEnded();
}

void CDriveMonitorPropSheet::askAboutDrive(int row, std::vector<drovane::DriveQuestion> questions) {
    boxes_.ask(m_ConnSet, row, std::move(questions));
}

void CDriveMonitorPropSheet::refreshEnded() {
    if (m_bRefreshBusy != 0) {
        return;
    }
    // The list is emptied before the calls, so a waiter that calls whenIdle again adds to a new
    // list and does not disturb the loop. Each callback runs once.
    auto waiters = std::exchange(idleWaiters_, {});
    for (auto& done : waiters) {
        done();
    }
}

// When nothing is running, done is called before this returns; otherwise it runs at the end of the
// current refresh. Callers must be ready for both.
void CDriveMonitorPropSheet::whenIdle(std::function<void()> done) {
    if (m_bRefreshBusy == 0) {
        done();
        return;
    }
    idleWaiters_.push_back(std::move(done));
}

void CDriveMonitorPropSheet::StopActivePage() {
    // The stop is requested before the page's StopRead, so that a read it resumes finds the
    // request already set.
    readStop_.request_stop();
    if (CDMInterfacePropertyPage* active = page(GetActiveIndex())) {
        (void)active->StopRead();
    }
}

int CDriveMonitorPropSheet::GetStationAddress(int row) {
    return drovane::stationOfRow(m_ConnSet, row);
}

int CDriveMonitorPropSheet::GetConnectionState(int row) {
    stConnectedSet info{};
    // A row without information reports state 0, as if nothing were known of it.
    return m_ConnSet.getInformation(row, &info) == 0 ? info.nState : 0;
}

void CDriveMonitorPropSheet::ResetConnectionState(int row) {
    m_ConnSet.resetnState(row);
}

int CDriveMonitorPropSheet::WriteConnectionFile() {
    return drovane::writeConnectionFile(m_ConnSet, fileRows_, drovane::sheetConnectTarget());
}
