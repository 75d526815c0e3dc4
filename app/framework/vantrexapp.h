// CVantrexApp, the program's application object, and theApp, its one instance. It starts the program
// (language library, single instance, splash, document types, main frame, link settings, command line),
// shuts it down, decides how a document file is opened, runs File New, File Open, Save As and the About
// box, and holds the process-wide values that the other parts of the program read.
#pragma once

#include "dialogs/filenewtable.h"
#include "framework/documenttypes.h"
#include "framework/startupstep.h"
#include "platform/qt/application.h"
#include "platform/resourcelibrary.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CMainFrame;

namespace drovane {

// What the program installs beside the link settings at start-up and removes at shut-down: the link's
// simulated drive's reader of parameter sets, which the program wires in, so that the framework needs no
// simulator of its own.
struct LinkExtras {
    std::function<void()> install;
    std::function<void()> remove;
};

} // namespace drovane

namespace platqt {
class Document;
class DocTemplate;
} // namespace platqt

class CVantrexApp : public platqt::Application {
public:
    static constexpr std::size_t kWorkAreaSize = 5'250'000; // 1,500 entries of 3,500 bytes
    static constexpr int kMaxInverterTypes = 10;
    static constexpr std::size_t kInverterNameSize = 20; // 19 bytes and the terminator
    static constexpr std::size_t kRecentFileCount = 6;

    CVantrexApp();
    CVantrexApp(const CVantrexApp&) = delete;
    CVantrexApp& operator=(const CVantrexApp&) = delete;
    ~CVantrexApp() override;

    // What start-up needs from outside: the document types, the command-line arguments (after the
    // program name) and the link's extras. Set before InitInstance.
    void setDocumentTypes(drovane::DocumentTypes types) { documentTypes_ = std::move(types); }
    void setCommandLine(std::vector<std::string> arguments) { commandLine_ = std::move(arguments); }
    void setLinkExtras(drovane::LinkExtras extras) { linkExtras_ = std::move(extras); }
    // Reports each step of InitInstance as it begins (nullptr: none).
    void setStartupObserver(drovane::StartupObserver observer) { startupObserver_ = std::move(observer); }

    // Starts the program; false when it must end at once (ExitInstance then still runs).
    [[nodiscard]] bool InitInstance();
    // Shuts the program down after its main window has closed or start-up failed. Returns the exit code.
    int ExitInstance();
    // Returns every value to its start (tests; after ExitInstance).
    void reset();

    // Opens a document file (File Open, the recent files, the command line, dropped files, other parts).
    platqt::Document* OpenDocumentFile(const std::string& path) override;

    [[nodiscard]] unsigned char* GetWorkArea() const noexcept { return m_pWorkArea.get(); }
    [[nodiscard]] int GetSelectedModel() const noexcept { return m_nSelectedModel; }
    void SetSelectedModel(int modelKind) noexcept { m_nSelectedModel = modelKind; }
    // Reads [DataFolder] Path again into m_strDataFolder and returns it.
    [[nodiscard]] std::string GetDataFolder();
    [[nodiscard]] int GetInverterTypeCount() const noexcept { return m_nInverterTypes; }
    // False when index is not a type of the list; else the name into name (when not empty, cut to fit)
    // and the enabled flag into *enabled (when not null).
    bool GetInverterTypeInfo(int index, std::span<char> name, int* enabled) const;
    // The first template whose filter extension equals ext, case ignored, or nullptr.
    [[nodiscard]] platqt::DocTemplate* FindTemplateByExt(std::string_view ext) const;

    // The open dialog (ext empty: every file type); the chosen file is opened.
    void DoOpenFileDialog(std::string_view ext);
    // The save dialog for document, offering initialName (empty: the document's title): the chosen path,
    // or empty when cancelled or refused.
    [[nodiscard]] std::string DoSaveFileDialog(const platqt::Document& document,
                                               std::string_view initialName = {});

    // File New (the dialog, then newDocumentOfFunction), File Open, About.
    void OnFileNew() override;
    void OnFileOpen() override;
    void OnAppAbout();
    bool OnCommand(unsigned id) override;

    // What File New offers now: the enabled inverter types and the templates of the function extensions.
    [[nodiscard]] drovane::FileNewOffer fileNewOffer() const;
    // File New's choice: the model kind becomes the selected one, its table file the main frame's table
    // path, and the template of the function's extension makes a new document. Returns it, or nullptr.
    platqt::Document* newDocumentOfFunction(int function, int modelKind);

    // Reads the inverter-type list of TevraINV.ini.
    void LoadInverterTypes();

    [[nodiscard]] CMainFrame* mainFrameWindow() const noexcept { return mainFrame_.get(); }

    std::shared_ptr<const plat::ResourceLibrary> m_hResDll;
    std::unique_ptr<unsigned char[]> m_pWorkArea;
    std::string m_strResDllName;
    int m_nSelectedModel = 0;
    std::string m_strDataFolder;
    int m_bTrialRunEnable = 0;
    std::uint8_t m_nConnectTarget = 0;
    int m_nInverterTypes = 0;
    char m_szInverterName[kMaxInverterTypes][kInverterNameSize] = {};
    int m_bInverterEnabled[kMaxInverterTypes] = {};

private:
    void notify(drovane::StartupStep step) const;
    [[nodiscard]] bool loadLanguageLibrary();
    [[nodiscard]] bool takeSingleInstanceLock();
    void showSplash();
    [[nodiscard]] bool createMainFrame();
    [[nodiscard]] bool runCommandLine();

    drovane::DocumentTypes documentTypes_;
    std::vector<std::string> commandLine_;
    drovane::LinkExtras linkExtras_;
    drovane::StartupObserver startupObserver_;
    std::unique_ptr<CMainFrame> mainFrame_;
};

extern CVantrexApp theApp;
