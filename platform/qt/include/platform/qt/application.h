// The application of the document/view layer: its document templates, its main window, the recent-file
// list, the standard commands (File New, File Open, the recent files) and the shell commands of the
// command line. The program's application object derives from it; there is one at a time.
#pragma once

#include "platform/qt/commandline.h"
#include "platform/recentfilelist.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platqt {

class DocTemplate;
class Document;
class MdiFrame;

class Application {
public:
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    // The application object, or nullptr.
    [[nodiscard]] static Application* instance() noexcept;

    // Registers a template; templates are searched in the order they were added.
    DocTemplate* AddDocTemplate(std::unique_ptr<DocTemplate> docTemplate);
    [[nodiscard]] std::vector<DocTemplate*> templates() const;
    // The first template whose filter extension equals ext (with its point), case ignored, or nullptr.
    [[nodiscard]] DocTemplate* templateForExtension(std::string_view ext) const;
    // Whether a template opens files of path's extension.
    [[nodiscard]] bool opensItsType(const std::string& path) const;
    // Destroys every template and its documents without asking.
    void RemoveAllTemplates();

    // The main window: documents' frames go into its MDI area; boxes without another owner belong to it.
    [[nodiscard]] MdiFrame* mainFrame() const;
    void setMainFrame(MdiFrame* frame);

    // Keeps a recent-file list of size entries in section of the profile file and reads it.
    void LoadStdProfileSettings(const std::filesystem::path& file, std::string section, std::size_t size);
    // Writes the recent-file list back and lets it go (at exit). False when it cannot be written.
    bool SaveStdProfileSettings();
    // Puts path first in the recent-file list and writes the list at once, so that no later failure of
    // the program loses it. A file whose extension no template opens is not listed.
    void AddToRecentFileList(std::string_view path);
    [[nodiscard]] const plat::RecentFileList* recentFiles() const noexcept { return recentFiles_.get(); }
    // The folder of the file last opened or saved (the newest recent file); empty without one.
    [[nodiscard]] std::string lastFileFolder() const;

    // Opens the file at path. The base opens it as the framework does (OpenDocumentThroughTemplates).
    virtual Document* OpenDocumentFile(const std::string& path);
    // The framework's opening: a document already open with this path is activated and returned;
    // otherwise the template of the file's extension opens it. A file that no template takes shows
    // the framework's text in its box and gives nullptr.
    Document* OpenDocumentThroughTemplates(const std::string& path);

    // Asks every open document whether the program may close (CanCloseFrame(nullptr)). False when one
    // refuses.
    [[nodiscard]] bool SaveAllModified();
    // Closes every open document without asking.
    void CloseAllDocuments();

    // Standard commands; the base File New makes a new document of the first template, the base File Open
    // does nothing.
    virtual void OnFileNew();
    virtual void OnFileOpen();
    // Carries out a command that reached the application: File New, File Open and the recent files (a
    // recent file that failed to open leaves the list when it is missing, cannot be read or no template
    // opens it; a cancel keeps it). True when handled.
    virtual bool OnCommand(unsigned id);

    // Carries out the shell command: FileNew runs OnFileNew, FileOpen opens the file. False when the
    // file could not be opened.
    bool ProcessShellCommand(const CommandLineInfo& info);

private:
    std::vector<std::unique_ptr<DocTemplate>> templates_;
    std::unique_ptr<plat::RecentFileList> recentFiles_;
};

} // namespace platqt
