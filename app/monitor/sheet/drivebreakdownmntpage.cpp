/*
 * Shows a drive's current alarms, alarm count, alarm data and alarm history, and lets the user
 * reset or initialise the alarms and print the page. ReadData hands the worker a copy of the
 * table; when it comes back whole, showData copies it into m_Data and FillDisplay puts it into the
 * boxes and the grid. Writes and the model query for the printout run on the same worker, each
 * through a gate of its own, and finish back in the page. m_bWriting keeps reads from transferring
 * while a write is under way. The printout takes its lines from the widgets, so FormatPrintLine
 * depends on what FillDisplay last showed.
 */
#include "monitor/sheet/drivebreakdownmntpage.h"

#include "ids/stringids.h"
#include "kestrom/link.h"
#include "messages/messages.h"
#include "monitor/sheet/breakdownprint.h"
#include "monitor/sheet/drivemonitorsheet.h"
#include "monitor/trial/trialrundata.h"
#include "platform/qt/controlid.h"
#include "platform/qt/grid.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"
#include "platform/qt/waitcursor.h"
#include "platform/qt/worker.h"
#include "platform/text.h"
#include "platform/textcells.h"
#include "platform/textfill.h"
#include "ui/controls/coloredit.h"
#include "ui/controls/colorstatic.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <span>

namespace {

using AlarmMonitorRead = drovane::BlockMonitorRead<drovane::CDMBreakDownData>;

// Bits 15, 14, 13 and 2 of the status word. One of them set is enough for a checked write to count
// as refused, even if its result is 0.
constexpr std::uint16_t kRefusalBits = 0xE004;
// Must agree with the titles filled in OnPrintAlarms and with the cases 0 to 2 of FormatPrintLine.
constexpr int kSectionCount = 3;
// Column 0 is a narrow margin under a short title; the names take the room.
constexpr std::array<int, 4> kColumnTwips{210, 3500, 840, 840};
constexpr platqt::ColorRef kAlarmText = platqt::makeColorRef(255, 0, 0);
constexpr platqt::ColorRef kAlarmBack = platqt::makeColorRef(0, 0, 0);
constexpr int kBoxWidth = 64;

// The printout's columns are counted in cells of its fixed-pitch face, where a Chinese character takes
// two: a name column of 40 cells, then a value column of 20 ending at the same cell on every line.
constexpr std::size_t kNameCells = 40;
// With the blank between them the two columns take 40 + 1 + 20 = 61 cells, so after three more
// blanks the third text starts in cell 65.
constexpr std::size_t kValueCells = 20;

// The text cut to width cells on a character boundary, padded with blanks on the right.
std::string leftColumn(std::string_view text, std::size_t width) {
    // The cut comes before the padding, so a long name cannot push the value column to the right.
    return plat::padCellsRight(std::string(text.substr(0, plat::cellFitLength(text, width))), width);
}

// The text padded with blanks on the left to width cells.
std::string rightColumn(std::string_view text, std::size_t width) {
    return plat::padCellsLeft(std::string(text), width);
}

// A name and a value column, and a third text three blanks after them when there is one.
std::string printColumns(std::string_view name, std::string_view value, std::string_view third = {}) {
    std::string line = leftColumn(name, kNameCells) + " " + rightColumn(value, kValueCells);
    if (!third.empty()) {
        line += "   " + std::string(third);
    }
    return line;
}

void copyTitle(std::string_view text, char (&title)[CBreakPrint::kSectionTitleSize]) {
    // One byte is held back for the terminator; the length is chosen in whole UTF-8 characters, so
    // a title may end a few bytes short of the array.
    const std::size_t n = plat::utf8FitLength(text, sizeof title - 1);
    std::memcpy(title, text.data(), n);
    title[n] = '\0';
}

// Writes nothing without a buffer or with a size of 0 or less; a size of 1 leaves room for the
// terminator alone and gives an empty string.
void copyCut(std::string_view text, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) {
        return;
    }
    const std::size_t n = plat::utf8FitLength(text, static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

CColorStatic* makeAlarmBox(QWidget* parent, int id) {
    auto* box = new CColorStatic(parent);
    platqt::setControlId(box, id);
    box->SetTextColor(kAlarmText);
    box->SetBkColor(kAlarmBack);
    box->setAlignment(Qt::AlignCenter);
    box->setFixedWidth(kBoxWidth);
    return box;
}

} // namespace

// The print object is created first because makeWidgets enables the print button by it. If its
// allocation fails the pointer is null, a message is shown, and the page works on without
// printing.
CDriveBreakDownMntPage::CDriveBreakDownMntPage(CDriveMonitorPropSheet* owner)
    : CDMInterfacePropertyPage(owner, kTemplateId), m_pPrint(new (std::nothrow) CBreakDownPrint(this)) {
    if (!m_pPrint) {
        (void)drovane::ShowMessageId(drovane::kIdsComparePrinterFailed);
    }
    // The sheet makes room for its pages' templates before they are first shown: this one's is what its
    // grid at full width and the alarm columns beside it need.
    makeWidgets();
    // layout() is null until makeWidgets has given the page its layout, so this has to follow it.
    // expandedTo can enlarge the template size but never shrink it.
    setTemplateSize(templateSize().expandedTo(layout()->sizeHint()));
}

// The read is shared with the worker's job, so it may outlive the page; here it is only released
// from waiting.
CDriveBreakDownMntPage::~CDriveBreakDownMntPage() {
    (void)StopRead();
}

void CDriveBreakDownMntPage::makeWidgets() {
    auto* page = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    page->addLayout(columns, 1);

    auto* current = new QGroupBox(this);
    auto* currentGrid = new QGridLayout(current);
    // Label and box ids run upwards from their base with the alarm's index. FormatPrintLine finds
    // the widgets again by the same sums, so the ids must stay consecutive.
    for (int i = 0; i < drovane::CDMBreakDownData::kCurrentAlarms; ++i) {
        auto* label =
            new QLabel(platqt::dialogText(CDriveBreakDownMntPage::kTemplateId, kCurrentLabelId + i), current);
        platqt::setControlId(label, kCurrentLabelId + i);
        m_pCurrentLabels[static_cast<std::size_t>(i)] = label;
        m_pCurrentBoxes[static_cast<std::size_t>(i)] = makeAlarmBox(current, kCurrentBoxId + i);
        currentGrid->addWidget(label, i, 0);
        currentGrid->addWidget(m_pCurrentBoxes[static_cast<std::size_t>(i)], i, 1);
    }
    auto* countLabel =
        new QLabel(platqt::dialogText(CDriveBreakDownMntPage::kTemplateId, kCountLabelId), current);
    platqt::setControlId(countLabel, kCountLabelId);
    m_pCountBox = new CColorEdit(current);
    platqt::setControlId(m_pCountBox, kCountBoxId);
    m_pCountBox->setReadOnly(true);
    m_pCountBox->setFixedWidth(kBoxWidth);
    m_pCountBox->setAlignment(Qt::AlignCenter);
    m_pCountBox->SetTextColor(kAlarmText);
    m_pCountBox->SetBkColor(kAlarmBack);
    // The five alarms fill rows 0 to 4, the count takes row 5, and the empty row 6 takes up the
    // spare height so that the rows above stay together.
    currentGrid->addWidget(countLabel, drovane::CDMBreakDownData::kCurrentAlarms, 0);
    currentGrid->addWidget(m_pCountBox, drovane::CDMBreakDownData::kCurrentAlarms, 1);
    currentGrid->setRowStretch(drovane::CDMBreakDownData::kCurrentAlarms + 1, 1);

    auto* middle = new QVBoxLayout;
    m_pVariant = new QComboBox(this);
    platqt::setControlId(m_pVariant, kVariantComboId);
    // The order of the items matters: the index of the chosen one goes to setVariant as the
    // function variant, and the printout looks the variant's name up by the same index.
    for (const std::string& item : platqt::loadDialogItems(kTemplateId, kVariantComboId)) {
        m_pVariant->addItem(QString::fromStdString(item));
    }
    m_pGrid = new platqt::Grid(this);
    platqt::setControlId(m_pGrid, kGridId);
    m_pGrid->setCols(static_cast<int>(kColumnTwips.size()));
    for (int c = 0; c < static_cast<int>(kColumnTwips.size()); ++c) {
        m_pGrid->setColWidth(c, kColumnTwips[static_cast<std::size_t>(c)]);
    }
    // The layout would squeeze the grid below its columns' widths: the values and units would need a
    // sideways scroll.
    m_pGrid->setMinimumWidth(m_pGrid->widthForAllColumns());
    middle->addWidget(m_pVariant);
    middle->addWidget(m_pGrid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const auto button = [this, buttons](int id, void (CDriveBreakDownMntPage::*handler)()) {
        auto* b = new QPushButton(platqt::dialogText(CDriveBreakDownMntPage::kTemplateId, id), this);
        platqt::setControlId(b, id);
        connect(b, &QPushButton::clicked, this, handler);
        buttons->addWidget(b);
        return b;
    };
    (void)button(kResetButtonId, &CDriveBreakDownMntPage::OnAlarmReset);
    (void)button(kInitButtonId, &CDriveBreakDownMntPage::OnAlarmInitialize);
    m_pPrintButton = button(kPrintButtonId, &CDriveBreakDownMntPage::OnPrintAlarms);
    // OnPrintAlarms also switches this button off while a print is being prepared.
    m_pPrintButton->setEnabled(m_pPrint != nullptr);

    auto* history = new QGroupBox(this);
    auto* historyGrid = new QGridLayout(history);
    for (int i = 0; i < drovane::CDMBreakDownData::kHistoryEntries; ++i) {
        auto* label =
            new QLabel(platqt::dialogText(CDriveBreakDownMntPage::kTemplateId, kHistoryLabelId + i), history);
        platqt::setControlId(label, kHistoryLabelId + i);
        m_pHistoryLabels[static_cast<std::size_t>(i)] = label;
        m_pHistoryBoxes[static_cast<std::size_t>(i)] = makeAlarmBox(history, kHistoryBoxId + i);
        historyGrid->addWidget(label, i, 0);
        historyGrid->addWidget(m_pHistoryBoxes[static_cast<std::size_t>(i)], i, 1);
    }
    historyGrid->setRowStretch(drovane::CDMBreakDownData::kHistoryEntries, 1);

    columns->addWidget(current);
    columns->addLayout(middle, 1);
    columns->addWidget(history);
    page->addLayout(buttons);
}

bool CDriveBreakDownMntPage::OnInitDialog() {
    // Without a sheet the station is 0, the value at which writeAlarmCode sends nothing.
    m_Data.setStation(owner() != nullptr ? owner()->GetStationAddress(owner()->GetConnectionNo()) : 0);
    // The rows must exist before FillDisplay writes values into them.
    fillGridTitles();
    m_pVariant->setCurrentIndex(0);
    FillDisplay();
    return CDMInterfacePropertyPage::OnInitDialog();
}

// Rebuilds the grid for the table in m_Data: names are set, values and units are blanked until the
// next FillDisplay.
void CDriveBreakDownMntPage::fillGridTitles() {
    if (m_pGrid == nullptr) {
        return;
    }
    m_pGrid->setRedraw(false);
    // Row 0 holds the titles, so item i sits in row i + 1; FillDisplay, clearValues and
    // FormatPrintLine count on this offset.
    m_pGrid->setRows(m_Data.itemCount() + 1);
    m_pGrid->setRow(0);
    for (int c = 0; c < static_cast<int>(kColumnTwips.size()); ++c) {
        m_pGrid->setCol(c);
        // The four title strings have consecutive ids, in the order of the columns.
        m_pGrid->setText(platqt::loadString(drovane::kIdsAlarmGridTitle + static_cast<std::uint32_t>(c)));
        m_pGrid->setColWidth(c, kColumnTwips[static_cast<std::size_t>(c)]);
        m_pGrid->setColAlignment(c,
                                 c == 0 ? platqt::Grid::kAlignRightCenter : platqt::Grid::kAlignLeftCenter);
    }
    for (int i = 0; i < m_Data.itemCount(); ++i) {
        m_pGrid->setTextMatrix(i + 1, 0, {});
        m_pGrid->setTextMatrix(i + 1, 1, m_Data.items()[static_cast<std::size_t>(i)].name);
        m_pGrid->setTextMatrix(i + 1, 2, {});
        m_pGrid->setTextMatrix(i + 1, 3, {});
    }
    m_pGrid->setRedraw(true);
}

bool CDriveBreakDownMntPage::OnSetActive() {
    return activateReadingOnce(m_bFirstActivation);
}

std::shared_ptr<drovane::MonitorRead> CDriveBreakDownMntPage::ReadData(const drovane::MonitorTarget& target) {
    // When this gives a read, it is returned as it is: neither the chosen variant nor m_pReading
    // changes.
    if (auto unread = drovane::unreadRowRead(target)) {
        return unread;
    }
    // An index of -1, for no combo box or no choice in it, becomes the variant "none", and then no
    // alarm-data item is listed.
    m_Data.setVariant(m_pVariant != nullptr ? m_pVariant->currentIndex() : -1);
    // While the page writes to the drive its reads make no transfer and show nothing.
    AlarmMonitorRead::Transfer transfer = nullptr;
    if (!m_bWriting) {
        transfer = [](drovane::CDMBreakDownData& table, int /*station*/, std::stop_token stop) {
            return table.ReadAll(stop);
        };
    }
    auto read = std::make_shared<AlarmMonitorRead>(target, transfer);
    read->data().copyFrom(m_Data);
    // Set after the copy, so that the target's station holds whatever the copied table contained.
    read->data().setStation(target.station);
    // Kept so that StopRead can reach the read while the worker has it.
    m_pReading = read;
    return read;
}

int CDriveBreakDownMntPage::showData(drovane::MonitorRead& read, int result) {
    // The cast is unchecked: the read must be one that ReadData built itself as an
    // AlarmMonitorRead.
    const auto& alarms = static_cast<const AlarmMonitorRead&>(read);
    // A held read carries no new values, so the last remembered result is repeated and the sheet's
    // status does not change because of a write.
    if (alarms.held()) {
        return m_nLastResult;
    }
    // The lambda runs for a whole read only. After a failed, short or stopped one m_Data keeps the
    // earlier table and words.
    const int shown = showBlockRead(alarms.outcome(), alarms.target().row, result, [this, &alarms] {
        m_Data.copyFrom(alarms.data());
        // The user may choose another variant after the read began, so the printout's heading uses
        // this one, which belongs to the values shown.
        m_nVariantRead = m_Data.variant();
        FillDisplay();
        return drovane::kMonitorShown;
    });
    // A stopped read says nothing about the drive, so its result is not remembered for later held
    // reads.
    if (alarms.outcome() != drovane::BlockReadOutcome::Stopped) {
        m_nLastResult = shown;
    }
    return shown;
}

int CDriveBreakDownMntPage::StopRead() {
    drovane::resumeRead(m_pReading);
    return 0;
}

void CDriveBreakDownMntPage::SetInverterType(short modelKind) {
    // A read in flight keeps the table it copied; the grid takes the rows of the new table now.
    m_Data.SetModelKind(modelKind);
    m_Data.LoadAlarmTable();
    fillGridTitles();
}

// Empties the widgets and leaves m_Data as it is. Names and units stay in the grid, since only
// column 2 is blanked. A null grid means the widgets are not built yet.
void CDriveBreakDownMntPage::clearValues() {
    if (m_pGrid == nullptr) {
        return;
    }
    for (CColorStatic* box : m_pCurrentBoxes) {
        box->clear();
    }
    for (CColorStatic* box : m_pHistoryBoxes) {
        box->clear();
    }
    m_pCountBox->clear();
    m_pGrid->setRedraw(false);
    for (int i = 0; i < m_Data.itemCount(); ++i) {
        m_pGrid->setTextMatrix(i + 1, 2, {});
    }
    m_pGrid->setRedraw(true);
}

void CDriveBreakDownMntPage::FillDisplay() {
    if (m_pGrid == nullptr) {
        return;
    }
    // The earlier ranges go in and the new ones come back. They are kept because FormatPrintLine
    // uses them to decide which alarm and history lines to print.
    const drovane::AlarmDisplay shown = drovane::alarmDisplayOf(m_Data, m_CurrentRange, m_HistoryRange);
    m_CurrentRange = shown.current;
    m_HistoryRange = shown.history;
    // The label follows its box, so an alarm that is not enabled is greyed as a pair.
    const auto apply = [](const drovane::AlarmBox& box, CColorStatic* value, QLabel* label) {
        value->setText(QString::fromStdString(box.text));
        value->setEnabled(box.enabled);
        label->setEnabled(box.enabled);
    };
    for (std::size_t i = 0; i < shown.currentBoxes.size(); ++i) {
        apply(shown.currentBoxes[i], m_pCurrentBoxes[i], m_pCurrentLabels[i]);
    }
    for (std::size_t i = 0; i < shown.historyBoxes.size(); ++i) {
        apply(shown.historyBoxes[i], m_pHistoryBoxes[i], m_pHistoryLabels[i]);
    }
    m_pCountBox->setText(QString::fromStdString(shown.count));
    m_pGrid->setRedraw(false);
    for (std::size_t i = 0; i < shown.cells.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        m_pGrid->setTextMatrix(row, 2, shown.cells[i].value);
        // An item without a unit here leaves the cell's present text alone; it does not blank it.
        if (shown.cells[i].unit) {
            m_pGrid->setTextMatrix(row, 3, *shown.cells[i].unit);
        }
    }
    m_pGrid->setRedraw(true);
}

// The value has a single bit set: reset bit 15 gives 0x8000, bit 0 gives 0x0001. The mask keeps
// the shift within 0 to 15, so it fits the 16-bit word. This write is checked, so the status word
// can also make it fail.
void CDriveBreakDownMntPage::OnAlarmReset() {
    writeAlarmCode(drovane::kIdsAlarmResetConfirm, m_Data.resetCode(),
                   static_cast<std::uint16_t>(1U << (static_cast<unsigned>(m_Data.resetBit()) & 0xFU)), true,
                   kResetButtonId);
}

// The signed value is sent as its 16-bit pattern, so -1 would go out as 0xFFFF. The write is
// unchecked: its result alone decides on a message.
void CDriveBreakDownMntPage::OnAlarmInitialize() {
    writeAlarmCode(drovane::kIdsAlarmInitConfirm, m_Data.initCode(),
                   static_cast<std::uint16_t>(m_Data.initValue()), false, kInitButtonId);
}

// Asks for confirmation, then posts one write to the worker and reports its failure back in the
// page. It returns before the write is done.
void CDriveBreakDownMntPage::writeAlarmCode(std::uint32_t confirmText, const std::string& code,
                                            std::uint16_t value, bool checked, int button) {
    CDriveMonitorPropSheet* sheet = owner();
    if (sheet == nullptr || sheet->linkWorker() == nullptr || m_bWriting) {
        return;
    }
    // Set before the question is asked, so reads requested while the box is open make no transfer
    // and a second write is turned away. From here on each way out has to pass through endWrite,
    // or the page would stay in the writing state.
    m_bWriting = true;
    const int row = sheet->GetConnectionNo();
    const int station = sheet->GetStationAddress(row);
    const platqt::WaitCursor wait;
    if (platqt::frameworkMessageBox(sheet->aboutDrive(row, platqt::loadString(confirmText)),
                                    platqt::MB_OKCANCEL | platqt::MB_ICONINFORMATION) != platqt::IDOK) {
        endWrite(button);
        return;
    }
    // A code name without a wire code, or station 0, ends the action after the confirmation with
    // nothing sent and no message.
    const auto wire = drovane::wireCodeOfName(code);
    if (!wire || station == 0) {
        endWrite(button);
        return;
    }
    SPrdFnc_Data record{};
    record.nNumber = wire->number;
    record.nGroupCode = wire->group;
    record.wAttribute = 0;
    record.dValue = value;
    struct Written {
        short result = 0;
        short status = 0;
    };
    const bool posted = sheet->linkWorker()->run(
        [gate = std::make_shared<CGetInverterData>(), station, record](std::stop_token) {
            // The job may outlive the page: it writes through a gate of its own.
            Written written;
            (void)gate->Lock(true);
            written.result = gate->WriteOneFunction(station, record, &written.status);
            (void)gate->Lock(false);
            return written;
        },
        [this, checked, button, row](Written written) {
            // For example, a checked write with result 0 and status 0x4000 fails, since 0x4000 AND
            // 0xE004 is not 0; status 0x0010 passes. The cast keeps a negative short from being
            // sign-extended before the test.
            if (written.result != 0 ||
                (checked && (static_cast<std::uint16_t>(written.status) & kRefusalBits) != 0)) {
                if (checked) {
                    (void)drovane::ShowMessageBox(
                        owner()->aboutDrive(row, platqt::loadString(drovane::kIdsAlarmResetFailed)));
                } else {
                    (void)drovane::ShowErrorCode(written.result);
                }
            }
            endWrite(button);
        });
    // The completion does not run for a job that was not accepted, so the writing state has to be
    // ended here.
    if (!posted) {
        endWrite(button);
    }
}

// Lets reads transfer again and gives the focus back to the button that started the write, if it
// is found.
void CDriveBreakDownMntPage::endWrite(int button) {
    m_bWriting = false;
    if (auto* b = platqt::findControl<QPushButton>(this, button)) {
        b->setFocus();
    }
}

void CDriveBreakDownMntPage::OnPrintAlarms() {
    const platqt::WaitCursor wait;
    // Tests the table last shown, not a read still under way, so printing needs one whole read to
    // have arrived.
    if (m_Data.returnedCount() <= 0) {
        (void)drovane::ShowMessageId(drovane::kIdsAlarmNothingToPrint);
        return;
    }
    CDriveMonitorPropSheet* sheet = owner();
    if (!m_pPrint || sheet == nullptr || sheet->linkWorker() == nullptr) {
        return;
    }
    using platqt::loadString;
    const std::string code = loadString(drovane::kIdsAlarmPrintCode);
    // The titles go through the same column layout as the lines of FormatPrintLine, which puts
    // each heading over its column.
    copyTitle(printColumns(loadString(drovane::kIdsAlarmPrintAlarm), code), m_szSection[0]);
    copyTitle(printColumns(loadString(drovane::kIdsAlarmPrintDataName),
                           loadString(drovane::kIdsAlarmPrintData), loadString(drovane::kIdsAlarmPrintUnit)),
              m_szSection[1]);
    copyTitle(printColumns(loadString(drovane::kIdsAlarmPrintHistory), code), m_szSection[2]);
    const int station = sheet->GetStationAddress(sheet->GetConnectionNo());
    m_Data.setStation(station);
    // Off until the model text is back, so that repeated clicks do not queue several printouts;
    // both the completion and a refused post switch it on again.
    m_pPrintButton->setEnabled(false);
    const bool posted = sheet->linkWorker()->run(
        [gate = std::make_shared<CGetInverterData>(), station](std::stop_token) {
            std::array<char, SRVPRD_MODEL_TEXT_SIZE> model{};
            // On the worker, after any read or write of the page; held through a gate as every transfer.
            (void)gate->Lock(true);
            (void)srvPrd_Para_InverterType(station, model.data());
            (void)gate->Lock(false);
            // Returned as a string of its own, because the buffer ends with the job while the
            // completion runs later.
            return std::string(plat::bufferText(std::span<const char>(model)));
        },
        [this](const std::string& model) {
            m_pPrintButton->setEnabled(true);
            const std::string header2 =
                plat::fillPlaceholders(platqt::loadString(drovane::kIdsAlarmPrintModel), "%s", {model});
            // Set before Print, because FormatPrintLine limits the data section by this count.
            m_nPrintItemCount = m_Data.itemCount();
            // Empty as long as no variant belongs to the values shown.
            const std::string header3 =
                m_nVariantRead >= 0 ? m_pVariant->itemText(m_nVariantRead).toStdString() : std::string();
            const std::string header1 = platqt::loadString(drovane::kIdsAlarmPrintDataType);
            (void)m_pPrint->Print(this, nullptr, header1.c_str(), header2.c_str(), header3.c_str(),
                                  m_szSection, kSectionCount, m_nPrintItemCount, 0);
        });
    if (!posted) {
        m_pPrintButton->setEnabled(true);
    }
}

// Gives the text of a label; an id with no widget, or with a widget of another class, gives an
// empty string, since qobject_cast answers null for both.
std::string CDriveBreakDownMntPage::controlText(int id) const {
    const auto* widget = platqt::findControl<QWidget>(this, id);
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text().toStdString();
    }
    return {};
}

// Makes the text of one printed line and returns 1, or returns 0 with an empty buffer when the
// section has no line at that index. The index counts from 0 within its section.
int CDriveBreakDownMntPage::FormatPrintLine(int index, char* buffer, int size, int section) const {
    std::string line;
    bool made = false;
    switch (section) {
    case 0:
        // An index outside the range that FillDisplay stored gets no line, so the printout leaves
        // out the same alarms as the range does.
        if (m_CurrentRange.holds(index)) {
            line = printColumns(controlText(kCurrentLabelId + index), controlText(kCurrentBoxId + index));
            made = true;
        }
        break;
    case 1:
        if (index >= 0 && index < m_nPrintItemCount && m_pGrid != nullptr) {
            // Value and unit come from the grid as formatted for the screen; only the name is
            // taken from the table.
            line = printColumns(m_Data.items()[static_cast<std::size_t>(index)].name,
                                m_pGrid->textMatrix(index + 1, 2), m_pGrid->textMatrix(index + 1, 3));
            made = true;
        }
        break;
    case 2:
        if (m_HistoryRange.holds(index)) {
            line = printColumns(controlText(kHistoryLabelId + index), controlText(kHistoryBoxId + index));
            made = true;
        }
        break;
    default:
        break;
    }
    // The buffer is written in both cases, so text from an earlier line does not remain when none
    // was made.
    copyCut(made ? line : std::string(), buffer, size);
    return made ? 1 : 0;
}
