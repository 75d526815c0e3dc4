/*
 * Edits a copy of the connection table through a grid and writes the file only once OK has passed
 * its checks. RefreshGrid carries the table into the grid's cells and StoreGrid carries the cells
 * back, so the table must be stored before it is probed or saved. A probe works on a separate copy
 * shared with a worker thread, and that copy replaces the dialog's table only after a complete
 * run. The station selected at opening and the result of the first read are kept for the decisions
 * made when saving.
 */
#include "framework/connectsetdlg.h"

#include "framework/connectiondocs.h"
#include "framework/setinvinfdlg.h"
#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "messages/messages.h"
#include "messages/serialdevicemessage.h"
#include "platform/qt/controlid.h"
#include "platform/qt/dialogbuttons.h"
#include "platform/qt/grid.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"
#include "platform/qt/waitcursor.h"
#include "platform/text.h"
#include "platform/textfill.h"
#include "settings/filenames.h"
#include "ui/progress/progressdlg.h"

#include <atomic>
#include <memory>
#include <optional>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <stop_token>

namespace {

using namespace drovane;

constexpr int kRows = SRVPRD_CONNECTION_ROWS;
// Column 0 is hidden by a zero width, so the visible columns start at 1.
constexpr int kColRow = 1;
constexpr int kColState = 2;
constexpr int kColName = 3;
constexpr int kColStation = 4;
constexpr int kGridCols = 5;
// These values of nState are also offsets from kIdsEntryState, as stateText uses them; offset 0 is
// the text of an enabled row without a probe result.
constexpr int kStationPresent = 2;
constexpr int kStationAbsent = 1;

QPushButton* button(QWidget* parent, std::uint16_t id) {
    auto* b = new QPushButton(platqt::dialogText(kIddConnectionList, id), parent);
    platqt::setControlId(b, id);
    // Otherwise a focused button of this row would become the dialog's default and take the Enter
    // key from OK.
    b->setAutoDefault(false);
    return b;
}

std::string stateText(int state) {
    return platqt::loadString(kIdsEntryState + static_cast<std::uint32_t>(state));
}

int message(std::uint32_t id, unsigned style = platqt::MB_OK) {
    return ShowMessageStyled(platqt::loadString(id), style);
}

// The probe's job, shared by the worker and the dialog's callback: the worker's own copy of the table.
struct ProbeJob {
    CConnectedSetData table;
    std::optional<drovane::SerialDeviceFault> fault; // written before done
    std::atomic<int> done = 0;                       // percent; -1 failed
    bool cancelled = false;                          // the user's Cancel; the dialog's thread only
};

} // namespace

CConnectSetDlg::CConnectSetDlg(QWidget* parent) : QDialog(parent), m_Grid(new platqt::Grid(this)) {
    setWindowTitle(platqt::dialogText(kIddConnectionList, 0));
    platqt::setControlId(m_Grid, kIdcConnectionGrid);
    connect(m_Grid, &platqt::Grid::dblClick, this, [this] { EditRow(); });

    auto* edit = button(this, kIdcConnectionEdit);
    auto* remove = button(this, kIdcConnectionDelete);
    auto* probe = button(this, kIdcConnectionReadState);
    connect(edit, &QPushButton::clicked, this, [this] { EditRow(); });
    connect(remove, &QPushButton::clicked, this, [this] { OnDeleteRow(); });
    connect(probe, &QPushButton::clicked, this, [this] { OnReadState(); });

    auto* buttons = platqt::okCancelButtons(this, kIddConnectionList);

    auto* rowButtons = new QHBoxLayout;
    rowButtons->addWidget(edit);
    rowButtons->addWidget(remove);
    rowButtons->addWidget(probe);
    rowButtons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_Grid, 1);
    layout->addLayout(rowButtons);
    layout->addWidget(buttons);
    resize(520, 460);
}

CConnectSetDlg::~CConnectSetDlg() = default;

bool CConnectSetDlg::OnInitDialog() {
    // Set on entry, so that exec does not initialise a second time when the caller has already
    // done so.
    initialised_ = true;
    if (isDocumentOpen({docext::kTrace, docext::kHim}) &&
        message(kIdsConnectionTraceOpen, platqt::MB_YESNO) != platqt::IDYES) {
        return false;
    }
    int fill = kFillAll;
    // Kept beyond this method: saveTable offers to replace the file only if this read ended
    // part-way.
    readResult_ = m_ConnSet.readData(nullptr);
    if (readResult_ != 0) {
        message(kIdsConnectionReadFailed);
    } else if (m_ConnSet.IsReadingFirstTime() != 0) {
        switch (probeDrives()) {
        case Probe::Ended:
            // With both flags the state column is written twice, and the probe's result overrides
            // the plain text from kFillAll.
            fill = kFillAll | kFillState;
            break;
        case Probe::Failed:
            message(kIdsConnectionReadFailed);
            break;
        case Probe::Cancelled:
            break; // the user's own choice needs no box
        }
    }
    // Taken after the probe, which may have replaced the table; accept compares against it to see
    // whether the selected drive changes.
    m_nOldStation = m_ConnSet.getConnectionKNo();
    m_Grid->setRedraw(false);
    m_Grid->setCols(kGridCols);
    m_Grid->setAllowUserResizing(true);
    m_Grid->setFormatString(platqt::loadString(kIdsConnectionGridFormat));
    m_Grid->setColWidth(0, 0);
    RefreshGrid(fill);
    m_Grid->setRedraw(true);
    return true;
}

int CConnectSetDlg::exec() {
    if (!initialised_ && !OnInitDialog()) {
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

// kFillAll rewrites every column from the table, while kFillState alone touches just the state
// column and leaves names and stations as they stand in the grid.
void CConnectSetDlg::RefreshGrid(int flags) {
    // The extra row is the heading at 0, which lets grid rows and table rows share the numbers
    // from 1.
    m_Grid->setRows(kRows + 1);
    int firstWithStation = 0;
    for (int r = 1; r <= kRows; ++r) {
        stConnectedSet row{};
        if (m_ConnSet.getInformation(r, &row) != 0) {
            continue;
        }
        const bool hasStation = row.nStation >= 1;
        if (hasStation && firstWithStation == 0) {
            firstWithStation = r;
        }
        if ((flags & kFillAll) != 0) {
            m_Grid->setTextMatrix(r, kColRow, plat::formatInt(r));
            m_Grid->setTextMatrix(r, kColName, plat::bufferText(row.szName));
            m_Grid->setTextMatrix(r, kColStation, hasStation ? plat::formatInt(row.nStation) : std::string());
            m_Grid->setTextMatrix(r, kColState,
                                  hasStation && row.nEnable != 0 ? stateText(0) : std::string());
        }
        if ((flags & kFillState) != 0) {
            // Any state other than 2 shows as absent here, including a 0 that no probe has set.
            const bool present = row.nState == kStationPresent;
            m_Grid->setTextMatrix(r, kColState,
                                  row.nEnable == 0 ? std::string()
                                                   : stateText(present ? kStationPresent : kStationAbsent));
        }
    }
    // The current row goes to the first one with a station: if rows 1 and 2 are empty and 3 has
    // one, to 3. An empty table gives row 1.
    m_Grid->setRow(firstWithStation != 0 ? firstWithStation : 1);
    m_Grid->setCol(kColRow);
}

// Rows go into the table one by one, and a duplicate or refused row ends the loop with the earlier
// rows already stored. Mode 1 passes over refused rows without a message; other modes stop at
// them.
int CConnectSetDlg::StoreGrid(int mode) {
    const std::string present = stateText(kStationPresent);
    const std::string absent = stateText(kStationAbsent);
    bool used[256] = {};
    for (int r = 1; r <= kRows; ++r) {
        const std::string stationText = m_Grid->textMatrix(r, kColStation);
        if (stationText.empty()) {
            continue; // keeps what the table has
        }
        stConnectedSet row{};
        stConnectedSet old{};
        (void)m_ConnSet.getInformation(r, &old);
        row.nStation = plat::parseLeadingInt(stationText);
        row.nStation2 = old.nStation2;
        row.nFlag = old.nFlag;
        // A row keeps its enabled flag; only a new one (without station before) starts enabled.
        row.nEnable = old.nStation >= 1 ? old.nEnable : 1;
        const std::string name = m_Grid->textMatrix(r, kColName);
        plat::copyBounded(row.szName, name);
        const std::string state = m_Grid->textMatrix(r, kColState);
        // The state is recovered by comparing the cell with the loaded texts, so the cell must
        // hold exactly what stateText returned; anything else, an empty cell included, becomes 0.
        row.nState = state == present ? kStationPresent : state == absent ? kStationAbsent : 0;
        // The range check also guards the index into the 256 flags. If rows 2 and 5 both hold
        // station 7, row 5 is the one reported.
        if (row.nStation >= 1 && row.nStation <= 255) {
            if (used[row.nStation]) {
                message(kIdsConnectionDuplicate);
                return kStoreDuplicate;
            }
            used[row.nStation] = true;
        }
        // The simulated drive's row as read is kept: the table takes no such row from outside.
        if (row.nStation == SRVPRD_STATION_SIMULATOR && old.nStation == SRVPRD_STATION_SIMULATOR &&
            plat::bufferText(old.szName) == name) {
            continue;
        }
        if (m_ConnSet.setConntectionInf(r, &row, 0) != 0 && mode != 1) {
            message(kIdsConnectionRowRefused);
            return kStoreRefused;
        }
    }
    return 0;
}

void CConnectSetDlg::EditRow() {
    if (isDocumentOpen(kConnectionDocumentTypes)) {
        message(kIdsCloseDocumentsFirst);
        return;
    }
    const int r = m_Grid->row();
    if (r < 1 || r > kRows) {
        return;
    }
    const std::string name = m_Grid->textMatrix(r, kColName);
    int station = plat::parseLeadingInt(m_Grid->textMatrix(r, kColStation));
    // A row without a usable station starts the edit at 1, the lowest value accepted below.
    if (station == 0) {
        station = 1;
    }
    CSetInvInfDlg dialog(this);
    dialog.SetData(r, name, station);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    std::string newName;
    int newStation = 0;
    dialog.GetData(newName, newStation);
    if (newStation < 1 || newStation > 255) {
        return;
    }
    m_Grid->setTextMatrix(r, kColName, newName);
    m_Grid->setTextMatrix(r, kColStation, plat::formatInt(newStation));
    // An earlier probe result belonged to the former entry, so the state returns to the unprobed
    // text, which StoreGrid reads back as 0.
    m_Grid->setTextMatrix(r, kColState, stateText(0));
    (void)StoreGrid(0);
}

void CConnectSetDlg::OnDeleteRow() {
    const int r = m_Grid->row();
    if (r < 1 || r > kRows) {
        return;
    }
    const std::string text =
        plat::fillPlaceholders(platqt::loadString(kIdsConnectionDeleteRow), "%d", {plat::formatInt(r)});
    if (ShowMessageStyled(text, platqt::MB_OKCANCEL) != platqt::IDOK) {
        return;
    }
    stConnectedSet cleared{};
    // Station -1 marks a cleared row. It is set in the table directly, because StoreGrid skips
    // rows whose station cell is empty and would keep the old entry.
    cleared.nStation = -1;
    (void)m_ConnSet.setConntectionInf(r, &cleared, 0);
    RefreshGrid(kFillAll);
}

void CConnectSetDlg::OnReadState() {
    // The probe reads the table and not the grid, so the cells are stored first; a duplicate or
    // refused row prevents the probe.
    if (StoreGrid(2) == 0 && probeDrives() == Probe::Ended) {
        RefreshGrid(kFillState);
    }
}

CConnectSetDlg::Probe CConnectSetDlg::probeDrives() {
    // Shared ownership keeps the job alive for as long as either callback still holds it.
    auto job = std::make_shared<ProbeJob>();
    job->table = m_ConnSet;
    CUieProgressDlg progress(this);
    progress.m_nCloseDelay = 0;
    progress.m_nPollPeriod = 100;
    progress.m_pfnThreadProc = [job](std::stop_token stop) {
        // A Cancel that came before the probe began stops it too.
        const std::stop_callback cancel(stop, [&job] { job->table.Cancellation(); });
        const bool ended = !stop.stop_requested() && job->table.readStateFromAmp() == 0;
        if (ended) {
            job->fault = drovane::serialDeviceFault(job->table);
        }
        // Stored last, after the table and the fault are complete, so the dialog may read both
        // once it sees 100. The stop and cancel flags are tested again because a Cancel can arrive
        // while the drives are being read.
        job->done = ended && !stop.stop_requested() && job->table.m_nCancel == 0 ? 100 : -1;
    };
    progress.m_pfnProgress = [job](int kind) {
        if (kind == kProgressCancel) {
            job->cancelled = true;
            job->table.Cancellation();
            return 0;
        }
        // Polled by the progress dialog: 0 while the worker runs, then 100 or -1.
        return job->done.load();
    };
    progress.exec();
    // Success is tested before the Cancel flag, so a Cancel that comes after the worker has stored
    // 100 does not discard the result.
    if (job->done != 100) {
        return job->cancelled ? Probe::Cancelled : Probe::Failed;
    }
    // Reached only after a complete probe; a failed or cancelled one leaves the dialog's table as
    // it was.
    m_ConnSet = job->table;
    tellSerialDeviceFault(job->fault);
    return Probe::Ended;
}

bool CConnectSetDlg::saveTable() {
    if (m_ConnSet.writeData(nullptr) == 0) {
        return true;
    }
    // Only a file read in part blocks the write; any other failure is the folder's or the disk's.
    if (readResult_ != kReadInPart) {
        message(kIdsConnectionSaveFailed);
        return false;
    }
    if (ShowMessageStyled(platqt::loadString(kIdsConnectionReplaceFile), platqt::MB_YESNO) != platqt::IDYES) {
        return false;
    }
    // A fresh table of the rows shown; a row set once is a row the file gets.
    CConnectedSetData fresh;
    // Each row is first set as cleared, so that it counts as set, then overwritten with the row
    // shown. Rows count from 1 and the array from 0, so row 32 is m_Row[31].
    for (int r = 1; r <= kRows; ++r) {
        stConnectedSet cleared{};
        cleared.nStation = -1;
        (void)fresh.setConntectionInf(r, &cleared, 0);
        (void)m_ConnSet.getInformation(r, &fresh.m_Row[r - 1]);
    }
    (void)fresh.setConnectionNo(m_ConnSet.getConnectionNo());
    if (fresh.writeData(nullptr) != 0) {
        message(kIdsConnectionSaveFailed);
        return false;
    }
    // The file is whole again, so a later failure to write is reported as a plain save error
    // without the question about replacing it.
    readResult_ = 0;
    return true;
}

void CConnectSetDlg::accept() {
    const platqt::WaitCursor wait;
    if (isDocumentOpen(kConnectionDocumentTypes)) {
        message(kIdsCloseDocumentsFirst);
        return;
    }
    if (StoreGrid(0) != 0) {
        return;
    }
    // Read after StoreGrid, since an edit or a deletion can change which station the selected row
    // has.
    const int k = m_ConnSet.getConnectionKNo();
    if (k != m_nOldStation) {
        if (isDocumentOpen({docext::kTrace, docext::kHim})) {
            message(kIdsConnectionChangeTrace);
            return;
        }
        // The question concerns the drive being left, hence the station from the opening.
        // Returning here keeps the dialog open and the file unwritten.
        if (m_ConnSet.IsProcessing(m_nOldStation) != 0) {
            message(kIdsDriveBusy);
            return;
        }
    }
    // A failed save or a refused replacement also leaves the dialog open with the edits still in
    // it.
    if (!saveTable()) {
        return;
    }
    QDialog::accept();
}
