/*
 * Runs the communication settings dialog and commits what it holds. The constructor reads the link
 * settings into the m_n members, OnInitDialog() selects them in the lists, and accept() reads the
 * lists back, writes the link settings and only then stores the check and the connection target.
 * The connection list button takes another path: it writes the current selections for as long as
 * the list is open and has the file and the connection type put back afterwards.
 * theApp.m_nConnectTarget keeps the committed target meanwhile.
 */
#include "framework/commsetdlg.h"

#include "framework/connectiondocs.h"
#include "framework/connectsetdlg.h"
#include "framework/mainframe.h"
#include "framework/vantrexapp.h"
#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "kestrom/linksettings.h"
#include "messages/messages.h"
#include "platform/atomicfile.h"
#include "platform/lineio.h"
#include "platform/qt/controlid.h"
#include "platform/qt/dialogbuttons.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"
#include "platform/textfill.h"
#include "settings/kestromfiles.h"
#include "settings/linksettingsfile.h"
#include "settings/settings.h"
#include "settings/settingskeys.h"
#include "settings/timeoutlist.h"

#include <algorithm>
#include <filesystem>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using namespace drovane;

constexpr std::string_view kTargetCountKey = "ConnectTarget%d"; // the key is this text itself
constexpr std::string_view kCurrentTargetKey = "CurConnectTarget";
// The target is stored as std::uint8_t, so 256 entries, indexes 0 to 255, are the most that fit.
constexpr int kMaxTargets = 256;
constexpr int kConnectionTargetSingleRow = 2;

QComboBox* itemList(QWidget* parent, std::uint16_t id) {
    auto* list = platqt::withControlId(new QComboBox(parent), id);
    for (const std::string& item : platqt::loadDialogItems(kIddCommSettings, id)) {
        list->addItem(QString::fromStdString(item));
    }
    return list;
}

// An index outside the list selects nothing. takeIndex() then leaves the stored value alone, so a
// setting the list cannot show is not replaced by its first item.
void select(QComboBox* list, int index) {
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

// Puts the link settings file back as it was before the connection list ran: its bytes, or no file when
// there was none. A file that was there but could not be read is left to itself: its bytes are unknown,
// and removing or overwriting it would lose settings the user may still have.
class LinkSettingsKeeper {
public:
    // symlink_status() does not follow a link, so a link whose target is gone counts as a file
    // that is there, and the keeper then does not remove it.
    LinkSettingsKeeper()
        : saved_(plat::readFileBytes(linkSettingsPath())),
          wasMissing_(!saved_ &&
                      !std::filesystem::exists(std::filesystem::symlink_status(linkSettingsPath()))) {}
    LinkSettingsKeeper(const LinkSettingsKeeper&) = delete;
    LinkSettingsKeeper& operator=(const LinkSettingsKeeper&) = delete;
    ~LinkSettingsKeeper() {
        std::error_code ec;
        if (saved_) {
            (void)plat::writeFileAtomic(linkSettingsPath(), *saved_, &ec);
        } else if (wasMissing_) {
            std::filesystem::remove(linkSettingsPath(), ec);
        }
    }
    // False when the file is there but could not be read: nothing may then be written over it.
    [[nodiscard]] bool restorable() const { return saved_.has_value() || wasMissing_; }

private:
    // Must stay declared before wasMissing_, whose initialiser tests it.
    std::optional<std::string> saved_;
    bool wasMissing_;
};

} // namespace

// Keeps the application, the ini file and the link layer on the same target. OnConnectionList()
// calls setKestromConnectType() alone, since its change is temporary.
void commitConnectTarget(std::uint8_t target) {
    theApp.m_nConnectTarget = target;
    (void)WriteAppIniInt(inikey::kCommSetting, kCurrentTargetKey, target);
    setKestromConnectType(target);
}

CUieCommSetDlg::CUieCommSetDlg(CMainFrame* mainFrame, QWidget* parent)
    : QDialog(parent), m_cbTarget(platqt::withControlId(new QComboBox(this), kIdcCommTarget)),
      m_cbTimeout(platqt::withControlId(new QComboBox(this), kIdcCommTimeout)), m_pMainFrame(mainFrame),
      port_(itemList(this, kIdcCommPort)), baud_(itemList(this, kIdcCommBaud)),
      stationField_(itemList(this, kIdcCommStationField)), linkOption2_(itemList(this, kIdcCommLinkOption2)),
      serial_(platqt::withControlId(
          new QRadioButton(platqt::dialogText(kIddCommSettings, kIdcCommPortModeSerial), this),
          kIdcCommPortModeSerial)),
      other_(platqt::withControlId(
          new QRadioButton(platqt::dialogText(kIddCommSettings, kIdcCommPortModeOther), this),
          kIdcCommPortModeOther)),
      check_(platqt::withControlId(new QCheckBox(platqt::dialogText(kIddCommSettings, kIdcCommCheck), this),
                                   kIdcCommCheck)),
      connectionList_(platqt::withControlId(
          new QPushButton(platqt::dialogText(kIddCommSettings, kIdcCommConnectionList), this),
          kIdcCommConnectionList)) {
    setWindowTitle(platqt::dialogText(kIddCommSettings, 0));
    SPrdSup_Data read{};
    (void)srvPrd_Set_Rd(&read);
    // The lists must be filled by now, because their lengths go into the choice of what to show.
    const SPrdSup_Data sup =
        linkSettingsToShow(read, linkSettingsFileState(linkSettingsPath()),
                           {port_->count(), baud_->count(), stationField_->count(), linkOption2_->count()});
    m_nPortIndex = sup.nComPort;
    m_nBaudIndex = sup.nBaudRate;
    m_nStationField = sup.nStationField;
    m_nTimeout = sup.nTimeOut;
    m_nLinkOption2 = sup.nOption[kLinkOption2Field];

    auto* modes = new QButtonGroup(this);
    modes->addButton(serial_);
    modes->addButton(other_);
    // clicked comes from the user's press and not from setChecked(), so UpdatePortMode() does not
    // call itself through this.
    connect(serial_, &QRadioButton::clicked, this, [this] {
        m_nPortMode = 0;
        UpdatePortMode();
    });
    connect(m_cbTarget, &QComboBox::currentIndexChanged, this, [this] { OnTargetSelChange(); });
    connect(connectionList_, &QPushButton::clicked, this, [this] { OnConnectionList(); });
    // Push buttons in a QDialog are auto-default; with that switched off, Enter does not open the
    // connection list.
    connectionList_->setAutoDefault(false);

    auto* buttons = platqt::okCancelButtons(this, kIddCommSettings);

    auto* form = new QFormLayout;
    // Label ids run upwards from kIdcCommTargetLabel, so each field must keep its offset: +3 is
    // the station field's label.
    const std::pair<std::uint16_t, QWidget*> rows[] = {
        {kIdcCommTargetLabel, m_cbTarget},       {kIdcCommTargetLabel + 1, port_},
        {kIdcCommTargetLabel + 2, baud_},        {kIdcCommTargetLabel + 3, stationField_},
        {kIdcCommTargetLabel + 4, linkOption2_}, {kIdcCommTargetLabel + 5, m_cbTimeout}};
    for (const auto& [label, field] : rows) {
        form->addRow(
            platqt::withControlId(new QLabel(platqt::dialogText(kIddCommSettings, label), this), label),
            field);
    }
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(serial_);
    modeRow->addWidget(other_);
    modeRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(modeRow);
    layout->addLayout(form);
    layout->addWidget(check_);
    layout->addWidget(connectionList_, 0, Qt::AlignLeft);
    layout->addWidget(buttons);
}

bool CUieCommSetDlg::OnInitDialog() {
    // exec() checks this so as not to fill the lists twice: m_cbTarget is not cleared here and
    // would show its targets again.
    initialised_ = true;
    const TimeoutList timeouts = timeoutListFor(m_nTimeout);
    m_cbTimeout->clear();
    for (const std::string& entry : timeouts.entries) {
        m_cbTimeout->addItem(QString::fromStdString(entry));
    }
    m_cbTimeout->setCurrentIndex(timeouts.selected);
    select(port_, m_nPortIndex);
    select(baud_, m_nBaudIndex);
    select(linkOption2_, m_nLinkOption2);
    select(stationField_, m_nStationField);
    check_->setChecked(m_pMainFrame != nullptr && m_pMainFrame->m_checkManager.IsEnabled());

    // The count is limited to 0..256: 300 in the ini file gives 256 and -5 gives an empty list.
    const int count = std::clamp(ReadAppIniInt(inikey::kCommSetting, kTargetCountKey, 1), 0, kMaxTargets);
    // The first item added to an empty combo box becomes current and would trigger
    // OnTargetSelChange(). The signal stays blocked to the end of the function, so the code below
    // applies the rule for target 0 itself.
    const QSignalBlocker quiet(m_cbTarget);
    for (int i = 0; i < count; ++i) {
        m_cbTarget->addItem(QString::fromStdString(
            ReadAppIniString(inikey::kCommSetting, "ConnectTarget" + std::to_string(i))));
    }
    select(m_cbTarget, theApp.m_nConnectTarget);
    if (m_cbTarget->currentIndex() == 0) {
        other_->setEnabled(false);
        serial_->setEnabled(true);
        m_nPortMode = 0;
    }
    UpdatePortMode();
    // An open document of these types locks the target and the connection list; the link settings
    // can still be edited.
    if (IsAnyDocumentOpen()) {
        m_cbTarget->setEnabled(false);
        connectionList_->setEnabled(false);
    }
    return true;
}

int CUieCommSetDlg::exec() {
    if (!initialised_) {
        OnInitDialog();
    }
    return QDialog::exec();
}

bool CUieCommSetDlg::IsAnyDocumentOpen() const {
    return isDocumentOpen(kConnectionDocumentTypes);
}

// Port, baud rate and link option 2 belong to mode 0 alone: in mode 1 they are greyed, while the
// station field and the timeout stay open.
void CUieCommSetDlg::UpdatePortMode() {
    (m_nPortMode == 1 ? other_ : serial_)->setChecked(true);
    for (QComboBox* list : {port_, baud_, linkOption2_}) {
        list->setEnabled(m_nPortMode == 0);
    }
}

void CUieCommSetDlg::OnTargetSelChange() {
    if (m_cbTarget->currentIndex() == 0) {
        other_->setEnabled(false);
        serial_->setEnabled(true);
        m_nPortMode = 0;
        UpdatePortMode();
    }
}

void CUieCommSetDlg::OnPortModeOther() {
    m_nPortMode = 1;
    UpdatePortMode();
}

// An entry that yields no timeout keeps the loaded one. Callers first check that an entry is
// selected.
int CUieCommSetDlg::selectedTimeout() const {
    return timeoutOfEntry(m_cbTimeout->currentText().toStdString()).value_or(m_nTimeout);
}

void CUieCommSetDlg::takeIndex(const QComboBox* list, int& value) {
    if (list->currentIndex() >= 0) {
        value = list->currentIndex();
    }
}

void CUieCommSetDlg::OnConnectionList() {
    const int target = m_cbTarget->currentIndex();
    // Nothing selected (-1) ends here, as does a target above 2.
    if (target < 0 || target > kConnectionTargetSingleRow) {
        return;
    }
    {
        // Must exist before the write below, so that it saves the user's file. Its destructor
        // restores the file only after the list, declared later in the same block, is gone.
        const LinkSettingsKeeper keeper;
        setKestromConnectType(target);
        // An unreadable file is not written over: the list then probes with the settings the link has.
        if (keeper.restorable()) {
            SPrdSup_Data edited{};
            (void)srvPrd_Set_Rd(&edited);
            // 0 for target 0, 1 for targets 1 and 2; accept() writes 0 whatever the target is.
            edited.nOption[5] = target != 0 ? 1 : 0;
            takeIndex(baud_, edited.nBaudRate);
            takeIndex(port_, edited.nComPort);
            takeIndex(stationField_, edited.nStationField);
            if (m_cbTimeout->currentIndex() >= 0) {
                edited.nTimeOut = selectedTimeout();
            }
            (void)srvPrd_SetOnc_Wt(&edited);
        }
        CConnectSetDlg list(this);
        list.exec();
    }
    // The selection has not been accepted yet, so the link goes back to the committed target.
    setKestromConnectType(theApp.m_nConnectTarget);
}

void CUieCommSetDlg::accept() {
    takeIndex(port_, m_nPortIndex);
    takeIndex(baud_, m_nBaudIndex);
    takeIndex(linkOption2_, m_nLinkOption2);
    takeIndex(stationField_, m_nStationField);
    if (m_cbTimeout->currentIndex() >= 0) {
        m_nTimeout = selectedTimeout();
    }
    // The settings are read again and only the dialog's fields replaced, so that the others are
    // written back as they were read.
    SPrdSup_Data sup{};
    (void)srvPrd_Set_Rd(&sup);
    sup.nComPort = m_nPortIndex;
    sup.nBaudRate = m_nBaudIndex;
    sup.nStationField = m_nStationField;
    sup.nTimeOut = m_nTimeout;
    sup.nOption[kLinkOption2Field] = m_nLinkOption2;
    sup.nOption[5] = 0;
    if (srvPrd_SetOnc_Wt(&sup) != 0) {
        // Nothing else is committed: the check and the target would otherwise disagree with the file.
        ShowMessageStyled(plat::fillPlaceholders(platqt::loadString(kIdsLinkSettingsNotWritten), "%s",
                                                 {linkSettingsPath().string()}),
                          platqt::MB_OK | platqt::MB_ICONEXCLAMATION);
        // The dialog stays open, since QDialog::accept() is not reached.
        return;
    }
    if (m_pMainFrame != nullptr) {
        m_pMainFrame->m_checkManager.SetEnabled(check_->isChecked(), true);
    }
    // With no target selected the committed one stays.
    if (m_cbTarget->currentIndex() >= 0) {
        commitConnectTarget(static_cast<std::uint8_t>(m_cbTarget->currentIndex()));
    }
    QDialog::accept();
}
