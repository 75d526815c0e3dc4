// The main frame's commands and the rules that enable them.
#include "connection/currentdrive.h"
#include "framework/appglobals.h"
#include "framework/framewindows.h"
#include "framework/helpfile.h"
#include "framework/languageswitch.h"
#include "framework/mainframe.h"
#include "framework/vantrexapp.h"
#include "ids/commandids.h"
#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "kestrom/connectedset.h"
#include "messages/messages.h"
#include "platform/qt/childframe.h"
#include "platform/qt/doctemplate.h"
#include "platform/qt/document.h"
#include "platform/qt/frameworkids.h"
#include "platform/qt/view.h"
#include "platform/qt/waitcursor.h"
#include "platform/text.h"
#include "settings/prdsetup.h"
#include "ui/controls/connectionlist.h"

#include <algorithm>
#include <string>

namespace {

// Refreshes the row states of the connection file at path (null: the program's own) and writes it back;
// a file that cannot be read is left as it is.
void rewriteConnectionFile(char* path) {
    const platqt::WaitCursor wait;
    CConnectedSetData table;
    // A result of 0 means the table was read. Writing without this test would replace an
    // unreadable file with the contents of a table that was never filled.
    if (table.readData(path) == 0) {
        (void)table.setnState();
        (void)table.writeData(path);
    }
}

} // namespace

// Returns true for each command handled here, even when its handler did nothing, for instance
// because no maker is installed. Ids not listed go on to the base frame.
bool CMainFrame::OnCommand(unsigned id) {
    using namespace drovane;
    switch (id) {
    case kIdCommSettings:
        // A document window may refuse the settings while its drive is busy.
        if (platqt::View* view = activeView(); view != nullptr && view->OnCommand(id)) {
            return true;
        }
        OnCommSettings();
        return true;
    // The button's id skips the active view, so no document window can refuse the settings here.
    case kIdCommSettingsButton:
        OnCommSettings();
        return true;
    case kIdConnectionList:
        OnConnectionList();
        return true;
    case kIdRewriteConnections:
        OnRewriteConnections(false);
        return true;
    case kIdParameterChooser:
        OpenParameterDocument();
        return true;
    case kIdNewMonitor:
        OnNewDocument(drovane::docext::kMonitor);
        return true;
    case kIdNewTrace:
    case kIdNewTraceButton:
        OnNewTrace();
        return true;
    case kIdTrialRun:
        OnTrialRun();
        return true;
    case kIdMultiMonitor:
        OnNewDocument(drovane::docext::kMultiMonitor);
        return true;
    case kIdConnectionCheck:
        OnConnectionCheck();
        return true;
    case kIdInfoWindow:
        OnInfoWindow();
        return true;
    case kIdCustomPara:
        OnCustomPara();
        return true;
    case kIdLanguageChinese:
        switchLanguage(kLanguageChinese);
        return true;
    case kIdLanguageEnglish:
        switchLanguage(kLanguageEnglish);
        return true;
    case platqt::kIdHelpFinder:
        openHelpFile();
        return true;
    default:
        return MdiFrame::OnCommand(id);
    }
}

// Changes just the flags named for each id; the rest of ui stays as the caller set it.
void CMainFrame::OnUpdateCommand(unsigned id, platqt::CommandUi& ui) {
    using namespace drovane;
    switch (id) {
    case kIdNewMonitor:
        ui.enabled = templateFree(drovane::docext::kMonitor);
        break;
    // kIdNewTrace has no case here: it is not disabled by an open trace, and OnNewTrace() answers
    // it with a message instead.
    case kIdNewTraceButton:
        ui.enabled = templateFree(drovane::docext::kTrace);
        break;
    case kIdTrialRun:
        ui.enabled = theApp.m_bTrialRunEnable != 0 && templateFree(drovane::docext::kTrialRun);
        break;
    case kIdMultiMonitor:
        ui.enabled = theApp.m_bTrialRunEnable != 0 && templateFree(drovane::docext::kMultiMonitor);
        break;
    case kIdConnectionCheck:
        ui.checked = m_checkManager.IsEnabled();
        break;
    case kIdInfoWindow: {
        const bool shown = m_pParaInfoWnd && m_pParaInfoWnd->widget()->isVisible();
        ui.checked = shown;
        const platqt::Document* active = GetActiveDocument();
        // A visible window can always be switched off. A hidden one can be shown only while the
        // active document is of the parameter type.
        ui.enabled = shown || (active != nullptr && active->GetDocTemplate() != nullptr &&
                               active->GetDocTemplate()->resourceId() == kIdrParameterType);
        break;
    }
    case kIdLanguageChinese:
        // The tick follows the saved setting and not the language in use, so it can move before
        // the restart that makes the switch take effect.
        ui.checked = savedLanguage() == kLanguageChinese;
        break;
    case kIdLanguageEnglish:
        ui.checked = savedLanguage() == kLanguageEnglish;
        break;
    case platqt::kIdFilePrint:
    case platqt::kIdFilePrintPreview: {
        const platqt::ChildFrame* child = activeChildFrame();
        // Printing needs an open child window that is not minimized.
        ui.enabled = child != nullptr && !child->isMinimized();
        break;
    }
    default:
        break;
    }
}

// A type without a registered template counts as not free, which disables its command.
bool CMainFrame::templateFree(std::string_view ext) const {
    const platqt::DocTemplate* t = theApp.FindTemplateByExt(ext);
    return t != nullptr && !t->hasOpenDocument();
}

// The empty path asks for a new document; a type that is not registered is passed over silently.
void CMainFrame::OnNewDocument(std::string_view ext) {
    if (platqt::DocTemplate* t = theApp.FindTemplateByExt(ext)) {
        (void)t->OpenDocumentFile(std::string());
    }
}

void CMainFrame::OnCommSettings() {
    const auto& run = drovane::frameWindows().commSettings;
    if (!run) {
        return;
    }
    // Cancel gives no choice and leaves all four settings as they were.
    if (const auto choice = run(this)) {
        g_PrdSetup.nComPort = choice->comPort;
        g_PrdSetup.nBaudRate = choice->baudRate;
        g_PrdSetup.nStationField = choice->stationField;
        g_PrdSetup.nTimeOut = choice->timeOut;
    }
}

void CMainFrame::OnConnectionList() {
    if (const auto& run = drovane::frameWindows().connectionList) {
        run(this);
    }
}

void CMainFrame::OnRewriteConnections(bool defaultFile) {
    if (defaultFile) {
        rewriteConnectionFile(nullptr);
        return;
    }
    std::string path = drovane::connectionFileFor(theApp.m_nConnectTarget).path;
    // The non-const data() gives the writable char* that the table functions take; path outlives
    // the call.
    rewriteConnectionFile(path.data());
}

// Runs the chooser and leaves its answers in the application and in this frame's members, where
// the next parameter document finds them. They are therefore stored before any document opens. New
// and Open finish inside the switch; ReadDrive goes on to the group flags and the selected
// connection row.
void CMainFrame::OpenParameterDocument() {
    using Action = drovane::ParameterChoice::Action;
    const auto& run = drovane::frameWindows().parameterChooser;
    const auto choice = run ? run(this) : std::nullopt;
    if (!choice) {
        return;
    }
    theApp.SetSelectedModel(choice->modelKind);
    // Clears the flags of an earlier choice, which a shorter list would otherwise leave behind:
    // after 3 new flags, entries 3 to 29 are 0.
    m_nGroupFlags.fill(0);
    plat::copyBounded(m_szTablePath, choice->tablePath);
    switch (choice->action) {
    case Action::New:
        OnNewDocument(drovane::docext::kParameter);
        return;
    case Action::Open:
        theApp.DoOpenFileDialog(drovane::docext::kParameter);
        return;
    case Action::ReadDrive:
        break;
    }
    // The set has room for kGroupFlagCount groups; a table with more offers only those.
    m_bAllGroups = choice->allGroups;
    // The clamp keeps the copy below within both arrays: 35 flags give a count of 30 and the last
    // 5 are dropped, while 12 flags give 12.
    m_nGroupCount = std::clamp(static_cast<int>(choice->groupFlags.size()), 0, kGroupFlagCount);
    std::copy_n(choice->groupFlags.begin(), m_nGroupCount, m_nGroupFlags.begin());
    const short row = drovane::ReadSelectedConnectionNo();
    // Rows count from 1; a lower number means there is no row to read from, and no document opens.
    if (row < 1) {
        return;
    }
    theApp.SetSelectedModel(choice->modelKind);
    // A negative preset means that none is in use. One already set is not overwritten, and no
    // second document is opened for it.
    if (theApp.FindTemplateByExt(drovane::docext::kParameter) != nullptr && g_nPresetConnectionNo < 0) {
        g_nPresetConnectionNo = row;
        OnNewDocument(drovane::docext::kParameter);
        // The preset holds just while the document is being created; left set, it would block the
        // next read from a drive.
        g_nPresetConnectionNo = -1;
    }
}

void CMainFrame::OnNewTrace() {
    const platqt::DocTemplate* trace = theApp.FindTemplateByExt(drovane::docext::kTrace);
    if (trace != nullptr && trace->hasOpenDocument()) {
        (void)drovane::ShowMessageId(drovane::kIdsTraceAlreadyOpen);
        return;
    }
    OnNewDocument(drovane::docext::kTrace);
}

void CMainFrame::OnTrialRun() {
    // The row states of the program's own connection file are refreshed before the trial-run
    // document opens.
    OnRewriteConnections(true);
    OnNewDocument(drovane::docext::kTrialRun);
}

void CMainFrame::OnConnectionCheck() {
    const bool wasOn = m_checkManager.IsEnabled();
    m_checkManager.SetEnabled(!wasOn, true);
    // Switching off also waits for a probe that began before the switch, so it has ended when the
    // command returns. Switching on has nothing to wait for.
    if (wasOn) {
        const platqt::WaitCursor wait;
        poller_.waitForProbe();
    }
}

void CMainFrame::OnInfoWindow() {
    drovane::ParaInfoWindow* window = GetParaInfoWnd();
    if (window == nullptr) {
        return;
    }
    QWidget* widget = window->widget();
    // Toggles the visibility that OnUpdateCommand() reads for the tick.
    widget->setVisible(!widget->isVisible());
}

void CMainFrame::OnCustomPara() {
    if (!m_pCustomPara) {
        const auto& make = drovane::frameWindows().customParaTool;
        if (!make) {
            return;
        }
        // Made at first use and kept until the frame's destructor, so later commands show the same
        // tool. When the maker returns null, the next command tries again.
        m_pCustomPara = make();
    }
    if (m_pCustomPara) {
        m_pCustomPara->show();
    }
}
