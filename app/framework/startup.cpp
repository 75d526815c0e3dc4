// Start-up and shut-down of the application object.
#include "dialogs/openingdlg.h"
#include "framework/appglobals.h"
#include "framework/mainframe.h"
#include "framework/vantrexapp.h"
#include "icmcountry.h"
#include "ids/commandids.h"
#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "messages/messages.h"
#include "platform/paths.h"
#include "platform/qt/qttranslations.h"
#include "platform/qt/resources.h"
#include "platform/qt/resourcetext.h"
#include "platform/qt/waitcursor.h"
#include "platform/qt/workerregistry.h"
#include "platform/text.h"
#include "platform/textfill.h"
#include "settings/kestromfiles.h"
#include "settings/linksettingsfile.h"
#include "settings/settings.h"
#include "settings/settingskeys.h"

#include <array>
#include <new>
#include <optional>
#include <QLocale>

namespace {

// The load-error text's buffer, terminator included.
constexpr int kLoadErrorCapacity = 256;

// Every link opening reads the link settings file afresh and takes the library's defaults for what it
// cannot read: without a word the user would only see drives that do not answer. The file stays as it
// is until the communication settings are confirmed.
void tellOfDamagedLinkSettings() {
    const std::filesystem::path path = drovane::linkSettingsPath();
    if (drovane::linkSettingsFileState(path) == drovane::LinkSettingsFileState::Damaged) {
        (void)drovane::ShowMessageStyled(
            plat::fillPlaceholders(platqt::loadString(drovane::kIdsLinkSettingsUnreadable), "%s",
                                   {path.string()}),
            platqt::MB_OK | platqt::MB_ICONEXCLAMATION);
    }
}

} // namespace

void CVantrexApp::notify(drovane::StartupStep step) const {
    if (startupObserver_) {
        startupObserver_(step);
    }
}

bool CVantrexApp::InitInstance() {
    using drovane::StartupStep;
    // The library the language selector loads stays for the whole run.
    notify(StartupStep::LanguageLibrary);
    if (!loadLanguageLibrary()) {
        return false;
    }
    notify(StartupStep::SingleInstance);
    if (!takeSingleInstanceLock()) {
        return false;
    }
    notify(StartupStep::ConnectType);
    drovane::setKestromConnectType(0);

    notify(StartupStep::Splash);
    showSplash();

    notify(StartupStep::RecentFiles);
    g_crMenuColor = systemMenuColor();
    LoadStdProfileSettings(drovane::appIniPath(), std::string(inikey::kRecentFileList), kRecentFileCount);

    notify(StartupStep::WorkArea);
    m_pWorkArea.reset(new (std::nothrow) unsigned char[kWorkAreaSize]);
    if (!m_pWorkArea) {
        drovane::ShowMessageId(drovane::kIdsNoMemory);
        return false;
    }

    notify(StartupStep::TrialRun);
    m_bTrialRunEnable =
        drovane::ReadAppIniInt(drovane::inikey::kTrialRun, drovane::inikey::kTrialRunEnable, 0);

    notify(StartupStep::ParameterTemplate);
    if (documentTypes_.parameter) {
        AddDocTemplate(documentTypes_.parameter());
    }
    notify(StartupStep::InverterTypes);
    LoadInverterTypes();

    notify(StartupStep::OtherTemplates);
    for (const auto& make : documentTypes_.others) {
        AddDocTemplate(make());
    }

    notify(StartupStep::MainFrame);
    if (!createMainFrame()) {
        return false;
    }
    notify(StartupStep::SetupLink);
    drovane::OpenSetupLink();
    tellOfDamagedLinkSettings();
    // The link's simulated drive then takes the sets that the program hands it.
    if (linkExtras_.install) {
        linkExtras_.install();
    }

    notify(StartupStep::CommandLine);
    if (!runCommandLine()) {
        return false;
    }

    notify(StartupStep::Show);
    mainFrame_->DragAcceptFiles(true);
    mainFrame_->RestoreWindowPlacement(false);
    return true;
}

bool CVantrexApp::loadLanguageLibrary() {
    CICMCountry country(1);
    plat::ResourceLibrary library = country.LoadResourceLibrary();
    if (!library.isOpen()) {
        // Without its texts the program cannot go on: it says so in the selector's words and ends.
        std::array<char, kLoadErrorCapacity> text{};
        (void)country.GetLoadErrorText(text.data(), kLoadErrorCapacity);
        drovane::ShowMessageBox(plat::bufferText(std::span<const char>(text)));
        return false;
    }
    m_hResDll = std::make_shared<const plat::ResourceLibrary>(std::move(library));
    platqt::setResourceLibrary(m_hResDll);
    // The standard buttons of every box and dialog say OK and Cancel in the edition's language too.
    (void)platqt::useQtTranslations(country.GetLanguage() == CICMCountry::kChinese
                                        ? QLocale(QLocale::Chinese, QLocale::China)
                                        : QLocale(QLocale::English));

    std::array<char, 260> name{};
    m_strResDllName = country.GetResourceDllName(name.data(), static_cast<int>(name.size())) != 0
                          ? std::string(plat::bufferText(std::span<const char>(name)))
                          : std::string();
    return true;
}

bool CVantrexApp::takeSingleInstanceLock() {
    g_pSingleInstanceMutex = std::make_unique<plat::InstanceLock>();
    const auto result = g_pSingleInstanceMutex->acquire(plat::instanceLockFile(kSingleInstanceName));
    if (result == plat::InstanceLock::Result::HeldByOther) {
        drovane::ShowMessageId(drovane::kIdsAlreadyRunning);
        return false;
    }
    // A lock that cannot be taken at all must not keep the program from running.
    return true;
}

void CVantrexApp::showSplash() {
    auto* splash = new CUieOpeningDlg(); // deletes itself when it closes
    g_pSplash = splash;
    splash->show();
}

bool CVantrexApp::createMainFrame() {
    auto frame = std::make_unique<CMainFrame>();
    if (!frame->LoadFrame(drovane::kIdrMainFrame)) {
        return false;
    }
    mainFrame_ = std::move(frame);
    setMainFrame(mainFrame_.get());
    return true;
}

bool CVantrexApp::runCommandLine() {
    platqt::CommandLineInfo info = platqt::parseCommandLine(commandLine_);
    if (info.shellCommand == platqt::CommandLineInfo::ShellCommand::FileNew) {
        info.shellCommand = platqt::CommandLineInfo::ShellCommand::FileNothing;
        if (drovane::ReadAppIniInt(drovane::inikey::kFileSerive, drovane::inikey::kInitialMenu, 1) != 0) {
            mainFrame_->postCommand(drovane::kIdCommSettings);
        }
    }
    return ProcessShellCommand(info);
}

int CVantrexApp::ExitInstance() {
    // Transfers given up after Cancel may still be using the link; the program ends after them.
    {
        std::optional<platqt::WaitCursor> wait;
        if (platqt::givenUpWorkersRunning()) {
            wait.emplace();
        }
        platqt::waitForGivenUpWorkers();
    }
    // What the language library's texts and pictures still show goes first. A monitor window closed here
    // gives up its worker too; the program ends after that one as well.
    RemoveAllTemplates();
    platqt::waitForGivenUpWorkers();
    delete g_pSplash.data();
    setMainFrame(nullptr);
    mainFrame_.reset();

    if (g_pSingleInstanceMutex) {
        g_pSingleInstanceMutex->release();
        g_pSingleInstanceMutex.reset();
    }
    m_pWorkArea.reset();
    if (linkExtras_.remove) {
        linkExtras_.remove();
    }
    platqt::setResourceLibrary(nullptr);
    (void)platqt::useQtTranslations(QLocale(QLocale::English));
    m_hResDll.reset();

    (void)SaveStdProfileSettings();
    return 0;
}
