/*
 * Runs the trial run window: it shows one drive and sends every drive access to a worker as a
 * posted job, whose answer then updates the controls. Start builds the controls and probes the
 * rows; the model is loaded after the probe, and only then does the refresh timer start. A change
 * of drive first stops the old drive with the settings still loaded for it, and beginClose stops
 * the drive before it reports done. station_, modelKind_, m_nConnectionNo and m_nComboSel describe
 * the drive shown and must change together. Jobs take copies of the station and kind they need, so
 * a later change does not redirect a job already queued.
 */
#include "monitor/trial/trialrundlg.h"

#include "ids/stringids.h"
#include "kestrom/connectedset.h"
#include "kestrom/convert.h"
#include "messages/messages.h"
#include "monitor/rowprobe.h"
#include "platform/qt/controlid.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"
#include "platform/qt/updown.h"
#include "platform/qt/workerregistry.h"
#include "settings/settings.h"
#include "settings/settingskeys.h"
#include "ui/controls/colorstatic.h"
#include "ui/controls/connectioncombo.h"
#include "ui/controls/connectionlist.h"
#include "ui/controls/togglebutton.h"
#include "ui/sheets/sheetenvironment.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <utility>

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 430;
constexpr int kRunStatePoints = 14;

// Returns the widget it was given, so that creating it and giving it its id fit in one expression.
template <class T>
T* control(T* widget, int id) {
    platqt::setControlId(widget, id);
    return widget;
}

} // namespace

CTrialRunDlg::CTrialRunDlg() : boxes_(*this, platqt::dialogText(IDD, 0).toStdString()) {
    // The timer fires once for each start, so ticks cannot pile up behind a slow read.
    refreshTimer_.setSingleShot(true);
    connect(&refreshTimer_, &QTimer::timeout, this, &CTrialRunDlg::OnTimer);
}

CTrialRunDlg::~CTrialRunDlg() {
    refreshTimer_.stop();
    // A read cycle in progress ends at its next block boundary instead of reading the whole list.
    if (m_pData) {
        m_pData->RequestClose();
    }
    // A job still on the link ends on its own; nobody waits for it.
    platqt::giveUpWorker(std::move(m_pWorker));
}

int CTrialRunDlg::Start(QWidget* view) {
    // setParent hides the widget, and Qt::Widget makes it a plain child of the view instead of a
    // window of its own. It stays invisible until show() below.
    setParent(view);
    setWindowFlags(Qt::Widget);
    setWindowTitle(platqt::dialogText(CTrialRunDlg::IDD, 0));
    m_pData = std::make_shared<drovane::CTrialRunData>();
    // Set before any job is posted, while no other thread uses the object.
    m_pData->SetConnectTarget(drovane::sheetConnectTarget());
    // This copy is what the window works with until the first loadModel answers.
    settings_ = m_pData->settings();
    m_pWorker = std::make_unique<platqt::Worker>(this);
    if (!m_pWorker) {
        return -1;
    }
    // The order matters: createControls already checks a radio button, and as nothing is connected
    // yet, that does not reach enableCommands.
    createControls();
    layoutControls();
    connectControls();
    (void)drovane::readConnectionFile(m_ConnSet, drovane::sheetConnectTarget());
    // Must be taken before FillConnectionCombo, which hands these rows to the reread of the file.
    // Later writes of the file use them too.
    fileRows_ = drovane::rowsAsRead(m_ConnSet);
    // Set before the field, because setText raises textChanged and so runs OnFrequencyChange. The
    // spin range below is provisional; applySettings sets the one that fits the model.
    lastFrequencySent_ = "0.00";
    frequency_->setText(QString::fromStdString(lastFrequencySent_));
    spin_->setRange(0, 500);
    FillConnectionCombo(-1);
    enableCommands();
    show();
    // Asked after show(), so that the message appears over a visible window. fileUnreadable_ was
    // set by FillConnectionCombo.
    if (fileUnreadable_) {
        drovane::ShowConnectionFileUnreadable();
    }
    probeRows();
    return 0;
}

void CTrialRunDlg::createControls() {
    resize(kWidth, kHeight);
    forward_ = control(new ToggleButton(platqt::dialogText(CTrialRunDlg::IDD, kIdForward), this), kIdForward);
    reverse_ = control(new ToggleButton(platqt::dialogText(CTrialRunDlg::IDD, kIdReverse), this), kIdReverse);
    stop_ = control(new ToggleButton(platqt::dialogText(CTrialRunDlg::IDD, kIdStop), this), kIdStop);
    reset_ = control(new ToggleButton(platqt::dialogText(CTrialRunDlg::IDD, kIdReset), this), kIdReset);
    setFrequency_ = control(new ToggleButton(platqt::dialogText(CTrialRunDlg::IDD, kIdSetFrequency), this),
                            kIdSetFrequency);
    setSource_ =
        control(new ToggleButton(platqt::dialogText(CTrialRunDlg::IDD, kIdSetSource), this), kIdSetSource);
    runState_ = control(new CColorStatic(this), kIdRunState);
    QFont big = runState_->font();
    big.setPointSize(kRunStatePoints);
    big.setBold(true);
    runState_->setFont(big);
    runState_->setAlignment(Qt::AlignCenter);
    runState_->setFrameShape(QFrame::Panel);
    runState_->setFrameShadow(QFrame::Sunken);
    // Four arrays are filled with one index, so headings, radio buttons and item boxes need at
    // least as many entries as there are value fields.
    for (std::size_t i = 0; i < monitorValues_.size(); ++i) {
        monitorValues_[i] = control(new CColorStatic(this), kIdMonitorValues[i]);
        monitorValues_[i]->setFrameShape(QFrame::Panel);
        monitorValues_[i]->setFrameShadow(QFrame::Sunken);
        monitorValues_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        monitorItems_[i] = control(new QComboBox(this), kIdMonitorItems[i]);
        headings_[i] =
            control(new QLabel(platqt::dialogText(CTrialRunDlg::IDD, kIdHeadings[i]), this), kIdHeadings[i]);
        QFont bold = headings_[i]->font();
        bold.setBold(true);
        headings_[i]->setFont(bold);
        sources_[i] = control(new QRadioButton(this), kIdSources[i]);
    }
    stationCombo_ = control(new QComboBox(this), kIdStation);
    drovane::refillOnFocusEntry(*stationCombo_, [this] { OnStationFocus(); });
    const std::uint32_t labelId = drovane::sheetConnectTarget() == drovane::kSingleRowTarget
                                      ? drovane::kIdsSingleConnectionLabel
                                      : drovane::kIdsConnectionLabel;
    stationLabel_ = control(new QLabel(platqt::stringText(labelId), this), kIdStationLabel);
    frequency_ = control(new QLineEdit(this), kIdFrequency);
    frequency_->setAlignment(Qt::AlignRight);
    spin_ = control(new platqt::UpDown(this), kIdSpin);
    spin_->setBuddy(frequency_);
    slider_ = control(new QSlider(Qt::Horizontal, this), kIdSlider);
    unit_ = control(new QLabel(QStringLiteral("Hz"), this), kIdUnit);
    status_ = control(new QLabel(this), kIdStatus);
    reload_ = control(new QPushButton(platqt::dialogText(CTrialRunDlg::IDD, kIdReload), this), kIdReload);
    close_ = control(new QPushButton(platqt::dialogText(CTrialRunDlg::IDD, kIdClose), this), kIdClose);
    // One source is chosen from the start, so the radio buttons are never all off.
    sources_[0]->setChecked(true);
    OnRadioCaptions();
}

void CTrialRunDlg::layoutControls() {
    constexpr int kEdge = 10;
    constexpr int kRow = 24;
    stationLabel_->setGeometry(kEdge, 12, 70, 20);
    stationCombo_->setGeometry(85, 10, 200, kRow);
    status_->setGeometry(300, 12, kWidth - 300 - kEdge, 20);

    headings_[0]->setGeometry(kEdge, 48, 300, 18);
    // The buttons start at 10, 98, 186 and 274, which leaves x at 362. The run state then starts
    // at 368 and is 162 wide, ending at 530, one edge short of the window width.
    int x = kEdge;
    for (ToggleButton* button : {forward_, reverse_, stop_, reset_}) {
        button->setGeometry(x, 70, 80, 40);
        x += 88;
    }
    runState_->setGeometry(x + 6, 70, kWidth - x - 6 - kEdge, 40);

    headings_[1]->setGeometry(kEdge, 124, 300, 18);
    frequency_->setGeometry(kEdge, 146, 90, kRow);
    spin_->setGeometry(kEdge + 90, 146, 18, kRow);
    unit_->setGeometry(kEdge + 114, 148, 30, 20);
    slider_->setGeometry(155, 146, 250, kRow);
    setFrequency_->setGeometry(kWidth - kEdge - 100, 144, 100, 28);

    headings_[2]->setGeometry(kEdge, 186, 300, 18);
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        sources_[i]->setGeometry(kEdge + 10, 208 + static_cast<int>(i) * 22, 380, 20);
    }
    setSource_->setGeometry(kWidth - kEdge - 100, 206, 100, 28);

    headings_[3]->setGeometry(kEdge, 304, 300, 18);
    // Two edges and three gaps of 8 leave 496 of 540, so each field is 124 wide. They start at 10,
    // 142, 274 and 406, and the last ends at 530.
    const int field = (kWidth - 2 * kEdge - 3 * 8) / 4;
    for (std::size_t i = 0; i < monitorItems_.size(); ++i) {
        const int left = kEdge + static_cast<int>(i) * (field + 8);
        monitorItems_[i]->setGeometry(left, 326, field, kRow);
        monitorValues_[i]->setGeometry(left, 354, field, kRow);
    }
    reload_->setGeometry(kWidth - kEdge - 2 * 110, kHeight - kEdge - 26, 100, 26);
    close_->setGeometry(kWidth - kEdge - 100, kHeight - kEdge - 26, 100, 26);
}

void CTrialRunDlg::connectControls() {
    connect(forward_, &ToggleButton::change, this, &CTrialRunDlg::OnForwardChange);
    connect(reverse_, &ToggleButton::change, this, &CTrialRunDlg::OnReverseChange);
    connect(stop_, &ToggleButton::change, this, &CTrialRunDlg::OnStopChange);
    connect(reset_, &ToggleButton::change, this, &CTrialRunDlg::OnResetChange);
    connect(setFrequency_, &ToggleButton::change, this, &CTrialRunDlg::OnFrequencySet);
    connect(setSource_, &ToggleButton::change, this, &CTrialRunDlg::OnCommandSource);
    connect(frequency_, &QLineEdit::textChanged, this, &CTrialRunDlg::OnFrequencyChange);
    spin_->setDeltaHandler([this](int /*pos*/, int delta) { return OnSpinDelta(delta); });
    connect(slider_, &QSlider::sliderReleased, this, &CTrialRunDlg::OnSliderReleased);
    // activated comes only from a choice by the user, not from setCurrentIndex. The handler can
    // therefore put the old entry back without calling itself.
    connect(stationCombo_, &QComboBox::activated, this, &CTrialRunDlg::OnStationSelChange);
    connect(reload_, &QPushButton::clicked, this, &CTrialRunDlg::OnReload);
    connect(close_, &QPushButton::clicked, this, &CTrialRunDlg::OnClose);
    for (QRadioButton* radio : sources_) {
        // toggled comes from the button switched off as well as the one switched on, so
        // enableCommands runs twice for one change of source.
        connect(radio, &QRadioButton::toggled, this, [this] { enableCommands(); });
    }
}

// Rereads the connection file, refills the list and takes over the resulting choice. The row may
// differ from previousRow afterwards, so a caller that shows a drive must compare the two.
void CTrialRunDlg::FillConnectionCombo(int previousRow) {
    const int target = drovane::sheetConnectTarget();
    const drovane::ConnectionReread reread = drovane::rereadConnectionFile(m_ConnSet, fileRows_, target);
    const drovane::ConnectionChoice choice = drovane::fillConnectionCombo(
        *stationCombo_, m_ConnSet, drovane::connectionFileFor(target).rows, previousRow);
    // The index is the place in the list and the row is the number in the connection file. They
    // are kept apart because the list can be refilled while the row stays the same.
    m_nComboSel = choice.index;
    m_nConnectionNo = choice.row;
    (void)m_ConnSet.setConnectionNo(m_nConnectionNo);
    // A failed reread counts only when the list is empty; entries that are still there remain
    // usable.
    fileUnreadable_ = reread.result != 0 && stationCombo_->count() == 0;
    if (!reread.unconfirmed.empty()) {
        probeRowsAgain(reread.unconfirmed);
    }
}

void CTrialRunDlg::probeRowsAgain(const std::vector<int>& rows) {
    (void)post([probes = drovane::rowProbesOf(m_ConnSet, rows)](
                   drovane::CTrialRunData&) { return drovane::probeRowsAgain(probes); },
               [this](const std::vector<drovane::RowProbe>& answers) {
                   // The worker was given only the probes copied from m_ConnSet, and the set
                   // itself is changed here, in the answer. The file is written only when
                   // takeRowProbes returns true.
                   if (drovane::takeRowProbes(m_ConnSet, answers)) {
                       (void)drovane::writeConnectionFile(m_ConnSet, fileRows_,
                                                          drovane::sheetConnectTarget());
                   }
               });
}

// Refreshes the list and then compares the drive shown with what the file now says. A different
// row or station is a change of drive, a different kind alone needs a new model load, and
// otherwise nothing more happens.
void CTrialRunDlg::OnStationFocus() {
    if (closing_) {
        return;
    }
    if (!opened_) {
        // The probe takes the drive chosen when it has ended.
        FillConnectionCombo(m_nConnectionNo);
        return;
    }
    // Both are kept before the refill, which overwrites m_nConnectionNo and may change the rows.
    const int shownRow = m_nConnectionNo;
    const int shownKind = modelKind_;
    FillConnectionCombo(m_nConnectionNo);
    const int row = m_nConnectionNo;
    // The station is compared as well, since the same row number may now stand for another drive.
    if (row != shownRow || rowStation(row) != station_) {
        // The file no longer lists the drive shown as it was: it is left as a drive change leaves it.
        changeDrive(row, m_nComboSel);
        return;
    }
    if (rowModelKind(row) != shownKind) {
        // Another window changed the row in the file: its kind is 3 until a probe finds it again.
        modelKind_ = rowModelKind(row);
        loadModel();
    }
}

int CTrialRunDlg::rowStation(int row) {
    return drovane::stationOfRow(m_ConnSet, row);
}

int CTrialRunDlg::rowState(int row) {
    stConnectedSet info{};
    return m_ConnSet.getInformation(row, &info) == 0 ? info.nState : 0;
}

// Rows count from 1, so row 1 is kinds[0]. The simulator and a row outside the table get kind 3.
int CTrialRunDlg::rowModelKind(int row) {
    if (rowStation(row) == SRVPRD_STATION_SIMULATOR) {
        return 3;
    }
    std::array<short, SRVPRD_CONNECTION_ROWS> kinds{};
    m_ConnSet.getInvType(kinds.data());
    return row >= 1 && row <= SRVPRD_CONNECTION_ROWS ? kinds[static_cast<std::size_t>(row - 1)] : 3;
}

// Starts the opening chain: the probe of the rows, the model load, and an empty job whose answer
// starts the timer.
void CTrialRunDlg::probeRows() {
    (void)tracked([this](auto landed) {
        return drovane::probeConnectionRows(*m_pWorker, m_ConnSet, {}, [this, landed] {
            landed();
            // Read only when the probe has ended, because the choice may have moved meanwhile and
            // the probe may have found another kind.
            station_ = rowStation(m_nConnectionNo);
            modelKind_ = rowModelKind(m_nConnectionNo);
            loadModel();
            // The first tick comes once the model is loaded; the worker takes jobs in order.
            (void)post([](drovane::CTrialRunData&) { return 0; },
                       [this](int) {
                           // From here on, entering the list can lead to a change of drive; before
                           // this, it only refills.
                           opened_ = true;
                           m_nTimerID = IDT_TRIAL_REFRESH;
                           refreshTimer_.start(kFirstTickMs);
                       });
        });
    });
}

// Points the drive object at the current station and kind, loads the settings and passes a copy to
// applySettings. All of it is one job, so no read cycle can run between the new station and its
// settings.
void CTrialRunDlg::loadModel(std::function<void(drovane::CTrialRunData&)> before) {
    struct Loaded {
        drovane::TrialRunSettings settings;
        std::uint16_t lastOperation = 0;
    };
    // Cleared at once and not in the answer, so that the window does not count the old drive's
    // read as the new one's.
    firstReadDone_ = false;
    (void)post(
        [before = std::move(before), station = station_, kind = modelKind_](drovane::CTrialRunData& drive) {
            // Must run before the lines below: it writes with the codes of the old model, which
            // ResetData clears.
            if (before) {
                before(drive);
            }
            drive.SetStation(station);
            // The kind is set before ResetData and LoadSettings because both work by it. The
            // operation word is read last, as its code comes from the settings.
            drive.SetModelKind(kind);
            drive.ResetData();
            drive.LoadSettings();
            (void)drive.ReadOperationWord();
            return Loaded{drive.settings(), drive.lastOperationWord()};
        },
        [this](const Loaded& loaded) { applySettings(loaded.settings, loaded.lastOperation); });
}

void CTrialRunDlg::applySettings(const drovane::TrialRunSettings& settings, std::uint16_t lastOperation) {
    settings_ = settings;
    const bool perUnit = settings_.perUnit();
    unit_->setText(perUnit ? QStringLiteral("pu") : QStringLiteral("Hz"));
    // Changed together with the unit, so that the text has the form of the new scale: no decimals
    // per unit, two in Hz.
    lastFrequencySent_ = perUnit ? "0" : "0.00";
    frequency_->setText(QString::fromStdString(lastFrequencySent_));
    spin_->setRange(0, perUnit ? 20000 : 6554);
    for (std::size_t i = 0; i < monitorItems_.size(); ++i) {
        // Clearing and refilling the box would otherwise raise its selection signals while the
        // list is incomplete.
        const QSignalBlocker quiet(monitorItems_[i]);
        monitorItems_[i]->clear();
        for (const drovane::TrialMonitorItem& item : settings_.items) {
            monitorItems_[i]->addItem(QString::fromStdString(item.name));
        }
        selections_[i] = drovane::ReadModelIniInt(drovane::inikey::kTrialRun,
                                                  "Monitor_Index" + std::to_string(i + 1), modelKind_, 0);
        monitorItems_[i]->setCurrentIndex(
            std::clamp(selections_[i], 0, drovane::TrialRunSettings::kItems - 1));
        // The stored index may lie outside the list, such as 40 for 16 items. Reading it back from
        // the box keeps the one really shown, here 15.
        selections_[i] = monitorItems_[i]->currentIndex();
    }
    opeWord_ = lastOperation;
    // Without the blockers, setValue would run OnForwardChange and OnReverseChange as if the
    // buttons had been pressed.
    const QSignalBlocker quietForward(forward_);
    const QSignalBlocker quietReverse(reverse_);
    // Any bit of the mask in the operation word switches the button on; unlike the status tests,
    // andValue plays no part.
    forward_->setValue((lastOperation & settings_.test(drovane::StatusTest::Fwd).mask) != 0);
    reverse_->setValue((lastOperation & settings_.test(drovane::StatusTest::Rev).mask) != 0);
    forward_->setLocked(forward_->value());
    reverse_->setLocked(reverse_->value());
    freqEnabled_ = false;
    enableCommands();
}

// Asks on the worker whether the drive being left is busy before the change goes ahead. Until the
// answer, m_nComboSel and station_ still describe the old drive.
void CTrialRunDlg::OnStationSelChange(int index) {
    const auto row = drovane::rowOfEntry(stationCombo_->itemText(index).toStdString());
    stConnectedSet info{};
    // activated also comes when the entry already shown is chosen again, so the same index is
    // ignored.
    if (!row || m_ConnSet.getInformation(*row, &info) != 0 || index == m_nComboSel) {
        return;
    }
    firstReadDone_ = false;
    const int shownStation = station_;
    (void)post(
        [shownStation](drovane::CTrialRunData&) {
            return CConnectedSetData().IsProcessing(shownStation) != 0;
        },
        [this, row = *row](bool busy) {
            // The list may have been refilled while the job waited, so the entry is looked up
            // again by its row. A negative result means that the row is gone.
            const int now = stationCombo_->findData(row);
            if (busy || now < 0) {
                if (busy) {
                    (void)platqt::frameworkMessageBox(
                        boxes_.named(m_ConnSet, m_nConnectionNo, platqt::loadString(drovane::kIdsDriveBusy)),
                        platqt::MB_OK);
                }
                // Puts the old entry back. The message above appears only for a busy drive, not
                // for a row that has gone.
                stationCombo_->setCurrentIndex(m_nComboSel);
                return;
            }
            changeDrive(row, now);
        });
}

void CTrialRunDlg::changeDrive(int row, int index) {
    // The old drive is made safe first: stopped, frequency 0, its own source again.
    const int oldStation = station_;
    // The old station has been kept by now; from here on, the members describe the new drive.
    stationCombo_->setCurrentIndex(index);
    (void)m_ConnSet.setConnectionNo(row);
    m_nComboSel = index;
    m_nConnectionNo = row;
    station_ = rowStation(row);
    modelKind_ = rowModelKind(row);
    // The positions in the old readout belong to the old model's list, and OnReload would
    // otherwise take its values from them.
    readout_ = {};
    readFailed_ = false;
    firstReadDone_ = false;
    showNotLive();
    // Until the new drive is read, nothing of the one before is shown as its own: not that it answered,
    // not its command source, not the run commands its source allowed.
    runEnabled_ = false;
    freqEnabled_ = false;
    // Set before colourRadios, so that no source is marked as reported by the drive.
    reportedSource_ = -1;
    colourRadios();
    const int state = rowState(row);
    setStatusText(state == SRVPRD_ROW_PRESENT  ? 0
                  : state == SRVPRD_ROW_ABSENT ? drovane::kIdsMonitorNoAnswer
                                               : drovane::kIdsMonitorNotProbed);
    // Results are ignored on purpose, so that a failed write does not hold back the ones after it.
    // The run command goes first, and the source last, after the frequency has been sent.
    const auto makeSafe = [oldStation](drovane::CTrialRunData& drive) {
        if (oldStation == 0) {
            return;
        }
        drive.SetStation(oldStation);
        (void)drive.WriteOperationWord(0);
        (void)drive.WriteFrequency(0);
        (void)drive.WriteCommandSource(0);
    };
    // Stopping the old drive and loading the new model go into one job, with nothing between them.
    if (station_ != 0) {
        loadModel(makeSafe);
        return;
    }
    (void)post(
        [makeSafe](drovane::CTrialRunData& drive) {
            makeSafe(drive);
            return 0;
        },
        [](int) {});
    // Without a station no model is loaded and applySettings does not run, so the word and the
    // buttons are reset here.
    opeWord_ = 0;
    showAcceptedOperation();
    enableCommands();
}

// Takes the buttons and the frequency from the last read cycle, then loads the model again. A
// drive whose row is not marked present must first answer a test read.
void CTrialRunDlg::OnReload() {
    const QSignalBlocker quietForward(forward_);
    const QSignalBlocker quietReverse(reverse_);
    // With no completed list or no configured code there is no value, and the buttons stay as they
    // are.
    if (const auto word = readout_.value(readout_.operationPos)) {
        forward_->setValue((*word & settings_.test(drovane::StatusTest::Fwd).mask) != 0);
        reverse_->setValue((*word & settings_.test(drovane::StatusTest::Rev).mask) != 0);
    }
    if (const auto word = readout_.value(readout_.freqPos)) {
        double value = 0.0;
        (void)srvPrd_wZokusei_XRd(settings_.freqFormat, *word, &value, 0.0, nullptr, nullptr, nullptr,
                                  nullptr, 0.0, 0, 0.0, 0);
        // The text follows the scale: 10000 per unit shows as 10000, and 50 Hz as 50.00.
        frequency_->setText(QString::asprintf(settings_.perUnit() ? "%.0f" : "%.2f", value));
    }
    if (station_ != 0 && rowState(m_nConnectionNo) != SRVPRD_ROW_PRESENT) {
        (void)post(
            [station = station_](drovane::CTrialRunData& drive) {
                short value = 0;
                short status = 0;
                return drive.ReadOneFunction(station, 0, 0, &value, &status) == 0;
            },
            [this, row = m_nConnectionNo](bool answered) {
                if (answered) {
                    // m_Row counts from 0 and row numbers from 1. The new state is written to the
                    // file before the model is loaded.
                    m_ConnSet.m_Row[row - 1].nState = SRVPRD_ROW_PRESENT;
                    (void)drovane::writeConnectionFile(m_ConnSet, fileRows_, drovane::sheetConnectTarget());
                    loadModel();
                    return;
                }
                const auto retryOrCancel = [this, row](int answer) {
                    // Retry starts from the top, and since the row is still not marked present,
                    // the test read is made again.
                    if (answer == platqt::IDRETRY) {
                        OnReload();
                        return;
                    }
                    m_ConnSet.resetnState(row);
                    (void)drovane::writeConnectionFile(m_ConnSet, fileRows_, drovane::sheetConnectTarget());
                    loadModel();
                };
                boxes_.ask(m_ConnSet, row,
                           {{platqt::loadString(drovane::kIdsDriveReadFailed),
                             platqt::MB_RETRYCANCEL | platqt::MB_ICONEXCLAMATION, retryOrCancel}},
                           [this] { loadModel(); });
            });
        // The answer to the test read loads the model; going on from here would load it twice.
        return;
    }
    loadModel();
}

void CTrialRunDlg::OnClose() {
    if (m_pData) {
        m_pData->RequestClose();
    }
    // The frame closes as its close box closes it, after this click has been handled.
    if (QWidget* frame = parentWidget() != nullptr ? parentWidget()->parentWidget() : nullptr) {
        // The frame is the parent's parent. Without one, the click only asks the read cycle to
        // stop.
        QMetaObject::invokeMethod(frame, &QWidget::close, Qt::QueuedConnection);
    }
}

// May be called more than once: the first call starts the closing, calls during it only wait, and
// a call after it gets its answer at once. Each done is called once.
void CTrialRunDlg::beginClose(std::function<void()> done) {
    if (closeDone_) {
        done();
        return;
    }
    closeWaiters_.push_back(std::move(done));
    if (closing_) {
        return;
    }
    closing_ = true;
    // No new read cycle may be queued ahead of the stop commands.
    refreshTimer_.stop();
    m_nTimerID = 0;
    (void)drovane::WriteModelIniInt(drovane::inikey::kTrialRun, "Opration_Index", 0, modelKind_);
    if (m_pData) {
        // A cycle in progress would otherwise read its whole list before the worker could reach
        // the job below.
        m_pData->RequestClose();
    }
    const auto finish = [this](int) {
        // Set before the waiters run, so that one calling beginClose again is answered directly.
        // The exchange empties the list first, so the loop does not walk a vector that is being
        // changed.
        closeDone_ = true;
        for (auto& waiter : std::exchange(closeWaiters_, {})) {
            waiter();
        }
    };
    const bool posted = post(
        [station = station_](drovane::CTrialRunData& drive) {
            // The station was copied when the job was posted, so the stop commands go to the drive
            // shown at that moment.
            drive.SetStation(station);
            (void)drive.WriteOperationWord(0);
            (void)drive.WriteFrequency(0);
            (void)drive.WriteCommandSource(0);
            return 0;
        },
        finish);
    // A job that was not taken gives no answer, and the waiters would wait for ever.
    if (!posted) {
        finish(0);
    }
}

// A result of 0 shows nothing; any other value is passed on as the error code to show.
void CTrialRunDlg::showWriteResult(int result) {
    if (result != 0) {
        (void)drovane::ShowErrorCode(result);
    }
}
