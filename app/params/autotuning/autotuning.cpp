/*
 * Runs a drive's auto-tuning from a settings page and shows the motor values before and after it.
 * Settings are loaded for the kind of drive, then the motor's codes, which are then resolved
 * against the document; readCodes fetches words into slots that the display methods format.
 * OnStartTuning checks and reads the drive, writes the command and opens a progress box, while
 * m_pollTimer calls PollStatus until the run ends. m_pBusy, m_nTuningState and m_outcome are
 * shared between the timer, the progress box and the stop paths, so code that ends a run has to
 * settle all three.
 */
#include "params/autotuning/autotuning.h"

#include "framework/appglobals.h"
#include "ids/resourceids.h"
#include "kestrom/convert.h"
#include "kestrom/link.h"
#include "kestrom/query.h"
#include "params/document/prmeditdoc.h"
#include "platform/paths.h"
#include "platform/qt/controlid.h"
#include "platform/qt/grid.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"
#include "ui/progress/progressdlg.h"
#include "ui/sheets/sheetenvironment.h"
#include "ui/sheets/sheetview.h"

#include <chrono>
#include <cmath>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <thread>

using namespace drovane;

namespace {

constexpr int kStaticMotor = kIdcTuningMotorLabel;
constexpr int kGroupRun = kIdcTuningRunGroup;
constexpr int kStaticFrequency = kIdcTuningFrequencyLabel;
constexpr int kModeNote1 = kIdcTuningModeNote1;
constexpr int kModeNote2 = kIdcTuningModeNote2;
// The order matters: runOption reads the buttons by index, 0 for the keypad, 1 for the loader and
// 2 for the alternative loader, and OnInitDialog checks index 1.
constexpr std::array<int, 3> kRunRadioIds{kIdcTuningRunKeypad, kIdcTuningRunLoader, kIdcTuningRunLoaderAlt};
// sizeColumns multiplies pixel widths by this before handing them to the grid, so a column of 100
// pixels is passed as 1400.
constexpr int kTwipsPerPixel = 14;
constexpr int kItemEditWidth = 200;
constexpr int kAlignCenter = 1;
constexpr int kAlignValue = 7;
constexpr int kConnectTargetOffline = 2;
// The progress box's worker looks at the busy flag at this interval, so it may return up to about
// half a second after the flag is cleared.
constexpr auto kWorkerNap = std::chrono::milliseconds(500);
constexpr const char* kNoValue = "---";

// An index counts as found only above 0; a name that the set lacks gives 0.0, the same as a stored
// zero.
double setValueOf(const SPrdPara_Data& set, const char* name) {
    const short i = srvPrd_Func_Get(&set, name);
    return i > 0 ? kestrom::record(set, i).dValue : 0.0;
}

} // namespace

namespace drovane {

// Both functions capture the view by reference, so the view must outlive each page that holds the
// host. They ask the view anew on each call, so a changed station or document is picked up; a
// document of another type comes back as null.
AutoTuningHost autoTuningHostOf(CUieSheetView& view) {
    return {[&view] { return view.GetConnectionKNo(); },
            [&view] { return dynamic_cast<CPrmEditDoc*>(view.GetDocument()); }};
}

} // namespace drovane

CUieAutoTuning::CUieAutoTuning(int pageIndex, std::uint32_t captionId, AutoTuningHost host)
    : CUieScalablePage(kIddAutoTuning, captionId), m_nPageIndex(pageIndex), m_host(std::move(host)) {
    // A coarse timer may fire a few percent early or late, which is enough for polling a status.
    // The result of PollStatus is dropped here because it settles the end of a run itself.
    m_pollTimer.setTimerType(Qt::CoarseTimer);
    connect(&m_pollTimer, &QTimer::timeout, this, [this] { (void)PollStatus(); });
}

// The timer and the flag go first, so that no further poll starts and the worker can return. A
// state other than 0 means that a run was started and has not been settled, including the -1 set
// before the first poll; the command is then written back to 0. If that write fails, the closing
// read is left out.
CUieAutoTuning::~CUieAutoTuning() {
    m_pollTimer.stop();
    m_pBusy->store(false);
    if (m_nTuningState == 0) {
        return;
    }
    if (m_motor.command.exists()) {
        if (const std::uint32_t failed = writeTuningCommand(m_nStation, m_motor.command, 0); failed != 0) {
            showMessage(kIdsTuningLinkFailed);
            return;
        }
    }
    (void)readCodes(false, true, true, false);
}

std::vector<std::unique_ptr<CUieAutoTuning>> CUieAutoTuning::MakePages(int invType,
                                                                       const AutoTuningHost& host) {
    std::vector<std::unique_ptr<CUieAutoTuning>> pages;
    // Types 0 and 6 get no page, type 4 gets two and the others one. For type 4 both conditions
    // hold, so page 0 comes first and page 1 after it.
    if (invType != 0 && invType != 6) {
        pages.push_back(std::make_unique<CUieAutoTuning>(0, kIdsTuningCaption, host));
    }
    if (invType == 4) {
        pages.push_back(std::make_unique<CUieAutoTuning>(1, kIdsTuningCaption2, host));
    }
    return pages;
}

CPrmEditDoc* CUieAutoTuning::document() const {
    return m_host.document ? m_host.document() : nullptr;
}

void CUieAutoTuning::showMessage(std::uint32_t id) const {
    (void)platqt::frameworkMessageBox(platqt::loadString(id), platqt::MB_OK | platqt::MB_ICONEXCLAMATION);
}

void CUieAutoTuning::makeControls() {
    auto* top = new QGridLayout;
    m_modeCaption = platqt::withControlId(new QLabel(this), kIdcTuningModeCaption);
    m_modeCombo = platqt::withControlId(new QComboBox(this), kIdcTuningMode);
    m_motorCombo = platqt::withControlId(new QComboBox(this), kIdcTuningMotor);
    top->addWidget(platqt::withControlId(new QLabel(platqt::dialogText(kIddAutoTuning, kStaticMotor), this),
                                         kStaticMotor),
                   0, 0);
    top->addWidget(m_motorCombo, 0, 1);
    top->addWidget(m_modeCaption, 1, 0);
    top->addWidget(m_modeCombo, 1, 1);
    top->addWidget(
        platqt::withControlId(new QLabel(platqt::dialogText(kIddAutoTuning, kModeNote1), this), kModeNote1),
        2, 0, 1, 2);

    auto* run =
        platqt::withControlId(new QGroupBox(platqt::dialogText(kIddAutoTuning, kGroupRun), this), kGroupRun);
    auto* runLayout = new QVBoxLayout(run);
    for (std::size_t i = 0; i < kRunRadioIds.size(); ++i) {
        m_radios[i] = platqt::withControlId(
            new QRadioButton(platqt::dialogText(kIddAutoTuning, kRunRadioIds[i]), run), kRunRadioIds[i]);
        runLayout->addWidget(m_radios[i]);
    }
    top->addWidget(run, 0, 2, 3, 1);

    auto* frequency = new QHBoxLayout;
    m_freqEdit = platqt::withControlId(new QLineEdit(this), kIdcTuningFrequency);
    m_write = platqt::withControlId(
        new QPushButton(platqt::dialogText(kIddAutoTuning, kIdcTuningWrite), this), kIdcTuningWrite);
    frequency->addWidget(platqt::withControlId(
        new QLabel(platqt::dialogText(kIddAutoTuning, kStaticFrequency), this), kStaticFrequency));
    frequency->addWidget(m_freqEdit);
    frequency->addWidget(m_write);
    frequency->addStretch();

    auto* items = new QGridLayout;
    m_paramCaption = platqt::withControlId(new QLabel(this), kIdcTuningParamCaption);
    items->addWidget(m_paramCaption, 0, 0, 1, 3);
    for (int j = 0; j < 4; ++j) {
        const auto u = static_cast<std::size_t>(j);
        m_itemNames[u] = platqt::withControlId(new QLabel(this), kIdcTuningItemName1 + j);
        m_itemEdits[u] = platqt::withControlId(new QLineEdit(this), kIdcTuningItemEdit1 + j);
        m_itemEdits[u]->setReadOnly(true);
        m_itemEdits[u]->setMinimumWidth(kItemEditWidth);
        m_itemUnits[u] = platqt::withControlId(new QLabel(this), kIdcTuningItemUnit1 + j);
        items->addWidget(m_itemNames[u], j + 1, 0);
        items->addWidget(m_itemEdits[u], j + 1, 1);
        items->addWidget(m_itemUnits[u], j + 1, 2);
    }
    items->setColumnStretch(3, 1);

    m_grid = platqt::withControlId(new platqt::Grid(this), kIdcTuningGrid);
    // eventFilter compares the watched object with the viewport, so the filter has to sit there
    // and not on the grid for the columns to follow a resize.
    m_grid->viewport()->installEventFilter(this);
    m_status = platqt::withControlId(new QLabel(this), kIdcTuningStatus);
    m_start = platqt::withControlId(
        new QPushButton(platqt::dialogText(kIddAutoTuning, kIdcTuningStart), this), kIdcTuningStart);
    m_stop = platqt::withControlId(new QPushButton(platqt::dialogText(kIddAutoTuning, kIdcTuningStop), this),
                                   kIdcTuningStop);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(
        platqt::withControlId(new QLabel(platqt::dialogText(kIddAutoTuning, kModeNote2), this), kModeNote2));
    buttons->addStretch();
    buttons->addWidget(m_start);
    buttons->addWidget(m_stop);

    auto* page = new QVBoxLayout(this);
    page->addLayout(top);
    page->addLayout(frequency);
    page->addLayout(items);
    page->addWidget(m_grid, 1);
    page->addWidget(m_status);
    page->addLayout(buttons);

    connect(m_start, &QPushButton::clicked, this, &CUieAutoTuning::OnStartTuning);
    connect(m_stop, &QPushButton::clicked, this, &CUieAutoTuning::OnStopTuning);
    connect(m_write, &QPushButton::clicked, this, &CUieAutoTuning::OnWriteFrequency);
    // activated is emitted only for a choice by the user, not for setCurrentIndex. Code that fills
    // or resets the combos must therefore update what depends on them itself, as OnInitDialog does
    // by calling OnSelchangeMode.
    connect(m_modeCombo, &QComboBox::activated, this, &CUieAutoTuning::OnSelchangeMode);
    connect(m_motorCombo, &QComboBox::activated, this, &CUieAutoTuning::OnSelchangeMotor);
}

// The order carries the data: the first CheckDrive sets the settings kind that LoadSettings uses,
// LoadSettings clears the motor that LoadMotorSettings then fills, and ResolveCodes needs both.
// Only after that can the second CheckDrive read the right codes, whose slots refreshFromDrive
// shows. When it fails, the page still opens, with names alone.
bool CUieAutoTuning::OnInitDialog() {
    makeControls();
    m_bFirstShow = true;
    // Fixes the settings kind; the check that reads tells the user what is wrong.
    (void)CheckDrive(false, false);
    LoadSettings();
    m_modeCaption->setText(QString::fromStdString(m_settings.modeCaption));
    m_paramCaption->setText(QString::fromStdString(m_settings.paramCaption));
    for (int j = 0; j < m_settings.learningRows; ++j) {
        const auto u = static_cast<std::size_t>(j);
        m_itemEdits[u]->clear();
        m_itemNames[u]->clear();
        m_itemUnits[u]->clear();
    }
    fillCombos();
    LoadMotorSettings();
    ResolveCodes();
    OnSelchangeMode();
    InitGrid();
    m_radios[1]->setChecked(true);
    if (CheckDrive(true, true)) {
        refreshFromDrive();
    } else {
        showNamesWithoutValues();
    }
    setButtons(false);
    return true;
}

void CUieAutoTuning::fillCombos() {
    m_modeCombo->clear();
    for (const std::string& mode : m_settings.modes) {
        m_modeCombo->addItem(QString::fromStdString(mode));
    }
    m_modeCombo->setCurrentIndex(m_modeCombo->count() > 0 ? 0 : -1);
    m_motorCombo->clear();
    for (const std::string& motor : m_settings.motorNames) {
        m_motorCombo->addItem(QString::fromStdString(motor));
    }
    m_motorCombo->setCurrentIndex(m_motorCombo->count() > 0 ? 0 : -1);
    // Matches the first entry just selected; LoadMotorSettings uses this index, so it has to run
    // after the combos are refilled.
    m_nSelectedMotor = 0;
}

// Takes the station afresh from the host and stores the settings kind even when the check then
// fails. With readAll, success also requires the read of learning items, frequency and results to
// return 0; on success their slots are ready for refreshFromDrive. tell governs only the message
// of the check, so a failed read returns false without a message from here.
bool CUieAutoTuning::CheckDrive(bool readAll, bool tell) {
    m_nStation = m_host.station ? m_host.station() : 0;
    const TuningDriveCheck check = checkTuningDrive(m_nStation, m_nDocumentKind);
    if (check.settingsKind) {
        m_nSettingsKind = *check.settingsKind;
    }
    if (check.message != 0) {
        if (tell) {
            showMessage(check.message);
        }
        return false;
    }
    return !readAll || readCodes(true, true, false, true) == 0;
}

void CUieAutoTuning::LoadSettings() {
    if (const CPrmEditDoc* doc = document(); doc != nullptr && doc->GetDataSet() != nullptr) {
        m_nDocumentKind = doc->GetDataSet()->GetInvType();
    }
    m_settings = loadTuningSettings(m_nSettingsKind, m_nDocumentKind);
    // The old motor's codes belong to the previous settings; callers load the motor again before
    // they resolve or read codes.
    m_motor = {};
}

void CUieAutoTuning::LoadMotorSettings() {
    m_motor = loadTuningMotor(m_nSettingsKind, m_nSelectedMotor);
}

// Without a document or its data set the codes stay as they were loaded.
void CUieAutoTuning::ResolveCodes() {
    if (const CPrmEditDoc* doc = document(); doc != nullptr && doc->GetDataSet() != nullptr) {
        resolveTuningCodes(*doc->GetDataSet()->set(), m_settings, m_motor);
    }
}

// Each call starts a new request list and empties all slots, so only the groups asked for in the
// latest call have values. A poll for frequency and status, for instance, discards the result
// slots, which is why the values before tuning are kept apart in m_valuesBefore and the results
// are read again at the end. Returns 0 when the read succeeds.
short CUieAutoTuning::readCodes(bool learning, bool frequency, bool status, bool results) {
    m_monitor = {};
    m_learningSlots.assign(m_motor.learning.size(), std::nullopt);
    m_resultSlots.assign(m_motor.results.size(), std::nullopt);
    m_freqSlot.reset();
    m_statusSlot.reset();
    for (std::size_t j = 0; learning && j < m_motor.learning.size(); ++j) {
        m_learningSlots[j] = m_monitor.add(m_motor.learning[j].code);
    }
    if (frequency) {
        m_freqSlot = m_monitor.add(m_settings.freqIns);
    }
    if (status) {
        m_statusSlot = m_monitor.add(m_settings.status);
    }
    for (std::size_t i = 0; results && i < m_motor.results.size(); ++i) {
        m_resultSlots[i] = m_monitor.add(m_motor.results[i].code);
    }
    return m_monitor.read(TuningMonitor::kestromReader(m_nStation));
}

// An empty slot means that the code was not asked for or not accepted in the latest read; it gives
// no value instead of a zero.
std::optional<std::uint16_t> CUieAutoTuning::wordAt(const std::optional<std::size_t>& slot) const {
    return slot ? std::optional(m_monitor.value(*slot)) : std::nullopt;
}

TuningValue CUieAutoTuning::format(const TuningCode& code, std::uint16_t word) const {
    return formatTuningWord(m_nStation, code.attribute, code.special, word);
}

// Sets up four columns: 1 holds the names, 2 the values before tuning and 3 the values after it,
// while column 0 gets no heading. Redrawing is off meanwhile, so the grid is not painted half
// done.
void CUieAutoTuning::InitGrid() {
    m_grid->setRedraw(false);
    m_grid->setBackColor(g_crMenuColor);
    m_grid->setCols(4);
    sizeColumns();
    for (int c = 0; c < 4; ++c) {
        m_grid->setColAlignment(c, kAlignCenter);
    }
    m_grid->setTextMatrix(0, 1, platqt::loadString(kIdsTuningHeadName));
    m_grid->setTextMatrix(0, 2, platqt::loadString(kIdsTuningHeadBefore));
    m_grid->setTextMatrix(0, 3, platqt::loadString(kIdsTuningHeadAfter));
    m_grid->setRedraw(true);
}

void CUieAutoTuning::sizeColumns() {
    const std::array<int, 4> widths = tuningColumnWidths(m_grid->clientWidth());
    for (int c = 0; c < 4; ++c) {
        m_grid->setColWidth(c, widths[static_cast<std::size_t>(c)] * kTwipsPerPixel);
    }
}

bool CUieAutoTuning::eventFilter(QObject* watched, QEvent* event) {
    // The grid follows the page's layout; its columns keep their shares of its width.
    if (m_grid != nullptr && watched == m_grid->viewport() && event->type() == QEvent::Resize) {
        sizeColumns();
    }
    return CUieScalablePage::eventFilter(watched, event);
}

void CUieAutoTuning::FillNameColumn() {
    m_status->clear();
    const auto count = static_cast<int>(m_motor.results.size());
    // One row more for the heading: five results give six rows, with the values in rows 1 to 5.
    // m_nGridRows keeps the 5 for the loops that later clear or mark the last column.
    m_grid->setRows(count + 1);
    for (int i = 0; i < count; ++i) {
        m_grid->setTextMatrix(i + 1, 1, m_motor.results[static_cast<std::size_t>(i)].name);
    }
    m_nGridRows = count;
}

// Keeps the raw words, not the formatted text, for the comparison in ShowValueColumn; a result
// without a word is kept as 0. readCodes must have run since the motor's results were last loaded,
// because the slots are indexed by the size of that list.
void CUieAutoTuning::saveValuesBefore() {
    m_valuesBefore.assign(m_motor.results.size(), 0);
    for (std::size_t i = 0; i < m_motor.results.size(); ++i) {
        m_valuesBefore[i] = wordAt(m_resultSlots[i]).value_or(0);
    }
}

// Fills column 2 or 3 from the result slots of the latest read. Only with after does it also
// change the document, and then only for results whose word differs from the one saved before:
// with 120 saved, a new 120 is just shown, while 125 is shown and passed on.
void CUieAutoTuning::ShowValueColumn(bool after) {
    const int column = after ? 3 : 2;
    CPrmEditDoc* doc = document();
    for (std::size_t i = 0; i < m_motor.results.size(); ++i) {
        const TuningCode& code = m_motor.results[i].code;
        const auto row = static_cast<int>(i) + 1;
        const auto word = i < m_resultSlots.size() ? wordAt(m_resultSlots[i]) : std::nullopt;
        // A code that is not in the document's set, or that was not read, shows the placeholder
        // and never reaches the document.
        if (code.functionIndex == kTuningNotInSet || !word) {
            m_grid->setTextMatrix(row, column, kNoValue);
            continue;
        }
        const TuningValue value = format(code, *word);
        m_grid->setTextMatrix(row, column, value.text);
        if (!value.text.empty()) {
            m_grid->setRow(row);
            m_grid->setCol(column);
            m_grid->setCellAlignment(kAlignValue);
        }
        const bool changed = i < m_valuesBefore.size() && *word != m_valuesBefore[i];
        if (after && changed && !value.text.empty() && doc != nullptr) {
            if (SPrdFnc_Data* rec = doc->GetRecord(code.functionIndex)) {
                // The reference value is set along with the value itself, so that both hold the
                // tuned result.
                rec->dRefValue = value.value;
                // The function-code page of this very view shows the tuned value too: every view hears.
                (void)doc->SetValue(code.functionIndex, value.value, nullptr);
            }
        }
    }
}

// Shows at most as many learning items as there are edit fields; further ones are left out. The
// name and the unit are set even when the value is only the placeholder.
void CUieAutoTuning::ShowLearningItems() {
    const std::string section = tuningMotorSection(m_nSelectedMotor);
    for (std::size_t j = 0; j < m_motor.learning.size() && j < m_itemEdits.size(); ++j) {
        const TuningItem& item = m_motor.learning[j];
        const auto word = j < m_learningSlots.size() ? wordAt(m_learningSlots[j]) : std::nullopt;
        std::string text = kNoValue;
        if (item.code.functionIndex != kTuningNotInSet && word) {
            const TuningValue value = format(item.code, *word);
            // For a list item the number selects a text: a value of 2.0 is truncated to 2 and
            // looked up under the motor's section, with the item counted from 1.
            text = item.list ? tuningListText(m_nSettingsKind, section, static_cast<int>(j) + 1,
                                              static_cast<int>(std::trunc(value.value)))
                             : value.text;
        }
        m_itemEdits[j]->setText(QString::fromStdString(text));
        m_itemNames[j]->setText(QString::fromStdString(item.name));
        m_itemUnits[j]->setText(QString::fromStdString(item.unit));
    }
    // Without a frequency word the field keeps its text, which may be what the user typed.
    if (const auto word = wordAt(m_freqSlot)) {
        m_freqEdit->setText(QString::fromStdString(format(m_settings.freqIns, *word).text));
    }
}

// Fills the "before" column and the learning items from the document instead of the drive. Records
// are looked up by name in the data set, so neither slots nor resolved indexes are needed. It
// returns early while the grid does not exist yet.
void CUieAutoTuning::ShowDocumentValues() {
    const CPrmEditDoc* doc = document();
    if (doc == nullptr || doc->GetDataSet() == nullptr || m_grid == nullptr) {
        return;
    }
    FillNameColumn();
    const SPrdPara_Data& set = *doc->GetDataSet()->set();
    // These three values are passed to FormatValue for each record, so they are read once, ahead
    // of both loops.
    const double n03 = setValueOf(set, "n03");
    const auto u97 = static_cast<int>(setValueOf(set, "u97"));
    const double u98 = setValueOf(set, "u98");
    for (std::size_t i = 0; i < m_motor.results.size(); ++i) {
        const short index = srvPrd_Func_Get(&set, m_motor.results[i].code.name.c_str());
        const auto row = static_cast<int>(i) + 1;
        m_grid->setTextMatrix(row, 2,
                              index > 0
                                  ? CPrmDataSet::FormatValue(kestrom::record(set, index), 0, n03, u97, u98)
                                  : std::string(kNoValue));
    }
    for (std::size_t j = 0; j < m_motor.learning.size() && j < m_itemEdits.size(); ++j) {
        const TuningItem& item = m_motor.learning[j];
        const short index = srvPrd_Func_Get(&set, item.code.name.c_str());
        // Unlike the grid, which shows the placeholder for an unknown name, a learning item that
        // the set lacks keeps its present text.
        if (index <= 0) {
            continue;
        }
        const SPrdFnc_Data& rec = kestrom::record(set, index);
        const std::string text =
            item.list ? tuningListText(m_nSettingsKind, "AutoLearning", static_cast<int>(j) + 1,
                                       static_cast<int>(std::trunc(rec.dValue)))
                      : CPrmDataSet::FormatValue(rec, 0, n03, u97, u98);
        m_itemEdits[j]->setText(QString::fromStdString(text));
    }
}

void CUieAutoTuning::clearAfterColumn() {
    for (int row = 1; row <= m_nGridRows; ++row) {
        m_grid->setTextMatrix(row, 3, "");
    }
}

void CUieAutoTuning::showNamesWithoutValues() {
    // The user still sees what the page is about; values that were never read are not invented.
    FillNameColumn();
    for (std::size_t j = 0; j < m_motor.learning.size() && j < m_itemEdits.size(); ++j) {
        m_itemEdits[j]->clear();
        m_itemNames[j]->setText(QString::fromStdString(m_motor.learning[j].name));
        m_itemUnits[j]->setText(QString::fromStdString(m_motor.learning[j].unit));
    }
}

// Relies on a successful CheckDrive with readAll just before, since it only spreads the words
// already in the slots. The values before are saved first, so that a later run is compared with
// what column 2 shows.
void CUieAutoTuning::refreshFromDrive() {
    FillNameColumn();
    saveValuesBefore();
    ShowValueColumn(false);
    ShowLearningItems();
    m_bLoaded = true;
}

// Start and Write are enabled exactly when Stop is not, so neither a second run nor a frequency
// write can be clicked while polling.
void CUieAutoTuning::setButtons(bool polling) {
    m_start->setEnabled(!polling);
    m_stop->setEnabled(polling);
    m_write->setEnabled(!polling);
}

// With no button checked the result is the keypad option.
TuningRunOption CUieAutoTuning::runOption() const {
    if (m_radios[1]->isChecked()) {
        return TuningRunOption::Loader;
    }
    return m_radios[2]->isChecked() ? TuningRunOption::LoaderAlt : TuningRunOption::Keypad;
}

void CUieAutoTuning::OnStartTuning() {
    // Set before the question opens, because EnableControls looks at the flag to keep Start
    // disabled. From here until the progress box, each way out has to go through refuse, which
    // clears it again.
    m_pBusy->store(true);
    m_nStation = m_host.station ? m_host.station() : 0;
    const auto refuse = [this](std::uint32_t message) {
        if (message != 0) {
            showMessage(message);
        }
        m_pBusy->store(false);
    };
    if (platqt::frameworkMessageBox(platqt::loadString(kIdsTuningStartAsk),
                                    platqt::MB_OKCANCEL | platqt::MB_ICONQUESTION) != platqt::IDOK) {
        refuse(0);
        return;
    }
    // An empty combo reports -1, which counts as mode 0. For mode 0 nothing is read from the
    // drive, and checkTuningStart gets an empty value.
    const int mode = std::max(m_modeCombo->currentIndex(), 0);
    const TuningStartCheck start =
        checkTuningStart(mode, runOption(), mode == 0 ? std::nullopt : readTuningY99(m_nStation));
    if (start.message != 0) {
        refuse(start.message);
        return;
    }
    // The drive is checked and its values before are read before it is told to tune, so that a drive
    // that cannot tune is never left tuning.
    clearAfterColumn();
    if (!CheckDrive(true, true)) {
        refuse(0);
        return;
    }
    refreshFromDrive();
    if (m_motor.command.exists()) {
        if (const std::uint32_t failed = writeTuningCommand(m_nStation, m_motor.command, start.modeValue);
            failed != 0) {
            // A refused or unanswered write may still have reached the drive.
            (void)writeTuningCommand(m_nStation, m_motor.command, 0);
            refuse(failed);
            return;
        }
    }
    setButtons(true);
    // A zero interval would make the timer fire on every pass of the event loop, so the least is 1
    // ms.
    m_pollTimer.start(std::max(m_settings.pollMs, 1));
    // -1 stands for a run whose status has not been read yet. Since it is not 0, the destructor
    // already treats the run as one to be stopped.
    m_nTuningState = -1;
    m_outcome = TuningOutcome::Running;

    CUieProgressDlg dialog(this);
    dialog.m_strAviPath = (plat::programFolder() / "pc2drive.avi").string();
    dialog.m_nTimeout = 1000;
    dialog.m_bSilent = 1;
    dialog.m_bHideProgressBar = 1;
    dialog.m_bAutoTuning = 1;
    // The worker does no tuning work; it only lives as long as the run, so that the box stays
    // open. It captures the flag's pointer and not the page, and the polling itself happens in the
    // user-interface thread while exec runs its event loop.
    dialog.m_pfnThreadProc = [busy = m_pBusy](std::stop_token stop) {
        while (busy->load() && !stop.stop_requested()) {
            std::this_thread::sleep_for(kWorkerNap);
        }
    };
    dialog.m_pfnProgress = [this](int /*kind*/) { return TuningProgress(); };
    dialog.setStopHook([this] { StopTuning(); });
    dialog.setStatusTextHook([this](int value) { return GetStatusText(value); });
    (void)dialog.exec();
}

int CUieAutoTuning::TuningProgress() const {
    return tuningProgress(m_outcome, m_nTuningState);
}

// Ends the watching only and sends nothing to the drive. Calling it twice does no harm, as happens
// when StopTuning polls once more after it.
void CUieAutoTuning::endPolling() {
    m_pollTimer.stop();
    setButtons(false);
    m_pBusy->store(false);
}

// Reads frequency and status once and returns 1 when the run has ended, else 0. A failed read also
// returns 0 but sets the outcome to Ended, so a caller that must tell it from a run still going on
// has to look at m_outcome, as StopTuning does.
int CUieAutoTuning::PollStatus() {
    if (readCodes(false, true, true, false) != 0 || !m_statusSlot) {
        endPolling();
        m_nTuningState = 0;
        m_outcome = TuningOutcome::Ended;
        m_status->setText(platqt::stringText(kIdsTuningLinkFailed));
        return 0;
    }
    int state = m_monitor.value(*m_statusSlot);
    m_nTuningState = state;
    m_status->setText(QString::fromStdString(statusLabelText(state)));
    if (const auto word = wordAt(m_freqSlot)) {
        m_freqEdit->setText(QString::fromStdString(format(m_settings.freqIns, *word).text));
    }
    // For this station the state is taken as 0, so the first successful poll ends the run and goes
    // on to read the results.
    if (m_nStation == 256) {
        state = 0;
        m_nTuningState = 0;
    }
    if (state != 0 && state != SheetTuningPage::kFinished) {
        return 0;
    }
    endPolling();
    m_outcome = TuningOutcome::Ended;
    if (state == 0) {
        // The poll above asked for no results, so they need a read of their own before the last
        // column can be filled. Only then does the outcome become Finished instead of Ended.
        if (readCodes(false, false, false, true) == 0) {
            ShowValueColumn(true);
            m_outcome = TuningOutcome::Finished;
        } else {
            // Results that could not be read are neither shown nor applied.
            for (int row = 1; row <= m_nGridRows; ++row) {
                m_grid->setTextMatrix(row, 3, kNoValue);
            }
        }
    }
    return 1;
}

std::string CUieAutoTuning::GetStatusText(int code) const {
    // The progress line's own codes (-1, 100, 999) lie outside and show nothing.
    if (code < 0 || code > 32) {
        return {};
    }
    return statusLabelText(code);
}

std::string CUieAutoTuning::statusLabelText(int state) const {
    // An index outside the loaded texts gives an empty string; a negative one becomes a very large
    // number in the cast and fails the same test.
    const auto index = static_cast<std::size_t>(tuningStatusTextIndex(state));
    return index < m_settings.statusTexts.size() ? m_settings.statusTexts[index] : std::string();
}

void CUieAutoTuning::StopTuning() {
    // Has to be taken before endPolling, which clears both the flag and the timer. It decides
    // below whether there was a run whose stop is worth a message.
    const bool wasPolling = m_pBusy->load() || m_pollTimer.isActive();
    endPolling();
    if (m_motor.command.exists()) {
        if (writeTuningCommand(m_nStation, m_motor.command, 0) != 0) {
            showMessage(kIdsTuningLinkFailed);
            m_nTuningState = 0;
            m_outcome = TuningOutcome::Ended;
            return;
        }
    }
    // One last poll after the command was set to 0: if the drive already reports state 0, this
    // also reads and shows the results. The message about the stop appears only when the drive
    // confirmed an end and a run was being watched.
    const int ended = PollStatus();
    if (ended == 0 && m_outcome == TuningOutcome::Running) {
        // The drive has not reported its end: polling is over all the same, and the guards let go.
        m_nTuningState = 0;
        m_outcome = TuningOutcome::Ended;
    }
    if (ended != 0 && wasPolling) {
        showMessage(kIdsTuningStopped);
    }
}

void CUieAutoTuning::OnWriteFrequency() {
    const auto address = m_settings.freqIns.address();
    if (!address) {
        return;
    }
    bool ok = false;
    const double value = m_freqEdit->text().trimmed().toDouble(&ok);
    if (!ok) {
        return;
    }
    // The record is built here from the settings, not taken from the document, so the write works
    // without a document; fields not set below are zero.
    SPrdFnc_Data record{};
    record.nGroupCode = address->group;
    record.nNumber = address->number;
    record.wAttribute = m_settings.freqIns.attribute;
    record.bSpecial = m_settings.freqIns.special;
    record.dValue = value;
    short status = 0;
    if (srvPrd_Para_OneFuncComWt(m_nStation, &record, &status) != 0) {
        showMessage(kIdsTuningLinkFailed);
    }
}

void CUieAutoTuning::OnSelchangeMode() {
    // Entry 0 and an empty combo (-1) both leave the notes disabled.
    const bool chosen = m_modeCombo->currentIndex() > 0;
    for (const int id : {kModeNote1, kModeNote2}) {
        if (QWidget* control = platqt::findControl(this, id)) {
            control->setEnabled(chosen);
        }
    }
}

void CUieAutoTuning::OnSelchangeMotor() {
    const int selected = m_motorCombo->currentIndex();
    // Choosing the same motor again would only repeat the reading from the drive.
    if (selected == m_nSelectedMotor || selected < 0) {
        return;
    }
    m_nSelectedMotor = selected;
    LoadMotorSettings();
    ResolveCodes();
    // Comes after loading and resolving, so that it reads the new motor's codes. The last column
    // is cleared at the end because refreshFromDrive may change the number of rows.
    if (CheckDrive(true, true)) {
        refreshFromDrive();
    }
    clearAfterColumn();
}

// The first CheckDrive finds the settings kind of the newly connected drive, but it reads with the
// codes loaded before. Once settings, combos and motor are replaced, a second one has to read
// again, or the slots would not match the new lists. It stays silent because the first has already
// told the user of any obstacle.
void CUieAutoTuning::OnConnectionChanged() {
    if (!isCreated()) {
        return;
    }
    if (CheckDrive(true, true)) {
        LoadSettings();
        fillCombos();
        m_modeCaption->setText(QString::fromStdString(m_settings.modeCaption));
        m_paramCaption->setText(QString::fromStdString(m_settings.paramCaption));
        LoadMotorSettings();
        ResolveCodes();
        if (CheckDrive(true, false)) {
            refreshFromDrive();
        }
    }
    clearAfterColumn();
}

void CUieAutoTuning::EnableControls(bool enable) {
    if (!isCreated()) {
        return;
    }
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_motorCombo, m_modeCombo, m_freqEdit, m_grid, m_write}) {
        control->setEnabled(enable);
    }
    // A run in progress keeps Start disabled even when the page is enabled again.
    m_start->setEnabled(enable && !m_pBusy->load());
    for (std::size_t j = 0; j < 4; ++j) {
        m_itemEdits[j]->setEnabled(enable);
        m_itemNames[j]->setEnabled(enable);
        m_itemUnits[j]->setEnabled(enable);
    }
    for (QRadioButton* radio : m_radios) {
        radio->setEnabled(enable);
    }
    for (const int id : {kStaticMotor, kGroupRun, kStaticFrequency}) {
        platqt::findControl(this, id)->setEnabled(enable);
    }
}

void CUieAutoTuning::OnShowWindow(bool show) {
    if (!show) {
        if (m_pBusy->load() || m_pollTimer.isActive()) {
            m_pollTimer.stop();
            // Clearing the flag also lets the worker of the progress box return.
            m_pBusy->store(false);
            setButtons(false);
            m_nTuningState = 0;
            m_outcome = TuningOutcome::Ended;
        }
        return;
    }
    if (sheetConnectTarget() == kConnectTargetOffline) {
        EnableControls(false);
        return;
    }
    EnableControls(true);
    // OnInitDialog has just read the drive, so the first showing does not read it again. The flag
    // is not used up while the connection target is offline, since that case returns earlier.
    if (m_bFirstShow) {
        m_bFirstShow = false;
        return;
    }
    if (CheckDrive(true, true)) {
        ResolveCodes();
        refreshFromDrive();
    }
}

void CUieAutoTuning::showEvent(QShowEvent* event) {
    CUieScalablePage::showEvent(event);
    // Spontaneous events come from the window system, for example when the window is minimized or
    // restored. They are passed over here and in hideEvent, so that restoring the window reads
    // nothing again and minimizing it does not end a run.
    if (!event->spontaneous() && isCreated()) {
        OnShowWindow(true);
    }
}

void CUieAutoTuning::hideEvent(QHideEvent* event) {
    CUieScalablePage::hideEvent(event);
    if (!event->spontaneous() && isCreated()) {
        OnShowWindow(false);
    }
}
