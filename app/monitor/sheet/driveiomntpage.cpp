/*
 * Builds seventeen terminal rows of lamp, caption, function name and logic, and fills them from a
 * table read on the sheet's worker. OnInitDialog creates the controls hidden; the sheet then calls
 * ReadData for a read object, runs it on the worker and hands it back to showData, which passes
 * the finished table to ShowValues. Control ids, row controls and table rows share one index,
 * inputs first and outputs after them. The page keeps the model kind for the next read and a weak
 * pointer to the read in progress, which StopRead uses.
 */
#include "monitor/sheet/driveiomntpage.h"

#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "monitor/sheet/drivemonitorsheet.h"
#include "monitor/sheet/iomonitordata.h"
#include "platform/qt/controlid.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resources.h"
#include "platform/qt/resourcetext.h"
#include "ui/controls/coloredit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

namespace {

using IOMonitorRead = drovane::BlockMonitorRead<drovane::CIOMonitorData>;

constexpr platqt::ColorRef kFieldBackground = platqt::makeColorRef(210, 210, 166);
constexpr platqt::ColorRef kFieldText = platqt::makeColorRef(0, 0, 0);

} // namespace

// The position in this list is the terminal's row number in m_Rows and in the table's rows() as
// well, so an entry moved here would put one terminal's ids on the controls of another.
const std::array<CDriveIOMntPage::RowIds, 17>& CDriveIOMntPage::rowIds() {
    static const std::array<RowIds, 17> ids{{
        {12101, 12121, 12141, 12161},
        {12102, 12122, 12142, 12162},
        {12103, 12123, 12143, 12163},
        {12104, 12124, 12144, 12164},
        {12105, 12125, 12145, 12165},
        {12106, 12126, 12146, 12166},
        {12107, 12127, 12147, 12167},
        {12108, 12128, 12148, 12168},
        {12109, 12129, 12149, 12169},
        {12111, 12131, 12151, 12170},
        {12112, 12132, 12152, 12171},
        {12181, 12201, 12221, 12241},
        {12182, 12202, 12222, 12242},
        {12183, 12203, 12223, 12243},
        {12184, 12204, 12224, 12244},
        {12185, 12205, 12225, 12245},
        {12191, 12211, 12231, 12246},
    }};
    return ids;
}

CDriveIOMntPage::CDriveIOMntPage(CDriveMonitorPropSheet* owner)
    : CDMInterfacePropertyPage(owner, kTemplateId) {
    // Room for eleven terminals with their assignments; the sheet takes the largest of its pages.
    setTemplateSize({640, 330});
}

CDriveIOMntPage::~CDriveIOMntPage() {
    (void)StopRead();
}

// The bitmaps are loaded before the controls because the loop at the end already puts m_BitmapNone
// on the lamps. The base class is called last, when all the rows exist.
bool CDriveIOMntPage::OnInitDialog() {
    m_BitmapSet = platqt::loadBitmap(kBitmapSet);
    m_BitmapClear = platqt::loadBitmap(kBitmapClear);
    m_BitmapNone = platqt::loadBitmap(kBitmapNone);
    auto* columns = new QHBoxLayout(this);
    const auto makeGroup = [this, columns](std::uint16_t id, int first, int count) {
        auto* group = new QGroupBox(this);
        platqt::setControlId(group, id);
        group->setTitle(platqt::dialogText(CDriveIOMntPage::kTemplateId, id));
        auto* grid = new QGridLayout(group);
        for (int i = 0; i < count; ++i) {
            const RowIds& ids = rowIds()[static_cast<std::size_t>(first + i)];
            RowControls& row = m_Rows[static_cast<std::size_t>(first + i)];
            row.lamp = new QLabel(group);
            row.caption = new QLabel(group);
            row.name = new CColorEdit(group);
            row.logic = new CColorEdit(group);
            platqt::setControlId(row.lamp, ids.lamp);
            platqt::setControlId(row.caption, ids.caption);
            platqt::setControlId(row.name, ids.name);
            platqt::setControlId(row.logic, ids.logic);
            row.lamp->setFixedSize(16, 16);
            row.caption->setMinimumWidth(48);
            row.name->setMinimumWidth(110);
            row.logic->setFixedWidth(48);
            // The fields only display: they refuse typing and take no focus, so tabbing passes
            // them by.
            for (CColorEdit* field : {row.name, row.logic}) {
                field->SetReadOnly(1);
                field->SetTextColor(kFieldText);
                field->SetBkColor(kFieldBackground);
                field->setFocusPolicy(Qt::NoFocus);
            }
            grid->addWidget(row.lamp, i, 0);
            grid->addWidget(row.caption, i, 1);
            grid->addWidget(row.name, i, 2);
            grid->addWidget(row.logic, i, 3);
        }
        // The empty grid line after the last row takes the spare height, which keeps the rows
        // together at the top when one group has fewer of them than the other.
        grid->setRowStretch(count, 1);
        columns->addWidget(group, 1);
    };
    makeGroup(drovane::kIdcIoMonitorInputGroup, 0, drovane::CIOMonitorData::kInputRows);
    makeGroup(drovane::kIdcIoMonitorOutputGroup, drovane::CIOMonitorData::kInputRows,
              drovane::CIOMonitorData::kOutputRows);
    // Until the first read nothing is known of the drive's terminals.
    for (RowControls& row : m_Rows) {
        row.lamp->setPixmap(m_BitmapNone);
        row.lamp->hide();
        row.caption->hide();
        row.name->hide();
        row.logic->hide();
    }
    return CDMInterfacePropertyPage::OnInitDialog();
}

// The sheet is told that a page is active before the base class does its own activation.
bool CDriveIOMntPage::OnSetActive() {
    if (owner() != nullptr) {
        owner()->SetPageActive(1);
    }
    return CDMInterfacePropertyPage::OnSetActive();
}

// A target for which unreadRowRead supplies a read gets that one and no terminal table is loaded.
// Otherwise a new read is made with the model kind as it stands now, so a later SetInverterType
// affects the following read and not this one.
std::shared_ptr<drovane::MonitorRead> CDriveIOMntPage::ReadData(const drovane::MonitorTarget& target) {
    if (auto unread = drovane::unreadRowRead(target)) {
        return unread;
    }
    // The read loads its own terminal table, so the interface thread never shares it with the worker.
    auto read = std::make_shared<IOMonitorRead>(
        target,
        [](drovane::CIOMonitorData& table, int station, std::stop_token stop) {
            // Reload comes first because ReadAll works on the rows it has set up. The lambda
            // captures nothing of the page and works on the table it is handed.
            table.Reload();
            return table.ReadAll(station, stop);
        },
        drovane::kestromDriveAccess(), m_nModelKind.load());
    // The member is a weak pointer: the sheet's worker job owns the read, and the page does not
    // prolong its life.
    m_pReading = read;
    return read;
}

// The cast is unchecked, so read must be one that ReadData built as an IOMonitorRead. The lambda
// supplies the success case: it fills the rows and reports kMonitorShown, which lets the sheet arm
// its next tick.
int CDriveIOMntPage::showData(drovane::MonitorRead& read, int result) {
    const auto& io = static_cast<const IOMonitorRead&>(read);
    return showBlockRead(io.outcome(), io.target().row, result, [this, &io] {
        ShowValues(io.data());
        return drovane::kMonitorShown;
    });
}

int CDriveIOMntPage::StopRead() {
    drovane::resumeRead(m_pReading);
    return 0;
}

void CDriveIOMntPage::SetInverterType(short modelKind) {
    // Every read loads the table afresh for this kind; a read in progress keeps its own.
    m_nModelKind = modelKind;
}

void CDriveIOMntPage::clearValues() {
    // The terminals keep their captions; no lamp is lit and no assignment is told.
    for (const RowControls& row : m_Rows) {
        // The sheet clears all its pages, also one whose controls have not been made yet.
        // OnInitDialog fills the rows in order, so a missing lamp means that there is nothing
        // further to clear.
        if (row.lamp == nullptr) {
            return;
        }
        row.lamp->setPixmap(m_BitmapNone);
        row.lamp->setEnabled(false);
        row.name->clear();
        row.logic->clear();
    }
}

// Each row carries two independent flags: viewPresent governs the lamp and the caption,
// functionPresent the name and the logic. A terminal can therefore show its state without an
// assignment. Every property is set on each call, as a row hidden for one model kind may be needed
// for the next.
void CDriveIOMntPage::ShowValues(const drovane::CIOMonitorData& table) {
    for (std::size_t i = 0; i < m_Rows.size(); ++i) {
        const drovane::IOMonitorRow& row = table.rows()[i];
        const RowControls& controls = m_Rows[i];
        if (controls.lamp == nullptr) {
            return;
        }
        const bool view = row.viewPresent != 0;
        const bool function = row.functionPresent != 0;
        controls.lamp->setEnabled(view);
        // With viewPresent 1 and bitState 0 the lamp gets m_BitmapClear, with bitState 1
        // m_BitmapSet. With viewPresent 0 the bit is ignored and the lamp is hidden.
        controls.lamp->setPixmap(view ? (row.bitState != 0 ? m_BitmapSet : m_BitmapClear) : m_BitmapNone);
        controls.lamp->setVisible(view);
        controls.caption->setText(view ? QString::fromStdString(row.caption) : QString());
        controls.caption->setVisible(view);
        controls.caption->setEnabled(view);
        // Rows from kInputRows on are outputs. GetValueName is told which side it is on, along
        // with the key made from the row's function word.
        const bool outputs = i >= static_cast<std::size_t>(drovane::CIOMonitorData::kInputRows);
        const QString name =
            function
                ? QString::fromStdString(table.GetValueName(
                      outputs, drovane::CIOMonitorData::valueKey(table.functionWord(static_cast<int>(i)))))
                : QString();
        const QString logic = function
                                  ? platqt::dialogText(CDriveIOMntPage::kTemplateId,
                                                       row.closeLogic != 0 ? drovane::kIdcIoMonitorTextClose
                                                                           : drovane::kIdcIoMonitorTextOpen)
                                  : QString();
        controls.name->setText(name);
        controls.logic->setText(logic);
        // Setting the text leaves the cursor at its end, which would scroll a long name so that
        // its beginning is cut off. Position 0 shows the start.
        controls.name->setCursorPosition(0);
        for (CColorEdit* field : {controls.name, controls.logic}) {
            field->setVisible(function);
            field->setEnabled(function);
        }
    }
}
