/*
 * Holds the application object's settings-backed values and passes its About command to the
 * dialog. LoadInverterTypes fills two parallel arrays and their count from the settings, and
 * GetInverterTypeInfo then answers from those arrays without reading the settings again.
 * GetDataFolder, by contrast, reads its setting on every call.
 */
#include "framework/vantrexapp.h"

#include "dialogs/aboutdlg.h"
#include "framework/mainframe.h"
#include "platform/qt/doctemplate.h"
#include "platform/qt/frameworkids.h"
#include "platform/text.h"
#include "settings/settings.h"
#include "settings/settingskeys.h"

#include <algorithm>

CVantrexApp theApp;

CVantrexApp::CVantrexApp() = default;

CVantrexApp::~CVantrexApp() = default;

void CVantrexApp::reset() {
    RemoveAllTemplates();
    mainFrame_.reset();
    m_hResDll.reset();
    m_pWorkArea.reset();
    m_strResDllName.clear();
    m_nSelectedModel = 0;
    m_strDataFolder.clear();
    m_bTrialRunEnable = 0;
    m_nConnectTarget = 0;
    m_nInverterTypes = 0;
    // Treats the two-dimensional array as one run of 10 x 20 = 200 chars; sizeof gives the element
    // count because a char is one byte.
    std::fill(&m_szInverterName[0][0], &m_szInverterName[0][0] + sizeof m_szInverterName, '\0');
    std::fill(std::begin(m_bInverterEnabled), std::end(m_bInverterEnabled), 0);
    documentTypes_ = {};
    commandLine_.clear();
    linkExtras_ = {};
    startupObserver_ = nullptr;
}

std::string CVantrexApp::GetDataFolder() {
    m_strDataFolder =
        drovane::ReadAppIniString(drovane::inikey::kDataFolder, drovane::inikey::kDataFolderPath);
    return m_strDataFolder;
}

// Valid indexes run from 0 to the count less one; with 6 types, index 6 gives false and leaves
// both outputs untouched.
bool CVantrexApp::GetInverterTypeInfo(int index, std::span<char> name, int* enabled) const {
    if (index < 0 || index >= m_nInverterTypes) {
        return false;
    }
    if (!name.empty()) {
        plat::copyBounded(name, plat::bufferText(m_szInverterName[index]));
    }
    if (enabled != nullptr) {
        *enabled = m_bInverterEnabled[index];
    }
    return true;
}

platqt::DocTemplate* CVantrexApp::FindTemplateByExt(std::string_view ext) const {
    return templateForExtension(ext);
}

void CVantrexApp::LoadInverterTypes() {
    using namespace drovane::inikey;
    // The list has room for kMaxInverterTypes names; a larger count in the settings is cut to it.
    m_nInverterTypes =
        std::clamp(drovane::ReadAppIniInt(kInverterType, kNumOfInverter, 6), 0, kMaxInverterTypes);
    // Cleared first so that a reload with a smaller count leaves no names or flags of the earlier
    // list behind.
    std::fill(std::begin(m_bInverterEnabled), std::end(m_bInverterEnabled), 0);
    std::fill(&m_szInverterName[0][0], &m_szInverterName[0][0] + sizeof m_szInverterName, '\0');
    for (int i = 0; i < m_nInverterTypes; ++i) {
        const std::string key = std::string(kInverterPrefix) + plat::formatInt(i);
        plat::copyBounded(m_szInverterName[i], drovane::ReadAppIniString(kInverterType, key));
        // The fallback 1 enables a type that has no entry; other non-zero values are stored as 1.
        m_bInverterEnabled[i] = drovane::ReadAppIniInt(kEnableInverter, key, 1) != 0 ? 1 : 0;
    }
}

void CVantrexApp::OnAppAbout() {
    CAboutDlg dialog(platqt::Application::mainFrame());
    dialog.exec();
}

// Handles About here and leaves every other id to the base class, whose result tells whether it
// was handled.
bool CVantrexApp::OnCommand(unsigned id) {
    if (id == platqt::kIdAppAbout) {
        OnAppAbout();
        return true;
    }
    return platqt::Application::OnCommand(id);
}
