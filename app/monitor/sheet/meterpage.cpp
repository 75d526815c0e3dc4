/*
 * Builds the page's twelve rows and runs its tick loop: OnStartStop arms a single-shot timer,
 * OnTimer posts a read to the sheet's worker, applyTick puts the answer into the labels and
 * endTick arms the timer again. A posted read carries the generation, layout and drive numbers it
 * started with, and applyTick compares them with the current ones before it shows a value.
 * m_SlotItems links the rows to the item table: fillSlots and OnSelChangeItem write it, showSlot
 * and the posted read use it.
 */
#include "monitor/sheet/meterpage.h"

#include "ids/stringids.h"
#include "monitor/sheet/drivemonitorsheet.h"
#include "platform/qt/controlid.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resources.h"
#include "platform/qt/resourcetext.h"
#include "platform/qt/waitcursor.h"
#include "platform/qt/worker.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using drovane::CMeterData;

namespace {

constexpr int kIdsTableFailed = 23040;

// Shared by every data page of the process; touched on the interface thread only.
int g_nIndicatorPhase = 0;

} // namespace

// The row index is the slot number, and a title of 0 makes OnInitDialog build a combo box in place
// of the title label. Slot 8, for example, has unit 2891, value 2889 and the combo kComboIds[0],
// 11030.
const std::array<CMeterPage::SlotIds, 12>& CMeterPage::slotIds() {
    static const std::array<SlotIds, 12> ids{{
        {2877, 2871, 2865},
        {2878, 2872, 2866},
        {2879, 2873, 2867},
        {2880, 2874, 2868},
        {2881, 2875, 2869},
        {2882, 2876, 2870},
        {2885, 2884, 2883},
        {2888, 2887, 2886},
        {0, 2891, 2889},
        {0, 2892, 2890},
        {0, 2896, 2895},
        {0, 2899, 2898},
    }};
    return ids;
}

void CMeterPage::resetIndicatorPhase() noexcept {
    g_nIndicatorPhase = 0;
}

CMeterPage::CMeterPage(CDriveMonitorPropSheet* owner) : CDMInterfacePropertyPage(owner, kTemplateId) {
    m_Data.LoadSettings();
    if (m_Data.settings().tableFailed) {
        tellTableFailed();
    }
    m_OnImage = platqt::loadBitmap(kBitmapOn);
    m_OffImage = platqt::loadBitmap(kBitmapOff);
    m_Timer.setSingleShot(true);
    connect(&m_Timer, &QTimer::timeout, this, &CMeterPage::OnTimer);
}

void CMeterPage::tellTableFailed() {
    // Also when the drive changes while the sheet refreshes: the sheet's box holds back the sheet alone.
    if (owner() != nullptr) {
        owner()->boxes().tell(platqt::loadString(kIdsTableFailed), platqt::MB_ICONEXCLAMATION);
    } else {
        (void)platqt::frameworkMessageBox(platqt::loadString(kIdsTableFailed), platqt::MB_ICONEXCLAMATION);
    }
}

CMeterPage::~CMeterPage() {
    m_Timer.stop();
    // Choices made in the combos live in m_Data until here; changing an item writes nothing to the
    // settings file.
    m_Data.SaveChoices();
}

bool CMeterPage::OnInitDialog() {
    auto* page = new QVBoxLayout(this);
    auto* grid = new QGridLayout();
    page->addLayout(grid);
    for (int k = 0; k < CMeterData::kSlots; ++k) {
        const SlotIds& ids = slotIds()[static_cast<std::size_t>(k)];
        const auto at = static_cast<std::size_t>(k);
        if (ids.title != 0) {
            m_pTitles[at] = new QLabel(this);
            platqt::setControlId(m_pTitles[at], ids.title);
            grid->addWidget(m_pTitles[at], k, 0);
        } else {
            const auto combo = static_cast<std::size_t>(k - CMeterData::kFixedItems);
            m_pItemCombos[combo] = new QComboBox(this);
            platqt::setControlId(m_pItemCombos[combo], kComboIds[combo]);
            grid->addWidget(m_pItemCombos[combo], k, 0);
            // activated comes from a choice of the user, not from setCurrentIndex, so filling the
            // combos does not run OnSelChangeItem.
            connect(m_pItemCombos[combo], &QComboBox::activated, this,
                    [this, combo](int position) { OnSelChangeItem(static_cast<int>(combo), position); });
        }
        m_pValues[at] = new QLabel(this);
        platqt::setControlId(m_pValues[at], ids.value);
        m_pValues[at]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_pValues[at]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_pValues[at]->setMinimumWidth(96);
        grid->addWidget(m_pValues[at], k, 1);
        m_pUnits[at] = new QLabel(this);
        platqt::setControlId(m_pUnits[at], ids.unit);
        m_pUnits[at]->setMinimumWidth(48);
        grid->addWidget(m_pUnits[at], k, 2);
    }
    grid->setColumnStretch(0, 1);
    auto* bottom = new QHBoxLayout();
    m_pIndicator = new QLabel(this);
    platqt::setControlId(m_pIndicator, kIndicatorId);
    m_pIndicator->setFixedSize(16, 16);
    m_pIndicator->setPixmap(m_OffImage);
    m_pStartStop =
        new QPushButton(platqt::dialogText(kTemplateId, static_cast<std::uint16_t>(kStartStopId)), this);
    platqt::setControlId(m_pStartStop, kStartStopId);
    connect(m_pStartStop, &QPushButton::clicked, this, &CMeterPage::OnStartStop);
    bottom->addWidget(m_pIndicator);
    bottom->addWidget(m_pStartStop);
    bottom->addStretch(1);
    page->addLayout(bottom);
    page->addStretch(1);
    // Comes after the loop because showSlot writes the unit and value labels without testing them
    // for null.
    fillSlots();
    return CDMInterfacePropertyPage::OnInitDialog();
}

void CMeterPage::fillSlots() {
    // SetInverterType can come before OnInitDialog has made the labels. The new settings are then
    // already in m_Data, and OnInitDialog shows them later.
    if (m_pValues[0] == nullptr) {
        return;
    }
    const auto& items = m_Data.settings().items;
    for (std::size_t j = 0; j < m_pItemCombos.size(); ++j) {
        QComboBox* combo = m_pItemCombos[j];
        const QSignalBlocker quiet(combo);
        combo->clear();
        // Combo position 0 stands for item 8: a table of 11 items gives positions 0 to 2 for items
        // 8 to 10, and a table of 8 or fewer leaves the combos empty.
        for (std::size_t i = CMeterData::kFixedItems; i < items.size(); ++i) {
            combo->addItem(QString::fromStdString(items[i].title));
        }
        const int chosen = m_Data.settings().chosen[j];
        // A choice past the end of the list selects nothing. With 11 items and a choice of 5 the
        // index becomes -1, while the slot still gets item 5 + 8 = 13, which lies outside the
        // table and so shows "---".
        combo->setCurrentIndex(chosen < combo->count() ? chosen : -1);
    }
    for (int k = 0; k < CMeterData::kSlots; ++k) {
        const auto at = static_cast<std::size_t>(k);
        m_SlotItems[at] =
            k < CMeterData::kFixedItems
                ? k
                : m_Data.settings().chosen[at - CMeterData::kFixedItems] + CMeterData::kFixedItems;
        showSlot(k);
    }
}

// Also resets the value, so a number read for the slot's former item does not stand beside the new
// title. An index outside the table blanks title and unit.
void CMeterPage::showSlot(int slot) {
    const auto at = static_cast<std::size_t>(slot);
    const drovane::DataMonitorItem* item = m_Data.item(m_SlotItems[at]);
    if (m_pTitles[at] != nullptr) {
        m_pTitles[at]->setText(item != nullptr ? QString::fromStdString(item->title) : QString());
    }
    m_pUnits[at]->setText(item != nullptr ? QString::fromStdString(item->unit) : QString());
    // An item that is never read shows so from the start.
    m_pValues[at]->setText(QString::fromStdString(
        item != nullptr && item->wire ? CMeterData::valueText(0.0) : std::string(CMeterData::kNotRead)));
}

bool CMeterPage::OnSetActive() {
    setStatus(platqt::stringText(drovane::kIdsMonitorNotProbed));
    return CDMInterfacePropertyPage::OnSetActive();
}

void CMeterPage::SetInverterType(short modelKind) {
    // The old kind's choices stay in its file as they were: only the kind shown at the end is saved. A
    // drive of the same kind keeps the choices made since they were read.
    const bool sameKind = modelKind == m_Data.settings().modelKind;
    // Copied, as sameKind is worked out, before the next two calls replace the kind and the
    // choices in m_Data.
    const std::array<int, 4> chosen = m_Data.settings().chosen;
    m_Data.SetModelKind(modelKind);
    m_Data.LoadSettings();
    if (m_Data.settings().tableFailed) {
        tellTableFailed();
    }
    for (std::size_t j = 0; sameKind && j < chosen.size(); ++j) {
        m_Data.setChosen(static_cast<int>(j), chosen[j]);
    }
    // A tick in flight still holds the old number: applyTick then skips its values but ends the
    // tick normally, so a running page goes on with the new table.
    ++m_nLayout;
    fillSlots();
}

// Position 2 in combo 1 puts item 10 into slot 9.
void CMeterPage::OnSelChangeItem(int combo, int position) {
    m_Data.setChosen(combo, position);
    const int slot = CMeterData::kFixedItems + combo;
    m_SlotItems[static_cast<std::size_t>(slot)] = position + CMeterData::kFixedItems;
    showSlot(slot);
}

void CMeterPage::OnStartStop() {
    // Counted on Start as well as on Stop: after a quick Stop and Start, the result of the old
    // run's tick matches neither and can neither write values nor arm the timer.
    ++m_nGeneration;
    if (m_bRunning != 0) {
        const platqt::WaitCursor wait;
        for (QComboBox* combo : m_pItemCombos) {
            combo->setEnabled(true);
        }
        m_Timer.stop();
        m_bRunning = 0;
        m_pIndicator->setPixmap(m_OffImage);
        setStatus(platqt::stringText(drovane::kIdsMonitorNotProbed));
        return;
    }
    // Locked while running, because a slot's item must not change between the posting of a read
    // and its display; m_nLayout does not count a change made in a combo.
    for (QComboBox* combo : m_pItemCombos) {
        combo->setEnabled(false);
    }
    m_bRunning = 1;
    // The first read comes one full period after Start.
    m_Timer.start(m_Data.settings().period);
    m_pIndicator->setPixmap(m_OnImage);
}

void CMeterPage::OnTimer() {
    m_Timer.stop();
    if (owner() != nullptr && owner()->boxes().asking()) {
        // A box of the monitor is open: the tick waits for its answer.
        owner()->boxes().whenAnswered([this, generation = m_nGeneration] {
            if (m_bRunning != 0 && generation == m_nGeneration) {
                OnTimer();
            }
        });
        return;
    }
    // Phase 0 shows the off image and phase 1 the on image. Start shows the on image without
    // touching the phase, so from phase 0 the first tick turns it off. A Stop leaves the phase as
    // it is.
    if (g_nIndicatorPhase == 1) {
        m_pIndicator->setPixmap(m_OnImage);
        g_nIndicatorPhase = 0;
    } else {
        m_pIndicator->setPixmap(m_OffImage);
        g_nIndicatorPhase = 1;
    }
    // Without a sheet, row, station and state are 0, and the tick ends as not probed.
    CDriveMonitorPropSheet* sheet = owner();
    const int row = sheet != nullptr ? sheet->GetConnectionNo() : 0;
    const int station = sheet != nullptr ? sheet->GetStationAddress(row) : 0;
    const int state = sheet != nullptr ? sheet->GetConnectionState(row) : 0;
    const unsigned generation = m_nGeneration;
    const unsigned layout = m_nLayout;
    const unsigned drive = sheet != nullptr ? sheet->shownDrive() : 0;
    // When run gives false, control falls through to endTick, so the loop goes on without new
    // values.
    if (state == 2 && sheet->linkWorker() != nullptr) {
        // Both lambdas hold this object, which keeps the values alive from ReadValues on the
        // worker until applyTick has used them. The slot items are copied into the job, so the
        // worker does not touch the page's own array.
        auto read = std::make_shared<drovane::CMeterData>();
        read->setSettings(m_Data.settings());
        if (sheet->linkWorker()->run(
                [read, station, items = m_SlotItems](std::stop_token stop) {
                    return read->ReadValues(station, items, stop);
                },
                [this, read, row, generation, layout, drive](drovane::MeterReadOutcome outcome) {
                    applyTick(*read, outcome, row, generation, layout, drive);
                })) {
            return;
        }
    }
    // A row known absent loses its values; a row not probed keeps the last ones.
    if (state == 1) {
        clearValues();
    }
    endTick(platqt::stringText(state == 1 ? drovane::kIdsMonitorNoAnswer : drovane::kIdsMonitorNotProbed),
            generation);
}

void CMeterPage::applyTick(const drovane::CMeterData& read, drovane::MeterReadOutcome outcome, int row,
                           unsigned generation, unsigned layout, unsigned drive) {
    // Leaves without endTick: after a Stop no further tick is wanted, and a new Start has armed
    // the timer itself.
    if (generation != m_nGeneration) {
        return;
    }
    if (owner() != nullptr && drive != owner()->shownDrive()) {
        // Another drive was chosen while the tick read: the next tick reads the one shown.
        endTick(platqt::stringText(drovane::kIdsMonitorNotProbed), generation);
        return;
    }
    switch (outcome) {
    case drovane::MeterReadOutcome::Read:
        // Values read for the slots of another kind's items are not shown in this kind's slots.
        for (int k = 0; k < CMeterData::kSlots && layout == m_nLayout; ++k) {
            if (const auto value = read.slotText(k)) {
                m_pValues[static_cast<std::size_t>(k)]->setText(QString::fromStdString(*value));
            }
        }
        endTick(platqt::stringText(drovane::kIdsMonitorConnected), generation);
        return;
    case drovane::MeterReadOutcome::ShortBlock:
    case drovane::MeterReadOutcome::Failed: {
        // While its box is open, the sheet must not go on showing the drive as live.
        const QString noAnswer = platqt::stringText(drovane::kIdsMonitorNoAnswer);
        if (owner() != nullptr) {
            owner()->clearPages();
        }
        // Set before the report so that the status is right while the box is open; endTick then
        // holds the next tick until the box is answered.
        setStatus(noAnswer);
        reportFailedRead(outcome == drovane::MeterReadOutcome::ShortBlock, row, drovane::kIdsDriveReadFailed);
        endTick(noAnswer, generation);
        return;
    }
    case drovane::MeterReadOutcome::Stopped:
        break;
    }
    // A stopped read clears the status, leaves the values standing and lets the ticks go on.
    endTick(QString(), generation);
}

// Titles and units stay. The labels are null until OnInitDialog has run.
void CMeterPage::clearValues() {
    for (QLabel* value : m_pValues) {
        if (value != nullptr) {
            value->clear();
        }
    }
}

// The period counts from the end of a tick, not from its start: with a period of 1000 ms and a
// read of 300 ms, ticks begin about 1300 ms apart, and an open box adds its own time.
void CMeterPage::endTick(const QString& status, unsigned generation) {
    setStatus(status);
    const auto arm = [this, generation] {
        // A Stop while the box was open ends the ticks.
        if (m_bRunning != 0 && generation == m_nGeneration) {
            m_Timer.start(m_Data.settings().period);
        }
    };
    if (owner() != nullptr) {
        owner()->boxes().whenAnswered(arm);
    } else {
        arm();
    }
}

void CMeterPage::setStatus(const QString& status) {
    if (owner() != nullptr && owner()->statusText() != nullptr) {
        owner()->statusText()->setText(status);
    }
}
