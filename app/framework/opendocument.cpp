// How the application object opens a document file, and its open and save dialogs.
#include "framework/mainframe.h"
#include "framework/vantrexapp.h"
#include "ids/stringids.h"
#include "platform/paths.h"
#include "platform/qt/doctemplate.h"
#include "platform/qt/document.h"
#include "platform/qt/filedialog.h"
#include "platform/qt/mainwindow.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/resources.h"
#include "platform/text.h"
#include "settings/filenames.h"
#include "settings/kestromfiles.h"
#include "settings/settingskeys.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// The file at path as it is stored on disk: the name is matched without regard to case when no file has
// it exactly. nullopt when there is no such file (a folder does not count).
std::optional<fs::path> fileOnDisk(const std::string& path) {
    std::error_code ec;
    const fs::path full = fs::absolute(fs::path(path), ec);
    // An empty path, a path that ends in a separator such as "data/", or a failed fs::absolute
    // names no file. The error_code form reports the failure without throwing.
    if (ec || path.empty() || !full.has_filename()) {
        return std::nullopt;
    }
    const auto found = plat::findFileNoCase(full.parent_path(), full.filename().string());
    if (!found || fs::is_directory(*found, ec)) {
        return std::nullopt;
    }
    return *found;
}

// The extension of a file name: from its last point on, empty when it has none.
std::string extensionOf(const fs::path& file) {
    // Only the last path component is searched, so a point in a folder name does not count.
    // "run.v2.csv" gives ".csv", and a file named just ".csv" gives ".csv" too, where
    // fs::path::extension would give nothing.
    const std::string name = file.filename().string();
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

// A box of the program on the main window with its own caption.
int boxOnMainWindow(std::uint32_t textId, std::uint32_t captionId, unsigned style) {
    platqt::MessageBoxRequest request;
    request.text = platqt::loadString(textId);
    request.caption = platqt::loadString(captionId);
    request.style = style;
    request.owner = platqt::mainWindow();
    return platqt::showMessageBox(request);
}

} // namespace

platqt::Document* CVantrexApp::OpenDocumentFile(const std::string& path) {
    const auto file = fileOnDisk(path);
    if (!file) {
        platqt::frameworkMessageBox(platqt::loadString(drovane::kIdsFileNotFound),
                                    platqt::MB_OK | platqt::MB_ICONEXCLAMATION);
        return nullptr;
    }
    // From here on the name as stored on disk is used, not the spelling the caller passed.
    const std::string found = file->string();
    const std::string ext = extensionOf(*file);

    if (plat::iequals(ext, drovane::docext::kTrace)) {
        // One trace window: a trace file goes into the open trace document when there is one.
        const platqt::DocTemplate* traces = FindTemplateByExt(drovane::docext::kTrace);
        if (traces != nullptr && traces->hasOpenDocument()) {
            platqt::Document* document = traces->documents().front();
            // SaveModified comes first because OnOpenDocument loads into the same document. If
            // either fails, the caller gets nullptr and the document keeps its path name.
            if (!document->SaveModified() || !document->OnOpenDocument(found)) {
                return nullptr;
            }
            // The path is set only after the load succeeded, and the views are told last, when
            // contents and name both belong to the new file.
            document->SetPathName(found, true);
            document->UpdateAllViews(nullptr);
            return document;
        }
    } else if (plat::iequals(ext, drovane::docext::kParameter)) {
        const auto check = drovane::checkFileKind(found);
        if (check && drovane::isParameterFileKind(check->kind)) {
            // The model is selected before the templates open the file, so the choice is in place
            // when the document is created. A file of another kind leaves the selection alone.
            m_nSelectedModel = check->modelKind;
        }
    }
    return OpenDocumentThroughTemplates(found);
}

void CVantrexApp::OnFileOpen() {
    DoOpenFileDialog({});
}

void CVantrexApp::DoOpenFileDialog(std::string_view ext) {
    platqt::FileDialogRequest request;
    // A given ext only leaves out the kIdsOpenFilter entries; the entry for all files is always
    // there. Labels and patterns alternate between bars, and a double bar ends the list.
    request.filter = (ext.empty() ? platqt::loadString(drovane::kIdsOpenFilter) : std::string()) +
                     platqt::loadString(drovane::kIdsAllFiles) + " (*.*)|*.*||";
    request.initialFolder = GetDataFolder();
    request.owner = platqt::mainWindow();
    const auto chosen = platqt::showFileDialog(request);
    if (!chosen) {
        return;
    }
    // This check looks at the contents whatever the extension is, while OpenDocumentFile makes it
    // only for the parameter extension. A parameter file under another name therefore still
    // selects its model here.
    const auto check = drovane::checkFileKind(*chosen);
    if (check && drovane::isParameterFileKind(check->kind)) {
        m_nSelectedModel = check->modelKind;
    }
    // The box is owned by the main window, so without one this message is left out.
    if (OpenDocumentFile(*chosen) == nullptr && platqt::mainWindow() != nullptr) {
        boxOnMainWindow(drovane::kIdsOpenFailed, drovane::kIdsFileNotFound,
                        platqt::MB_OK | platqt::MB_ICONINFORMATION);
    }
}

// Only the path is chosen here; nothing is written. An empty result means that the user cancelled
// the dialog or declined the CSV question.
std::string CVantrexApp::DoSaveFileDialog(const platqt::Document& document, std::string_view initialName) {
    const platqt::DocTemplate* docTemplate = document.GetDocTemplate();
    const std::string name = docTemplate != nullptr
                                 ? docTemplate->GetDocString(platqt::DocTemplate::Field::FilterName)
                                 : std::string();
    const std::string ext = docTemplate != nullptr
                                ? docTemplate->GetDocString(platqt::DocTemplate::Field::FilterExt)
                                : std::string();

    platqt::FileDialogRequest request;
    request.save = true;
    // The pattern keeps the point of the extension: a FilterExt of ".csv" puts "|*.csv" after the
    // filter name, and the resource text completes the list.
    request.filter = name + "|*" + ext + platqt::loadString(drovane::kIdsSaveFilterTail);
    for (const char c : ext) {
        // The default extension goes without its point, so ".csv" becomes "csv".
        if (c != '.') {
            request.defaultExt.push_back(c);
        }
    }
    request.initialName = initialName.empty() ? document.GetTitle() : std::string(initialName);
    // A name that brings its own folder is left to decide where the dialog starts; a bare name
    // starts in the data folder.
    if (fs::path(request.initialName).parent_path().empty()) {
        request.initialFolder = GetDataFolder();
    }
    request.owner = platqt::mainWindow();
    const auto chosen = platqt::showFileDialog(request);
    if (!chosen) {
        return {};
    }
    // The chosen path is tested, not the document's own extension, so a typed ".CSV" raises the
    // question as well. Any answer but OK counts as a cancelled save.
    if (plat::iequals(extensionOf(fs::path(*chosen)), drovane::docext::kCsv) &&
        boxOnMainWindow(drovane::kIdsCsvQuestion, drovane::kIdsCsvCaption,
                        platqt::MB_OKCANCEL | platqt::MB_ICONINFORMATION) != platqt::IDOK) {
        return {};
    }
    return *chosen;
}
