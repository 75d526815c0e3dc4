/*
 * Edits a table of drive addresses and reads or writes their values, by button or repeatedly on a
 * timer. The rows in m_Rows are the truth: handlers store what the user types there, drive reads
 * are applied there, and RefreshRows redraws the controls from them. Button actions call the drive
 * directly under a wait cursor, while automatic reading hands a worker copies of its inputs and
 * takes the outcome back through a callback. A ticket number tells that callback whether its read
 * still counts. Closing the window saves the settings, ends automatic reading and only hides it.
 */
#include "params/custom/custompara.h"

#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "Kestrom.h"
#include "messages/messages.h"
#include "platform/qt/controlid.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"
#include "platform/qt/waitcursor.h"
#include "platform/qt/worker.h"
#include "platform/text.h"
#include "ui/controls/connectioncombo.h"
#include "ui/controls/connectionlist.h"

#include <algorithm>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using namespace drovane;

// The control ids of one table row, from its enable box to its write box.
struct RowIds {
    int enable;
    int address;
    int value;
    int comment;
    int write;
};

// The array index is the row index. The ids of the first ten rows rise by one, but from the
// eleventh on they do not (2638 is followed by 2651), so they are looked up and not computed.
constexpr std::array<RowIds, kCustomParaRowCount> kRowIds{{
    {2629, 2889, 11025, 11035, 2641}, {2630, 2890, 11026, 11036, 2642}, {2631, 2891, 11027, 11037, 2643},
    {2632, 2892, 11028, 11038, 2644}, {2633, 2893, 11029, 11039, 2645}, {2634, 2894, 11030, 11040, 2646},
    {2635, 2895, 11031, 11041, 2647}, {2636, 2896, 11032, 11042, 2648}, {2637, 2897, 11033, 11043, 2649},
    {2638, 2898, 11034, 11044, 2650}, {2651, 2900, 11045, 11046, 2652}, {2653, 2901, 11047, 11048, 2654},
    {2655, 2902, 11049, 11050, 2656}, {2657, 2903, 11051, 11052, 2658}, {2659, 2904, 11053, 11054, 2660},
    {2661, 2905, 11055, 11056, 2662}, {2663, 2907, 11057, 11058, 2664}, {2665, 2908, 11059, 11060, 2666},
    {2667, 2909, 11061, 11062, 2668}, {2669, 2910, 11063, 11064, 2670},
}};

constexpr int kConnectionRows = 32;
constexpr int kAddressWidth = 50;
constexpr int kValueWidth = 60;
constexpr int kCommentWidth = 260;
constexpr int kComboWidth = 200;
// The size in bytes of the buffer that receives the library's error text in messageText.
constexpr int kResultTextSize = 600;

bool chineseTexts() {
    return platqt::loadString(kIdsLanguageTag) == "CHS";
}

} // namespace

// The order is fixed: OnInitDialog writes into the controls, so they must exist first. The timer
// is single-shot, which leaves it to the code that handles a tick or an outcome to ask for the
// next one.
CCustomPara::CCustomPara(QWidget* parent) : QDialog(parent) {
    setWindowTitle(platqt::dialogText(kIddCustomPara, 0));
    autoReadTimer_.setSingleShot(true);
    connect(&autoReadTimer_, &QTimer::timeout, this, &CCustomPara::OnTimer);
    worker_ = std::make_unique<platqt::Worker>(this);
    buildControls();
    OnInitDialog();
}

CCustomPara::~CCustomPara() {
    // The timer stops first, so that no tick can hand the worker a new read while it is being
    // taken down.
    autoReadTimer_.stop();
    ++readTicket_;
    // The job reads through m_Gate: it ends at its next row, and is waited for here.
    worker_.reset();
}

void CCustomPara::buildControls() {
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    for (const auto& [id, column] :
         {std::pair{kIdcCustomHeadAddress, 1}, std::pair{kIdcCustomHeadValue, 2},
          std::pair{kIdcCustomHeadComment, 3}, std::pair{kIdcCustomHeadWrite, 4}}) {
        grid->addWidget(platqt::withControlId(new QLabel(platqt::dialogText(kIddCustomPara, id), this), id),
                        0, column);
    }
    for (int i = 0; i < kCustomParaRowCount; ++i) {
        const RowIds& ids = kRowIds[static_cast<std::size_t>(i)];
        RowControls& row = controls_[static_cast<std::size_t>(i)];
        row.enable = platqt::withControlId(new QCheckBox(QString::number(i + 1), this), ids.enable);
        row.address = platqt::withControlId(new QLineEdit(this), ids.address);
        row.value = platqt::withControlId(new QLineEdit(this), ids.value);
        row.comment = platqt::withControlId(new QLineEdit(this), ids.comment);
        row.write = platqt::withControlId(new QCheckBox(this), ids.write);
        row.address->setFixedWidth(kAddressWidth);
        row.address->setMaxLength(5);
        // This limits what can be typed; OnCommentChange still passes the text through
        // cutCustomComment before storing it.
        row.comment->setMaxLength(static_cast<int>(kCustomCommentMax));
        row.value->setFixedWidth(kValueWidth);
        row.comment->setMinimumWidth(kCommentWidth);
        // The address is taken over when the focus leaves its box, which eventFilter sees. The
        // other boxes are handled by signals.
        row.address->installEventFilter(this);
        // clicked and textEdited report user actions only. RefreshRows can therefore set boxes and
        // texts without these handlers running and writing back into m_Rows.
        connect(row.enable, &QCheckBox::clicked, this, [this, i] { OnRowEnable(i); });
        connect(row.write, &QCheckBox::clicked, this, [this, i] { OnRowWriteFlag(i); });
        connect(row.value, &QLineEdit::textEdited, this, [this, i] { OnValueChange(i); });
        connect(row.comment, &QLineEdit::textEdited, this, [this, i] { OnCommentChange(i); });
        // Grid row 0 holds the headings, so table row i sits in grid row i + 1.
        grid->addWidget(row.enable, i + 1, 0);
        grid->addWidget(row.address, i + 1, 1);
        grid->addWidget(row.value, i + 1, 2);
        grid->addWidget(row.comment, i + 1, 3);
        grid->addWidget(row.write, i + 1, 4, Qt::AlignCenter);
    }

    m_Combo = platqt::withControlId(new QComboBox(this), kIdcCustomConnection);
    m_Combo->setMinimumWidth(kComboWidth);
    refillOnFocusEntry(*m_Combo, [this] { OnSetfocusConnection(); });
    // activated fires on a user's choice, even of the entry already chosen, and not when the code
    // sets the index.
    connect(m_Combo, &QComboBox::activated, this, &CCustomPara::OnSelchangeConnection);
    allBox_ = platqt::withControlId(
        new QCheckBox(platqt::dialogText(kIddCustomPara, kIdcCustomSelectAll), this), kIdcCustomSelectAll);
    hexBox_ = platqt::withControlId(new QCheckBox(platqt::dialogText(kIddCustomPara, kIdcCustomHex), this),
                                    kIdcCustomHex);
    autoReadBox_ = platqt::withControlId(
        new QCheckBox(platqt::dialogText(kIddCustomPara, kIdcCustomAutoRead), this), kIdcCustomAutoRead);
    periodEdit_ = platqt::withControlId(new QLineEdit(this), kIdcCustomPeriod);
    periodEdit_->setFixedWidth(kAddressWidth);
    readButton_ = platqt::withControlId(
        new QPushButton(platqt::dialogText(kIddCustomPara, kIdcCustomRead), this), kIdcCustomRead);
    writeButton_ = platqt::withControlId(
        new QPushButton(platqt::dialogText(kIddCustomPara, kIdcCustomWrite), this), kIdcCustomWrite);
    alarmButton_ = platqt::withControlId(
        new QPushButton(platqt::dialogText(kIddCustomPara, kIdcCustomMockAlarm), this), kIdcCustomMockAlarm);
    auto* ok =
        platqt::withControlId(new QPushButton(platqt::dialogText(kIddCustomPara, kIdcOk), this), kIdcOk);
    connect(allBox_, &QCheckBox::clicked, this, &CCustomPara::OnSelectAll);
    connect(hexBox_, &QCheckBox::clicked, this, &CCustomPara::OnHexMode);
    connect(autoReadBox_, &QCheckBox::clicked, this, &CCustomPara::OnAutoRead);
    connect(periodEdit_, &QLineEdit::textEdited, this, &CCustomPara::OnPeriodChange);
    connect(readButton_, &QPushButton::clicked, this, &CCustomPara::OnRead);
    connect(writeButton_, &QPushButton::clicked, this, &CCustomPara::OnWrite);
    connect(alarmButton_, &QPushButton::clicked, this, &CCustomPara::OnMockAlarm);
    connect(ok, &QPushButton::clicked, this, &CCustomPara::OnOK);

    auto* top = new QHBoxLayout;
    top->addWidget(
        platqt::withControlId(new QLabel(platqt::dialogText(kIddCustomPara, kIdcCustomConnectionLabel), this),
                              kIdcCustomConnectionLabel));
    top->addWidget(m_Combo);
    top->addStretch();
    top->addWidget(allBox_);
    top->addWidget(hexBox_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(autoReadBox_);
    bottom->addWidget(platqt::withControlId(
        new QLabel(platqt::dialogText(kIddCustomPara, kIdcCustomPeriodLabel), this), kIdcCustomPeriodLabel));
    bottom->addWidget(periodEdit_);
    bottom->addStretch();
    for (QPushButton* button : {readButton_, writeButton_, alarmButton_, ok}) {
        // Without this, Enter in one of the edit boxes could press a button and so read from or
        // write to the drive.
        button->setAutoDefault(false);
        bottom->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grid);
    layout->addLayout(bottom);
}

void CCustomPara::OnInitDialog() {
    FillConnectionCombo(0);
    LoadSettings();
    RefreshRows();
    // Set last: until then the handlers for address, value, comment and period return without
    // storing anything.
    m_bInitialised = true;
}

// Rebuilds the list and selects the entry whose connection row is keepRow, or the first entry when
// keepRow is 0 or no longer listed. List index and row differ: with rows 2, 5 and 7 listed,
// keepRow 5 selects index 1, and keepRow 4 is not found and selects index 0. An empty list leaves
// m_nComboSel at -1.
void CCustomPara::FillConnectionCombo(int keepRow) {
    // Clearing and refilling change the current index, and no listener should see these
    // intermediate states.
    const QSignalBlocker quiet(m_Combo);
    m_Combo->clear();
    (void)m_ConnSet.readData(nullptr); // a file that cannot be read lists nothing
    const ConnectionList list = listConnections(m_ConnSet, kConnectionRows);
    for (const ConnectionEntry& entry : list.entries) {
        m_Combo->addItem(QString::fromStdString(entry.text), entry.row);
    }
    m_nComboSel = -1;
    if (list.entries.empty()) {
        return; // the connection data keeps the row the file selected
    }
    const int kept = keepRow > 0 ? m_Combo->findData(keepRow) : -1;
    m_nComboSel = std::max(kept, 0);
    m_Combo->setCurrentIndex(m_nComboSel);
    (void)m_ConnSet.setConnectionNo(list.entries[static_cast<std::size_t>(m_nComboSel)].row);
}

void CCustomPara::OnSetfocusConnection() {
    const platqt::WaitCursor wait;
    // The station is compared before and after the refill, not the list index: the same row can
    // come back with another station, and the same station can move to another index.
    const int station = m_ConnSet.getConnectionKNo();
    const int chosen = m_nComboSel >= 0 ? m_Combo->itemData(m_nComboSel).toInt() : 0;
    FillConnectionCombo(chosen);
    if (m_ConnSet.getConnectionKNo() != station) {
        driveChanged();
    }
}

// Drops what was read from the previous drive before redrawing, so that its values are not taken
// for those of the new one.
void CCustomPara::driveChanged() {
    forgetDriveWords(m_Rows);
    RefreshRows();
}

// Switches to the drive of the chosen entry. The box already shows the new entry when this runs,
// whereas m_nComboSel still holds the previous one until the switch is accepted.
void CCustomPara::OnSelchangeConnection(int index) {
    const auto row = rowOfEntry(m_Combo->itemText(index).toStdString());
    stConnectedSet info{};
    if (!row || m_ConnSet.getInformation(*row, &info) != 0 || index == m_nComboSel) {
        return;
    }
    bool busy = false;
    {
        const platqt::WaitCursor wait;
        // The question is about the station being left, since setConnectionNo has not been called
        // yet. If it is busy, the box goes back to the old entry and the connection stays.
        busy = m_ConnSet.IsProcessing(m_ConnSet.getConnectionKNo()) != 0;
    }
    if (busy) {
        (void)platqt::frameworkMessageBox(platqt::loadString(kIdsDriveBusy), platqt::MB_OK);
        m_Combo->setCurrentIndex(m_nComboSel);
        return;
    }
    (void)m_ConnSet.setConnectionNo(*row);
    m_nComboSel = index;
    driveChanged();
}

void CCustomPara::LoadSettings() {
    const CustomParaSettings settings = loadCustomParaSettings();
    m_nPeriod = settings.periodMs;
    m_Rows = settings.rows;
}

void CCustomPara::SaveSettings() {
    saveCustomParaSettings({m_nPeriod, m_Rows});
}

// Redraws all rows and the period from the stored state. A blank row shows an empty value instead
// of its stored number, and a value can be typed only where the write box is set. The period is
// divided for display only: 2500 ms shows as 2 and the timer still runs at 2500.
void CCustomPara::RefreshRows() {
    for (int i = 0; i < kCustomParaRowCount; ++i) {
        const CustomParaRow& row = m_Rows[static_cast<std::size_t>(i)];
        const RowControls& c = controls_[static_cast<std::size_t>(i)];
        c.enable->setChecked(row.enabled);
        c.write->setChecked(row.write);
        c.address->setText(QString::fromStdString(row.address.text));
        c.value->setText(row.blank ? QString() : QString::fromStdString(customValueText(row.value, m_bHex)));
        c.value->setReadOnly(!row.write);
        c.comment->setText(QString::fromStdString(std::string(shownCustomComment(row.comment))));
        enableRowControls(i, row.enabled);
    }
    // Whole seconds are shown; the period stays what it is until the user types one.
    periodEdit_->setText(QString::number(m_nPeriod / 1000));
}

// The row's own enable box is left out, or a disabled row could not be switched on again.
void CCustomPara::enableRowControls(int row, bool enabled) {
    const RowControls& c = controls_[static_cast<std::size_t>(row)];
    for (QWidget* control : {static_cast<QWidget*>(c.address), static_cast<QWidget*>(c.value),
                             static_cast<QWidget*>(c.comment), static_cast<QWidget*>(c.write)}) {
        control->setEnabled(enabled);
    }
}

void CCustomPara::OnRowEnable(int row) {
    const bool enabled = controls_[static_cast<std::size_t>(row)].enable->isChecked();
    // Reading and writing take their rows from m_Rows and not from the controls, so the state of
    // the box must be stored there.
    m_Rows[static_cast<std::size_t>(row)].enabled = enabled;
    enableRowControls(row, enabled);
}

void CCustomPara::OnRowWriteFlag(int row) {
    const bool write = controls_[static_cast<std::size_t>(row)].write->isChecked();
    m_Rows[static_cast<std::size_t>(row)].write = write;
    controls_[static_cast<std::size_t>(row)].value->setReadOnly(!write);
}

void CCustomPara::OnAddressKillFocus(int row) {
    CustomParaRow& r = m_Rows[static_cast<std::size_t>(row)];
    if (!m_bInitialised || !r.enabled) {
        return;
    }
    QLineEdit* edit = controls_[static_cast<std::size_t>(row)].address;
    // Converting on leaving the box, not at each key, lets the user pass through unfinished
    // addresses. The text is then replaced by the form that was stored.
    r.address = customAddress(edit->text().toStdString());
    edit->setText(QString::fromStdString(r.address.text));
}

void CCustomPara::OnValueChange(int row) {
    CustomParaRow& r = m_Rows[static_cast<std::size_t>(row)];
    if (!m_bInitialised || !r.enabled) {
        return;
    }
    QLineEdit* edit = controls_[static_cast<std::size_t>(row)].value;
    // The text is interpreted in the number base now shown, at each key. A corrected value is
    // written back at once, so the box and the stored number agree; setText does not emit
    // textEdited, so this does not call itself.
    const CustomValue value = customValue(edit->text().toStdString(), m_bHex);
    if (value.corrected) {
        edit->setText(QString::fromStdString(customValueText(value.value, m_bHex)));
    }
    r.value = value.value;
    // A typed value no longer counts as read from the drive, and the row is no longer blank even
    // if nothing was ever read.
    r.fromDrive = false;
    r.blank = false;
}

void CCustomPara::OnCommentChange(int row) {
    CustomParaRow& r = m_Rows[static_cast<std::size_t>(row)];
    if (!m_bInitialised || !r.enabled) {
        return;
    }
    r.comment = cutCustomComment(controls_[static_cast<std::size_t>(row)].comment->text().toStdString());
}

void CCustomPara::OnPeriodChange() {
    if (!m_bInitialised) {
        return;
    }
    const CustomPeriod period = customPeriod(periodEdit_->text().toStdString());
    if (period.corrected) {
        periodEdit_->setText(QString::number(period.seconds));
    }
    // Typed seconds are stored as milliseconds, so 3 becomes 3000. A timer already running keeps
    // its interval; the new period counts from its next start.
    m_nPeriod = period.seconds * 1000;
}

void CCustomPara::OnSelectAll() {
    const bool enabled = allBox_->isChecked();
    for (int i = 0; i < kCustomParaRowCount; ++i) {
        // Setting the box in code does not run OnRowEnable, so the stored flag and the row's
        // controls are updated here too.
        controls_[static_cast<std::size_t>(i)].enable->setChecked(enabled);
        m_Rows[static_cast<std::size_t>(i)].enabled = enabled;
        enableRowControls(i, enabled);
    }
}

void CCustomPara::OnHexMode() {
    // The rows store numbers, so changing the base needs only a redraw and converts nothing.
    m_bHex = hexBox_->isChecked();
    RefreshRows();
}

void CCustomPara::OnRead() {
    // One list serves both the reading and the applying, which is how the words read are matched
    // to their rows.
    const std::vector<CustomRowAddress> addresses = enabledAddresses(m_Rows);
    CustomRead read;
    {
        // The inner block ends the wait cursor before the message box opens. The writing and the
        // mock alarm do the same.
        const platqt::WaitCursor wait;
        read = readCustomRows(m_Gate, m_ConnSet.getConnectionKNo(), addresses);
    }
    // The rows read before a failing one keep their words.
    applyCustomRead(m_Rows, addresses, read);
    // The redraw comes before the message, so the new values can be seen while the box is open.
    RefreshRows();
    showMessage(CustomParaAction::Read, read.result);
}

void CCustomPara::OnWrite() {
    short result = 0;
    {
        const platqt::WaitCursor wait;
        // The stored rows are sent, not the texts in the boxes; the handlers have kept the two in
        // step.
        result = writeCustomRows(m_Gate, m_ConnSet.getConnectionKNo(), m_Rows);
    }
    showMessage(CustomParaAction::Write, result);
}

void CCustomPara::OnMockAlarm() {
    short result = 0;
    {
        const platqt::WaitCursor wait;
        result = sendMockAlarm(m_Gate, m_ConnSet.getConnectionKNo());
    }
    showMessage(CustomParaAction::MockAlarm, result);
}

void CCustomPara::OnAutoRead() {
    m_bAutoRead = autoReadBox_->isChecked();
    if (m_bAutoRead) {
        // The first read comes one period after switching on, not at once.
        autoReadTimer_.start(m_nPeriod);
    } else {
        stopAutoRead();
    }
    // Reading, writing and the mock alarm by button are barred while automatic reading is on.
    setButtonsEnabled(!m_bAutoRead);
}

// Ends automatic reading from whichever side: the user's box, a failed read or the closing of the
// window. It can be called when reading is already off.
void CCustomPara::stopAutoRead() {
    m_bAutoRead = false;
    autoReadTimer_.stop();
    // A read under way goes on to its end; its outcome is dropped.
    ++readTicket_;
    // For the calls that do not come from the box itself. Clearing it in code emits no clicked, so
    // OnAutoRead is not entered again.
    autoReadBox_->setChecked(false);
    setButtonsEnabled(true);
}

void CCustomPara::setButtonsEnabled(bool enabled) {
    for (QPushButton* button : {readButton_, writeButton_, alarmButton_}) {
        button->setEnabled(enabled);
    }
}

// Starts one automatic read. The next tick is set only when the outcome is in, so the reads never
// overlap and the period is the pause between them: with 2 s and a read of 0.5 s, they start about
// 2.5 s apart.
void CCustomPara::OnTimer() {
    autoReadTimer_.stop();
    if (!m_bAutoRead) {
        return;
    }
    if (readBusy_) {
        // A read from before an off and on is still under way: the next tick tries again.
        autoReadTimer_.start(m_nPeriod);
        return;
    }
    if (m_ConnSet.IsChange() != 0) {
        // The file's selection is not the user's: the row chosen in the list stays the one read, under the
        // entry the file now gives it. A row moved to another station is another drive: nothing read
        // from the one before stays on show.
        const int station = m_ConnSet.getConnectionKNo();
        FillConnectionCombo(m_nComboSel >= 0 ? m_Combo->itemData(m_nComboSel).toInt() : 0);
        if (m_ConnSet.getConnectionKNo() != station) {
            driveChanged();
        }
    }
    // The job gets the station and the addresses as copies and shares only m_Gate with the window,
    // so the user can go on editing rows while it runs.
    const unsigned ticket = readTicket_;
    const int station = m_ConnSet.getConnectionKNo();
    auto addresses = enabledAddresses(m_Rows);
    readBusy_ =
        worker_->run([gate = &m_Gate, station, addresses](
                         std::stop_token stop) { return readCustomRows(*gate, station, addresses, stop); },
                     [this, ticket, addresses](const CustomRead& read) {
                         // Cleared for a dropped outcome as well; otherwise later ticks would go
                         // on waiting for a read that has ended.
                         readBusy_ = false;
                         // Switching off raises readTicket_. A read started under ticket 4 finds 5
                         // on its return, and its words are not applied even if reading is on
                         // again by then.
                         if (ticket == readTicket_) {
                             applyAutoRead(addresses, read);
                         } else if (m_bAutoRead && !autoReadTimer_.isActive()) {
                             // Reading was switched on again in the meantime. A tick already
                             // pending is left alone, since starting the timer again would push it
                             // back.
                             autoReadTimer_.start(m_nPeriod);
                         }
                     });
}

void CCustomPara::applyAutoRead(const std::vector<CustomRowAddress>& addresses, const CustomRead& read) {
    // As with the read button, this comes before the result is tested, so the rows read before a
    // failure are shown.
    applyCustomRead(m_Rows, addresses, read);
    RefreshRows();
    if (read.result != 0) {
        // Stopped before the message opens, so no further tick can fail and stack up more boxes
        // while the user reads this one.
        stopAutoRead();
        // The automatic reading is off: the box holds back this window alone, and nothing waits for it.
        openStyledMessage(this, messageText(CustomParaAction::Read, read.result), platqt::MB_OK, [](int) {});
        return;
    }
    if (m_bAutoRead) {
        // A successful read shows no message and only asks for the next tick.
        autoReadTimer_.start(m_nPeriod);
    }
}

void CCustomPara::ShowResultMessage(bool failed, int kind) {
    // Only 1 to 3 are turned into an action; any other kind is ignored. A failure reported this
    // way has no result code of its own and is passed on as kCustomNoRows.
    if (kind >= 1 && kind <= 3) {
        showMessage(static_cast<CustomParaAction>(kind), failed ? kCustomNoRows : short{0});
    }
}

void CCustomPara::showMessage(CustomParaAction action, short result) {
    // A success is news, not a warning; a failure keeps the framework's warning icon.
    const unsigned icon = result != 0 ? 0U : platqt::MB_ICONINFORMATION;
    (void)platqt::frameworkMessageBox(messageText(action, result), platqt::MB_OK | icon);
}

// Builds the text of a result box: the message for the action, changed for a link fault, then
// combined with the window title and the chosen drive's entry. The drive is empty when nothing is
// listed.
std::string CCustomPara::messageText(CustomParaAction action, short result) const {
    const bool failed = result != 0;
    std::string text = customParaMessage(action, failed, chineseTexts());
    if (customLinkFault(result)) {
        // A drive that does not answer is no fault of the address: the second line says what the link found.
        std::array<char, kResultTextSize> reason{};
        (void)srvPrd_ErrString_Get(result, kResultTextSize, reason.data());
        // Keeps the first line and replaces the rest, so "A\nB" becomes "A\nreason". Without a
        // line break, find returns npos, the whole text stays and the reason follows on a new
        // line.
        text = text.substr(0, text.find('\n')) + "\n" + std::string(plat::bufferText(reason));
    }
    // Its first line names the tool and the drive, as other windows' boxes about a drive do.
    const std::string drive = m_nComboSel >= 0 ? m_Combo->itemText(m_nComboSel).toStdString() : std::string();
    return windowDriveText(platqt::dialogText(kIddCustomPara, 0).toStdString(), drive, text);
}

// The window survives with its rows and its selected connection, so it can be shown again as it
// was. A worker read still under way finishes in the background and is dropped.
void CCustomPara::OnOK() {
    SaveSettings();
    stopAutoRead();
    hide();
}

void CCustomPara::OnClose() {
    SaveSettings();
    stopAutoRead();
    hide();
}

// Replaces the base behaviour, so that a dialog accepted by other means also saves and stops
// reading before it hides. reject does the same for Escape.
void CCustomPara::accept() {
    OnOK();
}

void CCustomPara::reject() {
    OnClose();
}

void CCustomPara::closeEvent(QCloseEvent* event) {
    OnClose();
    event->ignore(); // hidden, not ended: the frame deletes the tool
}

bool CCustomPara::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        const auto found = std::ranges::find(
            controls_, watched, [](const RowControls& c) { return static_cast<QObject*>(c.address); });
        // Controls are stored in row order, so the position found is the row index. Focus leaving
        // any other watched object matches nothing.
        if (found != controls_.end()) {
            OnAddressKillFocus(static_cast<int>(found - controls_.begin()));
        }
    }
    // The event is passed on in every case, because the edit box still needs its own focus
    // handling.
    return QDialog::eventFilter(watched, event);
}
