/*
 * Owns the document templates and the recent-file list and carries out the file commands with
 * them. A path goes first to the document that already has it open, whose frame is then activated,
 * and otherwise to the template with the matching extension. The recent-file list exists only
 * between LoadStdProfileSettings() and SaveStdProfileSettings(), so the other methods check it for
 * null before use.
 */
#include "platform/qt/application.h"

#include "platform/qt/childframe.h"
#include "platform/qt/doctemplate.h"
#include "platform/qt/document.h"
#include "platform/qt/frameworkids.h"
#include "platform/qt/mainwindow.h"
#include "platform/qt/mdiframe.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/resources.h"
#include "platform/qt/view.h"
#include "platform/text.h"
#include "platform/textfill.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace platqt {

namespace {

Application* current = nullptr;

// The extension with its dot, taken from the file name alone so that a dot in a folder does not
// count: "/a.b/pump.old.fpc" gives ".fpc" and "/a.b/pump" gives an empty string.
std::string extensionOf(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

// Whether the file at path is there and can be read.
bool readableFile(const std::string& path) {
    // With an error_code the query answers false on failure instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) && std::ifstream(path, std::ios::binary).is_open();
}

bool samePath(const std::string& a, const std::string& b) {
    std::error_code ec;
    // equivalent() compares the files themselves, so a link or another spelling of the path
    // matches too. If it fails, as for a file that does not exist, only equal text counts as the
    // same path.
    return a == b || (!a.empty() && !b.empty() && std::filesystem::equivalent(a, b, ec));
}

} // namespace

Application::Application() {
    current = this;
}

Application::~Application() {
    // A later Application may have taken over as the current one, and its registration must
    // survive this destructor.
    if (current == this) {
        current = nullptr;
    }
}

Application* Application::instance() noexcept {
    return current;
}

// The returned pointer stays good until RemoveAllTemplates(), as growth of the vector moves only
// the owning pointers. The order of calls matters: the first template serves File New and wins
// when two have the same extension.
DocTemplate* Application::AddDocTemplate(std::unique_ptr<DocTemplate> docTemplate) {
    templates_.push_back(std::move(docTemplate));
    return templates_.back().get();
}

std::vector<DocTemplate*> Application::templates() const {
    std::vector<DocTemplate*> result;
    for (const auto& t : templates_) {
        result.push_back(t.get());
    }
    return result;
}

// Case is ignored, so ".FPC" finds the template of ".fpc"; null when no template matches.
DocTemplate* Application::templateForExtension(std::string_view ext) const {
    for (const auto& t : templates_) {
        if (plat::iequals(t->GetDocString(DocTemplate::Field::FilterExt), ext)) {
            return t.get();
        }
    }
    return nullptr;
}

void Application::RemoveAllTemplates() {
    // Documents first, while every template still exists for a document that looks at another's.
    CloseAllDocuments();
    templates_.clear();
}

bool Application::opensItsType(const std::string& path) const {
    return templateForExtension(extensionOf(path)) != nullptr;
}

MdiFrame* Application::mainFrame() const {
    return qobject_cast<MdiFrame*>(mainWindow());
}

void Application::setMainFrame(MdiFrame* frame) {
    setMainWindow(frame);
}

void Application::LoadStdProfileSettings(const std::filesystem::path& file, std::string section,
                                         std::size_t size) {
    recentFiles_ = std::make_unique<plat::RecentFileList>(file, std::move(section), size);
    recentFiles_->load();
}

// Ends the use of the list even if saving failed; until it is loaded again, additions are ignored.
// Having no list counts as success.
bool Application::SaveStdProfileSettings() {
    const bool saved = recentFiles_ == nullptr || recentFiles_->save();
    recentFiles_.reset();
    return saved;
}

void Application::AddToRecentFileList(std::string_view path) {
    // A file no document type opens (an export) could only fail when chosen from the list.
    if (recentFiles_ != nullptr && opensItsType(std::string(path))) {
        recentFiles_->add(path);
        (void)recentFiles_->save();
    }
}

std::string Application::lastFileFolder() const {
    if (recentFiles_ == nullptr || recentFiles_->entries().empty()) {
        return {};
    }
    return std::filesystem::path(recentFiles_->entries().front()).parent_path().string();
}

Document* Application::OpenDocumentFile(const std::string& path) {
    return OpenDocumentThroughTemplates(path);
}

// All templates' open documents are searched before the extension is looked at, which keeps one
// file from being opened as two documents. A document without a view is returned without
// activating anything.
Document* Application::OpenDocumentThroughTemplates(const std::string& path) {
    for (const auto& t : templates_) {
        for (Document* document : t->documents()) {
            if (samePath(document->GetPathName(), path)) {
                if (!document->views().empty()) {
                    if (ChildFrame* frame = document->views().front()->GetParentFrame()) {
                        frame->ActivateFrame();
                    }
                }
                return document;
            }
        }
    }
    DocTemplate* docTemplate = templateForExtension(extensionOf(path));
    if (docTemplate == nullptr) {
        frameworkMessageBox(plat::fillPlaceholders(loadString(kIdsFailedToOpen), "%s", {path}), MB_OK);
        return nullptr;
    }
    return docTemplate->OpenDocumentFile(path);
}

// Stops at the first document that refuses; those before it have already been asked, so a false
// result does not mean that nothing was done.
bool Application::SaveAllModified() {
    for (const auto& t : templates_) {
        for (Document* document : t->documents()) {
            if (!document->CanCloseFrame(nullptr)) {
                return false;
            }
        }
    }
    return true;
}

void Application::CloseAllDocuments() {
    for (const auto& t : templates_) {
        t->CloseAllDocuments();
    }
}

void Application::OnFileNew() {
    if (!templates_.empty()) {
        templates_.front()->OpenDocumentFile({});
    }
}

void Application::OnFileOpen() {}

bool Application::OnCommand(unsigned id) {
    if (id == kIdFileNew) {
        OnFileNew();
        return true;
    }
    if (id == kIdFileOpen) {
        OnFileOpen();
        return true;
    }
    if (id >= kIdFileMruFirst && id <= kIdFileMruLast) {
        // The offset from the first id is the position in the list: kIdFileMruFirst + 2 opens
        // entries()[2]. An id past the end does nothing but still counts as handled.
        const std::size_t index = id - kIdFileMruFirst;
        if (recentFiles_ != nullptr && index < recentFiles_->entries().size()) {
            // A copy, because the list may change while the file opens. For the same reason the
            // entry is looked up again by its text before removal, not by the old index.
            const std::string path = recentFiles_->entries()[index];
            // A file that failed to open stays listed while it may open another time: the user may have
            // cancelled, or the file may be refused only for now.
            if (OpenDocumentFile(path) == nullptr && (!readableFile(path) || !opensItsType(path))) {
                const auto& entries = recentFiles_->entries();
                const auto it = std::find(entries.begin(), entries.end(), path);
                if (it != entries.end()) {
                    recentFiles_->remove(static_cast<std::size_t>(it - entries.begin()));
                    (void)recentFiles_->save();
                }
            }
        }
        return true;
    }
    return false;
}

bool Application::ProcessShellCommand(const CommandLineInfo& info) {
    switch (info.shellCommand) {
    case CommandLineInfo::ShellCommand::FileNew:
        OnFileNew();
        return true;
    case CommandLineInfo::ShellCommand::FileOpen:
        // Only this command can report failure, when no document results from the path.
        return OpenDocumentFile(info.fileName) != nullptr;
    case CommandLineInfo::ShellCommand::FileNothing:
        return true;
    }
    return true;
}

} // namespace platqt
