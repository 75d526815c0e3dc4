/*
 * Runs the multi-drive monitor as a chain of steps in which each starts the next: the rows are
 * probed, the items are loaded, a pass is posted to the worker, its result is put into the grid,
 * and the single-shot timer is armed for the next pass. m_bBusy is set from the posting of a probe
 * or pass until its result is applied, and whenIdle callers wait on it. Work on the worker uses
 * copies of the table and items, so the members and the grid are changed only by the window's own
 * handlers.
 */
#include "monitor/multi/multimonitordlg.h"

#include "ids/stringids.h"
#include "messages/messages.h"
#include "monitor/multi/multimonitorselectdlg.h"
#include "monitor/rowprobe.h"
#include "platform/qt/controlid.h"
#include "platform/qt/grid.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"
#include "platform/qt/workerregistry.h"
#include "platform/text.h"

#include <array>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kTitleTwips = 2340;
constexpr int kStationTwips = 1600;
constexpr platqt::ColorRef kEvenRows = platqt::makeColorRef(0xC0, 0xC0, 0xC0);
constexpr platqt::ColorRef kConnectedText = platqt::makeColorRef(0, 0, 0);
constexpr platqt::ColorRef kNotConnectedText = platqt::makeColorRef(0x80, 0x80, 0x80);
constexpr int kDialogWidth = 900;
constexpr int kDialogHeight = 520;

} // namespace

CMultiMonitorDlg::CMultiMonitorDlg(int period)
    : m_nPeriod(period), boxes_(*this, platqt::dialogText(kTemplateId, 0).toStdString()) {
    refreshTimer_.setSingleShot(true);
    connect(&refreshTimer_, &QTimer::timeout, this, &CMultiMonitorDlg::OnTimer);
}

CMultiMonitorDlg::~CMultiMonitorDlg() {
    refreshTimer_.stop();
    m_nTimerID = 0;
    // A pass still on the link ends at its next exchange; nobody waits for it.
    passStop_.request_stop();
    platqt::giveUpWorker(std::move(m_pWorker));
}

// The worker has to exist before OnInitDialog, whose probe posts to it. The call to show comes
// last because setParent hides the widget.
int CMultiMonitorDlg::Start(QWidget* parent) {
    setParent(parent);
    m_pWorker = std::make_unique<platqt::Worker>(this);
    OnInitDialog();
    show();
    return 0;
}

void CMultiMonitorDlg::OnInitDialog() {
    resize(kDialogWidth, kDialogHeight);
    auto* layout = new QVBoxLayout(this);
    m_pGrid = new platqt::Grid(this);
    platqt::setControlId(m_pGrid, kGridId);
    m_pGrid->setCols(kStationColumns + 1);
    m_pGrid->setWheelHandler([this](int delta) { m_pGrid->scrollLines(delta < 0 ? 1 : -1); });
    layout->addWidget(m_pGrid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_pSelectButton =
        new QPushButton(platqt::dialogText(CMultiMonitorDlg::kTemplateId, kSelectButtonId), this);
    platqt::setControlId(m_pSelectButton, kSelectButtonId);
    connect(m_pSelectButton, &QPushButton::clicked, this, &CMultiMonitorDlg::OnSelectItems);
    m_pCloseButton = new QPushButton(platqt::dialogText(CMultiMonitorDlg::kTemplateId, kCloseButtonId), this);
    platqt::setControlId(m_pCloseButton, kCloseButtonId);
    connect(m_pCloseButton, &QPushButton::clicked, this, [this] {
        // The frame closes as its close box closes it, after this click has been handled.
        if (QWidget* frame = parentWidget() != nullptr ? parentWidget()->parentWidget() : nullptr) {
            QMetaObject::invokeMethod(frame, &QWidget::close, Qt::QueuedConnection);
        }
    });
    buttons->addWidget(m_pSelectButton);
    buttons->addWidget(m_pCloseButton);
    layout->addLayout(buttons);

    // The connection file, whatever the connection target: the monitor watches every row of it.
    const int read = drovane::readConnectionFile(m_ConnSet, nullptr);
    // Taken right after the read, before the probe runs: later rereads and writes of the file are
    // given these rows along with the table.
    fileRows_ = drovane::rowsAsRead(m_ConnSet);
    // The message appears only when the read reported an error and the table lists no connection
    // either; a failed read that still leaves entries goes on without it.
    if (read != 0 && drovane::listConnections(m_ConnSet, SRVPRD_CONNECTION_ROWS).entries.empty()) {
        drovane::ShowConnectionFileUnreadable();
    }
    for (int c = 1; c <= kStationColumns; ++c) {
        m_pGrid->setTextMatrix(0, c, plat::formatInt(c));
    }
    probeRows();
}

// Starts the chain. The completion picks the model kind, and only then loads the items that depend
// on it and starts the first pass. m_bBusy stays set across the step from probe to pass.
void CMultiMonitorDlg::probeRows() {
    m_bBusy = 1;
    passStop_ = std::stop_source();
    const bool posted = drovane::probeConnectionRows(*m_pWorker, m_ConnSet, passStop_.get_token(), [this] {
        std::array<short, SRVPRD_CONNECTION_ROWS> kinds{};
        m_ConnSet.getInvType(kinds.data());
        // Connection numbers count from 1 and the array from 0: connection 4 uses kinds[3]. A
        // number outside 1 to 32 gives model kind 3.
        const int selected = m_ConnSet.getConnectionNo();
        m_nModelKind = selected >= 1 && selected <= SRVPRD_CONNECTION_ROWS
                           ? kinds[static_cast<std::size_t>(selected - 1)]
                           : 3;
        LoadItems();
        RefreshGrid();
    });
    // No completion will come for a job that was not posted, so anyone waiting for idle has to be
    // released here.
    if (!posted) {
        m_bBusy = 0;
        passEnded();
    }
}

// Fills the title column from the settings and sets m_nRowCount, which counts the heading row too.
// Station cells get no text here; the next pass brings it.
void CMultiMonitorDlg::LoadItems() {
    m_Items = drovane::loadMultiMonitorItems(m_nModelKind);
    const int count = static_cast<int>(m_Items.size());
    m_pGrid->setRedraw(false);
    // Makes room for every item first, since the number shown is not known yet; the surplus is cut
    // off below. With 22 items of which 20 are shown, the grid has 23 rows and then 21.
    m_pGrid->setRows(count + 1);
    m_pGrid->setTextMatrix(0, 0, "No.");
    m_pGrid->setColWidth(0, kTitleTwips);
    m_pGrid->setColAlignment(0, platqt::Grid::kAlignLeftCenter);
    m_nRowCount = 1;
    for (const drovane::MultiMonitorItem& item : m_Items) {
        // At most 44 item rows fit: the two connection items and the 42 code items that
        // planStation asks for. Rows must be filled in item order, because a pass returns its
        // cells by position.
        if (item.shown != 0 && m_nRowCount <= drovane::StationPlan::kMaxShown + 2) {
            m_pGrid->setTextMatrix(m_nRowCount++, 0, item.name);
        }
    }
    m_pGrid->setRows(m_nRowCount);
    // Column widths are set on the first load only, so a rebuild after a new selection leaves them
    // alone.
    if (!m_bColumnsSized) {
        m_bColumnsSized = true;
        for (int c = 1; c <= kStationColumns; ++c) {
            m_pGrid->setColWidth(c, kStationTwips);
            m_pGrid->setColAlignment(c, platqt::Grid::kAlignRightCenter);
        }
    }
    // Shades rows 2, 4, 6 and so on. The grid colours its current cell, hence setRow and setCol
    // before each one.
    for (int r = 2; r < m_nRowCount; r += 2) {
        m_pGrid->setRow(r);
        for (int c = 1; c <= kStationColumns; ++c) {
            m_pGrid->setCol(c);
            m_pGrid->setCellBackColor(kEvenRows);
        }
    }
    m_pGrid->setRedraw(true);
}

void CMultiMonitorDlg::OnTimer() {
    m_nTimerID = 0;
    // The file is read again before the pass is posted, so that the pass gets a copy of the
    // updated table.
    if (m_ConnSet.IsChange() != 0) {
        const drovane::ConnectionReread reread = drovane::rereadConnectionFile(m_ConnSet, fileRows_, nullptr);
        if (!reread.unconfirmed.empty()) {
            // Asked on the worker before the pass, which reads them only once they have answered.
            (void)drovane::probeRowsAgain(*m_pWorker, m_ConnSet, reread.unconfirmed, [this](bool found) {
                if (found) {
                    (void)drovane::writeConnectionFile(m_ConnSet, fileRows_, nullptr);
                }
            });
        }
    }
    RefreshGrid();
}

// Posts one pass. The job holds its own copies of the table and items and shares ownership of the
// gate, so it needs nothing of the window while it runs on the worker.
void CMultiMonitorDlg::RefreshGrid() {
    m_bBusy = 1;
    // A stop source cannot be reset once a stop was requested, so each pass gets a new one.
    passStop_ = std::stop_source();
    const bool posted = m_pWorker->run(
        [table = std::make_shared<CConnectedSetData>(m_ConnSet), items = m_Items, gate = gate_,
         stop = passStop_.get_token()](std::stop_token) {
            const std::stop_callback opener(stop, [&gate] { gate->openGate(); });
            return drovane::runMultiMonitorPass(*table, items, *gate, stop);
        },
        [this](drovane::MultiMonitorPassResult pass) { applyPass(std::move(pass)); });
    if (!posted) {
        m_bBusy = 0;
        passEnded();
    }
}

// Shows a finished pass. The order matters: the cells are filled while the items still match the
// pass, failures are asked about once the grid is painted again, and only then may a new selection
// change the rows.
void CMultiMonitorDlg::applyPass(drovane::MultiMonitorPassResult pass) {
    const int top = m_pGrid->topRow();
    m_pGrid->setRedraw(false);
    for (const drovane::StationColumn& column : pass.columns) {
        applyColumn(column);
    }
    m_pGrid->setRedraw(true);
    m_pGrid->setTopRow(top);
    for (const drovane::StationColumn& column : pass.columns) {
        reportFailure(column);
    }
    // The selection dialog only sets this flag. Reloading the items while a pass was running would
    // put its cells into the wrong rows.
    if (m_bRebuild != 0) {
        m_bRebuild = 0;
        m_pGrid->clear();
        for (int c = 1; c <= kStationColumns; ++c) {
            m_pGrid->setTextMatrix(0, c, plat::formatInt(c));
        }
        LoadItems();
    }
    ++m_nPasses;
    // Cleared before the timer can be armed, and before the waiters run in passEnded, so that both
    // find the window idle.
    m_bBusy = 0;
    // The next pass waits for the answers: it would only ask again.
    boxes_.whenAnswered([this, stopped = pass.stopped] {
        // After a stopped pass the timer stays unarmed and the refreshing ends, as nothing else in
        // this class starts another pass.
        if (!stopped) {
            m_nTimerID = IDT_MONITOR_REFRESH;
            refreshTimer_.start(m_nPeriod);
        }
    });
    passEnded();
}

void CMultiMonitorDlg::applyColumn(const drovane::StationColumn& column) {
    const std::string title = plat::formatInt(column.row);
    if (m_pGrid->textMatrix(0, column.row) != title) {
        m_pGrid->setTextMatrix(0, column.row, title);
    }
    // A text kept while the drive is not read is that drive's: a column naming another station lets
    // it go.
    int& valuesOf = m_nValuesOf.at(static_cast<std::size_t>(column.row));
    // Compared before the entry is updated below. If column 3 holds texts of station 5 and its row
    // now names station 7, cells without a new text are emptied; if it still names station 5 they
    // keep the old one.
    const bool sameDrive = valuesOf == column.station;
    if (column.read == drovane::StationRead::Read || column.cleared) {
        valuesOf = column.station;
    }
    // A drive not connected shows so: its column's texts are greyed.
    const platqt::ColorRef text = column.connected || column.cleared ? kConnectedText : kNotConnectedText;
    // Cell 0 belongs to grid row 1, below the heading. The row count is a second bound, so cells
    // beyond the rows shown are dropped.
    for (std::size_t r = 0; r < column.cells.size() && static_cast<int>(r) + 1 < m_nRowCount; ++r) {
        const int row = static_cast<int>(r) + 1;
        if (column.cells[r]) {
            m_pGrid->setTextMatrix(row, column.row, *column.cells[r]);
        } else if (!sameDrive) {
            m_pGrid->setTextMatrix(row, column.row, {});
        }
        m_pGrid->setCellForeColor(row, column.row, text);
    }
}

// Queues two boxes for a failed or short read: first what went wrong, then whether to retry. Other
// outcomes need no box.
void CMultiMonitorDlg::reportFailure(const drovane::StationColumn& column) {
    if (column.read != drovane::StationRead::Failed && column.read != drovane::StationRead::Short) {
        return;
    }
    std::vector<drovane::DriveQuestion> questions;
    if (column.read == drovane::StationRead::Failed) {
        questions.push_back({platqt::loadString(drovane::kIdsMultiBatchFailed), platqt::MB_OK, {}});
    } else {
        questions.push_back(
            {platqt::loadString(drovane::kIdsMonitorShortAnswer), platqt::MB_ICONEXCLAMATION, {}});
    }
    // Only Cancel does something: it resets the row's state and writes the connection file. Retry
    // needs no code, because the next pass follows once the boxes are answered.
    questions.push_back({platqt::loadString(drovane::kIdsDriveReadFailed),
                         platqt::MB_RETRYCANCEL | platqt::MB_ICONEXCLAMATION,
                         [this, row = column.row](int answer) {
                             if (answer == platqt::IDCANCEL) {
                                 m_ConnSet.resetnState(row);
                                 (void)drovane::writeConnectionFile(m_ConnSet, fileRows_, nullptr);
                             }
                         }});
    // Up to 32 drives are read: each box names the one it is about.
    boxes_.ask(m_ConnSet, column.row, std::move(questions));
}

// Returns at once while the pass may still be running; use whenIdle to learn when it has ended.
int CMultiMonitorDlg::StopRead() {
    passStop_.request_stop();
    return 0;
}

// When the window is idle, done runs inside this call, so the caller must be ready for that.
void CMultiMonitorDlg::whenIdle(std::function<void()> done) {
    if (m_bBusy == 0) {
        done();
        return;
    }
    idleWaiters_.push_back(std::move(done));
}

void CMultiMonitorDlg::passEnded() {
    // The list is emptied before the callbacks run: one that calls whenIdle again may add to it
    // without disturbing this loop.
    auto waiters = std::exchange(idleWaiters_, {});
    for (auto& done : waiters) {
        done();
    }
}

// Only one selection dialog is open at a time; a second click while it is open does nothing.
void CMultiMonitorDlg::OnSelectItems() {
    if (m_pSelect != nullptr) {
        return;
    }
    m_pSelect = new CMultiMonitorSelectDlg(this);
    m_pSelect->SetModelKind(m_nModelKind);
    m_pSelect->OnInitDialog();
    m_pSelect->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog deletes itself on closing, so the pointer has to be cleared here, whatever the
    // result.
    connect(m_pSelect, &QDialog::finished, this, [this](int result) {
        m_pSelect = nullptr;
        if (result == QDialog::Accepted) {
            m_bRebuild = 1;
            setFocus();
        }
    });
    m_pSelect->open();
}
