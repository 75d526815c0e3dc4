/*
 * Shows sixteen items of a drive as pairs of label and value, with m_Data as the table behind
 * them. A read made by ReadData works on its own copy of that table; showData brings the results
 * back into m_Data and ShowValues writes them to the widgets. The settings in the table follow the
 * model kind, so SetInverterType loads them again. The widgets exist only from OnInitDialog on,
 * and the methods that touch them allow for an earlier call.
 */
#include "monitor/sheet/drivesystemmntpage.h"

#include "ids/stringids.h"
#include "monitor/sheet/drivemonitorsheet.h"
#include "platform/qt/controlid.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"

#include <QGridLayout>
#include <QLabel>

namespace {

using drovane::SystemItem;
using SystemMonitorRead = drovane::BlockMonitorRead<drovane::CDSystemMonitorData>;

constexpr int kIdsCountMismatch = 43334;
constexpr int kIdsFanRunTime = 11003;
constexpr int kIdsFanRunTimeAlternate = 11004;

} // namespace

// The position in this table is also the index into m_pLabels and m_pValues and decides the cell
// in the grid, so moving an entry moves it on the page. The fan label goes by kFanLabelId because
// ShowValues looks it up by that number to change its text.
const std::array<CDriveSystemMntPage::ItemIds, 16>& CDriveSystemMntPage::itemIds() {
    static const std::array<ItemIds, 16> ids{{
        {drovane::kMainVer, 2433, 12260},
        {drovane::kCtrlpadVer, 2435, 12261},
        {drovane::kOptCard1, 2614, 2615},
        {drovane::kOptCard2, 2616, 2617},
        {drovane::kOptCard3, 2618, 2619},
        {drovane::kCapacityType, 2436, 12262},
        {drovane::kMode, 2620, 2621},
        {drovane::kDriveTime, 2440, 12281},
        {drovane::kFanRunTime, kFanLabelId, 12283},
        {drovane::kRunningCnt, 2443, 12289},
        {drovane::kPowerAmount, 2444, 12290},
        {drovane::kTypeCode, 2884, 12263},
        {drovane::kMaxCurrent, 2446, 12285},
        {drovane::kInvTemperature, 2447, 12286},
        {drovane::kFinTemperature, 2448, 12287},
        {drovane::kPowerChargeAmount, 2622, 2623},
    }};
    return ids;
}

CDriveSystemMntPage::CDriveSystemMntPage(CDriveMonitorPropSheet* owner)
    : CDMInterfacePropertyPage(owner, kTemplateId) {
    loadSettings();
}

// Inside a destructor the virtual call resolves to this class's StopRead, so it acts on the read
// this page noted in m_pReading.
CDriveSystemMntPage::~CDriveSystemMntPage() {
    (void)StopRead();
}

// Runs from the constructor and again from SetInverterType. A failure is only reported: the page
// stays in use with what m_Data then holds.
void CDriveSystemMntPage::loadSettings() {
    if (m_Data.LoadSettings()) {
        return;
    }
    // Also when the drive changes while the sheet refreshes: the sheet's box holds back the sheet alone.
    if (owner() != nullptr) {
        owner()->boxes().tell(platqt::loadString(kIdsCountMismatch), platqt::MB_ICONEXCLAMATION);
    } else {
        (void)platqt::frameworkMessageBox(platqt::loadString(kIdsCountMismatch), platqt::MB_ICONEXCLAMATION);
    }
}

bool CDriveSystemMntPage::OnInitDialog() {
    auto* grid = new QGridLayout(this);
    constexpr int kRowsPerColumn = 8;
    for (std::size_t i = 0; i < itemIds().size(); ++i) {
        const ItemIds& ids = itemIds()[i];
        m_pLabels[i] =
            new QLabel(platqt::dialogText(kTemplateId, static_cast<std::uint16_t>(ids.label)), this);
        m_pValues[i] = new QLabel(this);
        platqt::setControlId(m_pLabels[i], ids.label);
        platqt::setControlId(m_pValues[i], ids.value);
        m_pValues[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_pValues[i]->setMinimumWidth(72);
        // Eight items fill a pair of columns from the top: item 10 gets row 10 % 8 = 2 and column
        // 10 / 8 * 2 = 2, with its value beside it in column 3.
        const int row = static_cast<int>(i) % kRowsPerColumn;
        const int column = static_cast<int>(i) / kRowsPerColumn * 2;
        grid->addWidget(m_pLabels[i], row, column);
        grid->addWidget(m_pValues[i], row, column + 1);
    }
    // Row 8 lies below the last row used and takes the spare height, so the items stay together at
    // the top.
    grid->setRowStretch(kRowsPerColumn, 1);
    grid->setHorizontalSpacing(4);
    // The values take what the labels leave: the model code is the longest of them.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return CDMInterfacePropertyPage::OnInitDialog();
}

bool CDriveSystemMntPage::OnSetActive() {
    return activateReadingOnce(m_bFirstActivation);
}

std::shared_ptr<drovane::MonitorRead> CDriveSystemMntPage::ReadData(const drovane::MonitorTarget& target) {
    if (auto unread = drovane::unreadRowRead(target)) {
        return unread;
    }
    auto read = std::make_shared<SystemMonitorRead>(
        target, [](drovane::CDSystemMonitorData& table, int station, std::stop_token stop) {
            return table.ReadAll(station, stop);
        });
    // The copy lets SetInverterType reload m_Data on the interface thread while the worker still
    // reads into its own table.
    read->data().copyFrom(m_Data);
    // The page notes the read weakly, so the returned pointer alone keeps it alive, and StopRead
    // may find it gone.
    m_pReading = read;
    return read;
}

int CDriveSystemMntPage::showData(drovane::MonitorRead& read, int result) {
    const auto& system = static_cast<const SystemMonitorRead&>(read);
    // The callback holds system by reference, so it has to run before showData returns.
    return showBlockRead(system.outcome(), system.target().row, result, [this, &system] {
        // Only these fields and the item values come back, not the whole table, so settings loaded
        // since the copy was made stay in place.
        m_Data.setU97(system.data().u97());
        m_Data.setSeries(system.data().series());
        for (int i = 0; i < drovane::CDSystemMonitorData::kItems; ++i) {
            const auto item = static_cast<SystemItem>(i);
            m_Data.setItemValue(item, system.data().itemValue(item));
        }
        ShowValues();
        return drovane::kMonitorShown;
    });
}

int CDriveSystemMntPage::StopRead() {
    drovane::resumeRead(m_pReading);
    return 0;
}

void CDriveSystemMntPage::SetInverterType(short modelKind) {
    // A read in flight keeps the table it copied; the values stay until a read has them again.
    m_Data.SetModelKind(modelKind);
    loadSettings();
}

// Empties the widgets only. m_Data keeps its values, and ShowValues called without a new read
// would put them back.
void CDriveSystemMntPage::clearValues() {
    for (QLabel* value : m_pValues) {
        if (value != nullptr) {
            value->clear();
        }
    }
}

void CDriveSystemMntPage::ShowValues() {
    // OnInitDialog makes all the widgets in one loop, so the first one tells whether any exist.
    if (m_pValues[0] == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < itemIds().size(); ++i) {
        const SystemItem item = itemIds()[i].item;
        // An item the table does not show is greyed, label and value alike, but keeps its cell and
        // still gets its text.
        const bool shown = m_Data.IsItemShown(item);
        m_pLabels[i]->setEnabled(shown);
        m_pValues[i]->setEnabled(shown);
        m_pValues[i]->setText(QString::fromStdString(m_Data.ValueText(item)));
    }
    // The fan caption depends on the table, so it is set with each showing of values; an empty
    // string leaves the label as it was.
    const std::string fan =
        platqt::loadString(m_Data.fanLabelIsAlternate() ? kIdsFanRunTimeAlternate : kIdsFanRunTime);
    if (!fan.empty()) {
        platqt::findControl<QLabel>(this, kFanLabelId)->setText(QString::fromStdString(fan));
    }
}
