/*
 * Runs the modal parameter chooser and turns the user's choice into a ParameterChoice. exec
 * prepares the lists and tries the connected drive once; after that the radio handlers pass
 * through applyChoice, which sets the buttons and enables the controls that belong to the choice.
 * Group selection and a confirmed read both go through LoadDriveTable, which refreshes the model
 * kind, table path, group count and flags that the other methods share. The option mask depends on
 * the model kind and the flags on a loaded table, so a load comes before the mask is read and
 * applied. runParameterChooser copies the results out before the dialog is destroyed.
 */
#include "params/chooser/fileampdlg.h"

#include "dialogs/filenewtable.h"
#include "framework/vantrexapp.h"
#include "ids/functioncodes.h"
#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "Kestrom.h"
#include "lumeqa/lumeqa.h"
#include "messages/messages.h"
#include "params/autotuning/drivecheckrules.h"
#include "params/chart/prmgroupentries.h"
#include "params/chart/prmmarumselectfuncdlg.h"
#include "platform/qt/controlid.h"
#include "platform/qt/dialogbuttons.h"
#include "platform/qt/filedialog.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"
#include "platform/qt/waitcursor.h"
#include "platform/text.h"
#include "platform/textfill.h"
#include "settings/settings.h"
#include "ui/controls/connectionlist.h"

#include <algorithm>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace drovane;

namespace {

constexpr int kStatus8 = -78;
constexpr int kQuestionIconSize = 32;

} // namespace

CUieFileAmpDlg::CUieFileAmpDlg(QWidget* parent)
    : QDialog(parent), m_pWorkSet(std::make_unique<SPrdPara_Data>()),
      m_pGroupList(std::make_unique<SPrdGrp_Data[]>(SRVPRD_GROUP_LIST_SIZE)),
      m_nInverterType(theApp.GetSelectedModel()),
      question_(platqt::withControlId(new QLabel(this), kIdcChooserQuestion)),
      models_(platqt::withControlId(new QComboBox(this), kIdcChooserModel)),
      connections_(platqt::withControlId(new QComboBox(this), kIdcChooserConnection)),
      templateButton_(platqt::withControlId(
          new QPushButton(platqt::dialogText(kIddParameterChooser, kIdcChooserTemplate), this),
          kIdcChooserTemplate)),
      groupButton_(platqt::withControlId(
          new QPushButton(platqt::dialogText(kIddParameterChooser, kIdcChooserGroups), this),
          kIdcChooserGroups)) {
    // Applying a mask sets group options and never clears one, so the options have to start at 0.
    std::fill_n(m_pWorkSet->nGroupOption, SRVPRD_GROUP_OPTIONS, 0);
    setWindowTitle(platqt::dialogText(kIddParameterChooser, 0));
    constexpr std::array<std::uint16_t, 3> kRadioIds = {kIdcChooserNew, kIdcChooserOpen, kIdcChooserRead};
    for (std::size_t i = 0; i < kRadioIds.size(); ++i) {
        radios_[i] = platqt::withControlId(
            new QRadioButton(platqt::dialogText(kIddParameterChooser, kRadioIds[i]), this), kRadioIds[i]);
        // The buttons exclude each other through the handlers, so that no choice at all can be shown.
        radios_[i]->setAutoExclusive(false);
    }
    // clicked and activated fire for user actions, not for setChecked or setCurrentIndex. The
    // handlers can therefore set buttons and list positions themselves without being called again.
    connect(radios_[0], &QRadioButton::clicked, this, &CUieFileAmpDlg::OnNewChoice);
    connect(radios_[1], &QRadioButton::clicked, this, &CUieFileAmpDlg::OnOpenChoice);
    connect(radios_[2], &QRadioButton::clicked, this, &CUieFileAmpDlg::OnReadChoice);
    connect(models_, &QComboBox::activated, this, &CUieFileAmpDlg::OnModelChange);
    connect(connections_, &QComboBox::activated, this, &CUieFileAmpDlg::OnConnectionChange);
    connect(templateButton_, &QPushButton::clicked, this, &CUieFileAmpDlg::OnTemplateBrowse);
    connect(groupButton_, &QPushButton::clicked, this, &CUieFileAmpDlg::OnSelectGroups);

    auto* choices = new QGridLayout;
    choices->setColumnMinimumWidth(0, 20);
    choices->setColumnStretch(2, 1);
    choices->addWidget(radios_[0], 0, 0, 1, 4);
    choices->addWidget(platqt::withControlId(
                           new QLabel(platqt::dialogText(kIddParameterChooser, kIdcChooserModelLabel), this),
                           kIdcChooserModelLabel),
                       1, 1);
    choices->addWidget(models_, 1, 2);
    choices->addWidget(templateButton_, 1, 3);
    choices->addWidget(radios_[1], 2, 0, 1, 4);
    choices->addWidget(radios_[2], 3, 0, 1, 4);
    choices->addWidget(
        platqt::withControlId(
            new QLabel(platqt::dialogText(kIddParameterChooser, kIdcChooserConnectionLabel), this),
            kIdcChooserConnectionLabel),
        4, 1);
    choices->addWidget(connections_, 4, 2);
    choices->addWidget(groupButton_, 4, 3);
    auto* top = new QHBoxLayout;
    top->addWidget(question_, 0, Qt::AlignTop);
    top->addSpacing(8);
    top->addLayout(choices, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(6);
    layout->addWidget(platqt::okCancelButtons(this, kIddParameterChooser));
    connections_->setMinimumContentsLength(24);
    models_->setMinimumContentsLength(16);
}

CUieFileAmpDlg::~CUieFileAmpDlg() = default;

// The order matters: the model list is filled before its first entry gives the default path, and
// the group list is attached to the work set before a table is loaded into it. The result of
// LoadDriveTable is ignored, so the chooser also opens when no drive answers; the flags then do
// not exist yet and applyOptionMask does nothing.
bool CUieFileAmpDlg::OnInitDialog() {
    radios_[static_cast<std::size_t>(std::clamp(m_nChoice, 0, 2))]->setChecked(true);
    question_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(kQuestionIconSize));
    fillModelList();
    if (!m_modelKinds.empty() && srvPrd_File_Search(0, m_modelKinds.front(), 0, m_szPath) != SRVPRD_OK) {
        m_szPath[0] = '\0';
    }
    fillConnectionList();
    m_pWorkSet->pGroupList = m_pGroupList.get();
    models_->setEnabled(false);
    templateButton_->setEnabled(false);
    const bool link = connectTarget() != kSingleRowTarget;
    connections_->setEnabled(link);
    groupButton_->setEnabled(link);
    {
        const platqt::WaitCursor wait;
        (void)LoadDriveTable();
    }
    // Read after the load, because a successful load replaces m_nInverterType with the drive's own
    // model and the mask's settings key is built from that number.
    ReadOptionMask();
    applyOptionMask();
    radios_[2]->setText(platqt::stringText(link ? kIdsChooserReadDrive : kIdsChooserReadAdapter));
    return true;
}

// The lists and the drive's table are prepared again on each run. A result other than IDOK, such
// as closing the window, comes back as IDCANCEL.
int CUieFileAmpDlg::exec() {
    OnInitDialog();
    return QDialog::exec() == platqt::IDOK ? platqt::IDOK : platqt::IDCANCEL;
}

void CUieFileAmpDlg::GetFileName(char* out) const {
    if (out != nullptr) {
        plat::copyBounded(std::span<char>(out, SRVPRD_PATH_SIZE), plat::bufferText(m_szPath));
    }
}

// Disabled inverter types are left out, so a list position is not a type number. m_modelKinds gets
// one kind per added entry and translates the position: with types 0, 1 and 2 and type 1 disabled,
// position 1 stands for the kind of type 2.
void CUieFileAmpDlg::fillModelList() {
    models_->clear();
    m_modelKinds.clear();
    for (int i = 0; i < theApp.GetInverterTypeCount(); ++i) {
        std::array<char, CVantrexApp::kInverterNameSize> name{};
        int enabled = 0;
        if (theApp.GetInverterTypeInfo(i, name, &enabled) && enabled != 0) {
            models_->addItem(platqt::toQString(plat::bufferText(std::span<const char>(name))));
            m_modelKinds.push_back(modelKindOfInverterType(i));
        }
    }
    models_->setCurrentIndex(m_modelKinds.empty() ? -1 : 0);
}

// Selects the entry of the stored connection row. With rows 1, 3 and 5 listed, row 3 selects entry
// 1, no selection (0) selects the last entry, and an unlisted row 4 falls back to entry 0. The
// chosen row is then set in m_ConnectedSet, so that the set and the list agree even after a
// fallback.
void CUieFileAmpDlg::fillConnectionList() {
    const int target = connectTarget();
    (void)readConnectionFile(m_ConnectedSet, target);
    const int selected = m_ConnectedSet.getConnectionNo();
    const ConnectionList list = listConnections(m_ConnectedSet, connectionFileFor(target).rows);
    std::vector<int> rows;
    connections_->clear();
    for (const ConnectionEntry& entry : list.entries) {
        connections_->addItem(platqt::toQString(entry.text));
        rows.push_back(entry.row);
    }
    m_nConnectionIndex = chooserSelectedEntry(rows, selected);
    connections_->setCurrentIndex(m_nConnectionIndex);
    if (m_nConnectionIndex >= 0) {
        (void)m_ConnectedSet.setConnectionNo(rows[static_cast<std::size_t>(m_nConnectionIndex)]);
    }
}

int CUieFileAmpDlg::connectTarget() const {
    return theApp.m_nConnectTarget;
}

// Finds the station, reads u96 for the series and W87 for the table search, then loads the table
// found and counts its groups. Each step needs the result of the one before, so the first failure
// ends the read. m_nInverterType already changes once the series is known, whereas m_szPath
// changes only after the table has loaded.
int CUieFileAmpDlg::LoadDriveTable() {
    tableFailed_ = false;
    int station = 0;
    if (const short r = srvPrd_TargetAmpKyoku_Rd(&station); r != SRVPRD_OK) {
        return r;
    }
    short u96 = 0;
    short status = 0;
    if (const short r = srvPrd_Para_OneFuncComRd(station, code::kU96.number, code::kU96.group, &u96, &status);
        r != SRVPRD_OK) {
        m_nGroupCount = 0;
        return r;
    }
    // The series is in the top four bits of u96. The word is taken as unsigned first: 0xB021
    // shifted right by 12 gives 11, which is then mapped to a model kind or to none.
    const std::optional<int> kind = modelKindOfSeries((static_cast<std::uint16_t>(u96) >> 12) & 0xF);
    if (!kind) {
        m_nGroupCount = 0;
        return SRVPRD_ERR_KIND;
    }
    m_nInverterType = *kind;
    short w87 = 0;
    if (const short r = srvPrd_Para_OneFuncComRd(station, code::kW87.number, code::kW87.group, &w87, &status);
        r != SRVPRD_OK) {
        m_nGroupCount = 0;
        return r;
    }
    // A local buffer takes the search result, so a failed search or load leaves the path in
    // m_szPath as it was.
    char table[SRVPRD_PATH_SIZE] = {};
    short r = srvPrd_File_Search(0, *kind, w87, table);
    if (r == SRVPRD_OK) {
        r = srvPrd_ParaIni_XRd(*kind, 0, m_pWorkSet.get(), 1, table, 0);
    }
    if (r != SRVPRD_OK) {
        // A drive read with another model's table would show the wrong codes: the read does not go on.
        (void)ShowMessageIdFor(kIdsChooserTableFailed, this);
        // Tells accept that the user has already seen a message for this failure, so that it does
        // not show a second one.
        tableFailed_ = true;
        m_nGroupCount = 0;
        return r;
    }
    plat::copyBounded(m_szPath, plat::bufferText(table));
    GroupEntries groups{};
    m_nGroupCount = fillGroupEntries(*m_pWorkSet, groups);
    // A reload must not lose groups chosen earlier, so the old flags are copied into the new array
    // for the groups the new table has. With 10 groups, flags 0 to 9 are kept and the rest are 0.
    // The array has kChooserGroupCount entries whatever the count, which keeps the copy in range
    // when a later table has more groups.
    auto flags = std::make_unique<int[]>(kChooserGroupCount);
    if (m_pGroupFlags) {
        std::copy_n(m_pGroupFlags.get(), m_nGroupCount, flags.get());
    }
    m_pGroupFlags = std::move(flags);
    if (station == SRVPRD_STATION_SIMULATOR) {
        (void)Onc_SIM_FuncTable_init(m_pWorkSet.get());
    }
    return SRVPRD_OK;
}

void CUieFileAmpDlg::ReadOptionMask() {
    const std::string key = "ItemList" + plat::formatInt(m_nInverterType);
    m_ulOptionMask = chooserOptionMask(ReadModelIniString("OptionList", key, m_nInverterType));
}

void CUieFileAmpDlg::applyOptionMask() {
    if (m_pGroupFlags) {
        applyChooserMask(*m_pWorkSet, std::span<int>(m_pGroupFlags.get(), kChooserGroupCount), m_nGroupCount,
                         m_ulOptionMask);
    }
}

// Returns the control id of the checked button, or 0 when none is checked; accept relies on the 0
// to refuse an OK without a choice.
int CUieFileAmpDlg::checkedRadio() const {
    for (QRadioButton* radio : radios_) {
        if (radio->isChecked()) {
            return platqt::controlId(radio);
        }
    }
    return 0;
}

void CUieFileAmpDlg::applyChoice(ChooserChoice choice) {
    for (std::size_t i = 0; i < radios_.size(); ++i) {
        // Without auto-exclusion, a click on a button that is already checked unchecks it. Setting
        // every button here restores it and clears the other two.
        radios_[i]->setChecked(static_cast<int>(i) == static_cast<int>(choice));
    }
    const ChooserControls controls = chooserControlsOf(choice, connectTarget());
    models_->setEnabled(controls.modelList);
    templateButton_->setEnabled(controls.templateButton);
    connections_->setEnabled(controls.connectionList);
    groupButton_->setEnabled(controls.groupButton);
    if (controls.pathFromModel) {
        OnModelChange();
    }
}

void CUieFileAmpDlg::OnNewChoice() {
    applyChoice(ChooserChoice::New);
}

void CUieFileAmpDlg::OnOpenChoice() {
    applyChoice(ChooserChoice::Open);
}

void CUieFileAmpDlg::OnReadChoice() {
    applyChoice(ChooserChoice::Read);
}

// Puts the path of the selected model's table into m_szPath. With no entry selected, or when the
// search fails, the earlier path stays.
void CUieFileAmpDlg::OnModelChange() {
    const int position = models_->currentIndex();
    if (position < 0 || position >= static_cast<int>(m_modelKinds.size())) {
        return;
    }
    char path[SRVPRD_PATH_SIZE] = {};
    if (srvPrd_File_Search(0, m_modelKinds[static_cast<std::size_t>(position)], 0, path) == SRVPRD_OK) {
        plat::copyBounded(m_szPath, plat::bufferText(path));
    }
}

// Switches to another connection only if the entry's text yields a row, the row has information,
// the position is new and the current station is not busy. The station is taken before the switch,
// so the busy test concerns the connection being left. When a test fails, m_nConnectionIndex is
// unchanged and the list is put back to it below.
void CUieFileAmpDlg::OnConnectionChange() {
    const platqt::WaitCursor wait;
    const int position = connections_->currentIndex();
    const std::optional<int> row = rowOfEntry(connections_->currentText().toStdString());
    const int station = m_ConnectedSet.getConnectionKNo();
    stConnectedSet info{};
    if (row && m_ConnectedSet.getInformation(*row, &info) == 0 && position != m_nConnectionIndex) {
        if (m_ConnectedSet.IsProcessing(station) != 0) {
            (void)ShowMessageIdFor(kIdsDriveBusy, this);
        } else {
            (void)m_ConnectedSet.setConnectionNo(*row);
            (void)writeConnectionFile(m_ConnectedSet, connectTarget());
            m_nConnectionIndex = position;
        }
    }
    connections_->setCurrentIndex(m_nConnectionIndex);
    // The count belonged to the table loaded before. The group button and a confirmed read load
    // the table again and count anew.
    m_nGroupCount = 0;
    ReadOptionMask();
}

void CUieFileAmpDlg::OnTemplateBrowse() {
    const int position = models_->currentIndex();
    // Without a selected model the kind is -1, and templateFilter gets that in place of a list
    // entry's kind.
    const int kind = position >= 0 && position < static_cast<int>(m_modelKinds.size())
                         ? m_modelKinds[static_cast<std::size_t>(position)]
                         : -1;
    std::array<char, SRVPRD_PATH_SIZE> folder{};
    (void)GetExeFolder(folder);
    platqt::FileDialogRequest request;
    request.filter = templateFilter(platqt::loadString(kIdsChooserTemplates), kind);
    request.initialFolder = plat::bufferText(std::span<const char>(folder));
    request.defaultExt = "csv";
    request.owner = this;
    if (const std::optional<std::string> chosen = platqt::showFileDialog(request)) {
        plat::copyBounded(m_szPath, *chosen);
    }
}

// Loads the table again first, so that the groups offered are those of the connection selected
// now. The wait cursor ends with its block, before the group dialog opens. Cancelling that dialog
// leaves the flags and m_bAllGroups as they were.
void CUieFileAmpDlg::OnSelectGroups() {
    if (!m_pWorkSet || !m_pGroupList) {
        return;
    }
    {
        const platqt::WaitCursor wait;
        if (LoadDriveTable() != SRVPRD_OK) {
            return;
        }
    }
    ReadOptionMask();
    applyOptionMask();
    CPrmMaruMSelectFuncDlg groups(nullptr, m_pWorkSet.get());
    // GetEntries hands out the group dialog's own entries, so the ticks written through this
    // pointer preset what the dialog shows. The entries are fetched again after OK to collect the
    // result.
    SPrmGroupEntry* entries = nullptr;
    groups.GetEntries(nullptr, &entries);
    groups.m_bAllGroups = m_bAllGroups;
    for (int i = 0; i < m_nGroupCount; ++i) {
        entries[i].bSelected = m_pGroupFlags[static_cast<std::size_t>(i)];
    }
    if (groups.exec() != platqt::IDOK) {
        return;
    }
    groups.GetEntries(&m_bAllGroups, &entries);
    applyGroupSelection(*m_pWorkSet, std::span<int, kGroupEntryCount>(m_pGroupFlags.get(), kGroupEntryCount),
                        std::span<const SPrmGroupEntry, kGroupEntryCount>(entries, kGroupEntryCount),
                        m_nGroupCount);
}

// Ends the dialog on each path: New and Open finish at once, Read must first load the drive's
// table. The model kind is taken from the list here, but for Read a successful load replaces it
// with the drive's. The connection is stored before the choice is checked, so it is kept even when
// the result is IDCANCEL.
void CUieFileAmpDlg::accept() {
    const int radio = checkedRadio();
    const int position = models_->currentIndex();
    if (position >= 0 && position < static_cast<int>(m_modelKinds.size())) {
        m_nInverterType = m_modelKinds[static_cast<std::size_t>(position)];
    }
    (void)writeConnectionFile(m_ConnectedSet, connectTarget());
    if (radio == 0) {
        (void)ShowMessageIdFor(kIdsChooserNoChoice, this);
        done(platqt::IDCANCEL);
        return;
    }
    // Turns a control id into 0, 1 or 2, so the ids of the three radio buttons must stay
    // consecutive and in the order of ChooserChoice.
    m_nChoice = radio - kIdcChooserNew;
    if (m_nChoice != static_cast<int>(ChooserChoice::Read)) {
        done(platqt::IDOK);
        return;
    }
    int r = 0;
    {
        const platqt::WaitCursor wait;
        r = LoadDriveTable();
    }
    if (r == kStatus8) {
        (void)ShowMessageIdFor(kIdsDriveStatus8, this);
        done(platqt::IDCANCEL);
        return;
    }
    if (r != SRVPRD_OK) {
        // A table failure has already been reported by LoadDriveTable. Other failures get a
        // message with the connection number in place of %d, worded by whether the target is the
        // single-row one.
        if (!tableFailed_) {
            const std::uint32_t id =
                connectTarget() == kSingleRowTarget ? kIdsChooserAdapterUnknown : kIdsTraceRowTypeUnknown;
            const std::string text = plat::fillPlaceholders(
                platqt::loadString(id), "%d", {plat::formatInt(m_ConnectedSet.getConnectionNo())});
            (void)ShowMessageText(text);
        }
        done(platqt::IDCANCEL);
        return;
    }
    applyOptionMask();
    (void)srvPrd_Para_setMaruMflg(m_pWorkSet.get());
    done(platqt::IDOK);
}

namespace drovane {

// Returns nullopt unless the dialog ends with IDOK. Group data is filled in for a read alone, with
// one flag per counted group rather than the whole flag array. Everything is copied by value,
// since the dialog and its flags end with this function.
std::optional<ParameterChoice> runParameterChooser(QWidget* /*parent*/) {
    CUieFileAmpDlg dialog;
    if (dialog.exec() != platqt::IDOK) {
        return std::nullopt;
    }
    ParameterChoice choice;
    choice.action = static_cast<ParameterChoice::Action>(std::clamp(dialog.m_nChoice, 0, 2));
    choice.modelKind = dialog.GetInverterType();
    char path[SRVPRD_PATH_SIZE] = {};
    dialog.GetFileName(path);
    choice.tablePath = plat::bufferText(path);
    if (choice.action == ParameterChoice::Action::ReadDrive) {
        choice.allGroups = dialog.m_bAllGroups;
        if (dialog.m_pGroupFlags) {
            const int* flags = dialog.m_pGroupFlags.get();
            choice.groupFlags.assign(flags, flags + dialog.GetGroupCount());
        }
    }
    return choice;
}

} // namespace drovane
