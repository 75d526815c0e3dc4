/*
 * Shows open and save dialogs for a request, through a replaceable handler if one is set and
 * through QFileDialog otherwise. The filter arrives as one string of names and patterns separated
 * by bars; it is parsed into pairs, which are then rewritten as the dialog's own name filters. An
 * empty optional means that no file was chosen.
 */
#include "platform/qt/filedialog.h"

#include "platform/qt/application.h"
#include "platform/qt/qtext.h"
#include "platform/text.h"

#include <filesystem>
#include <QFileDialog>
#include <QStringList>
#include <utility>

namespace platqt {

namespace {

FileDialogHandler& fileDialogHandler() {
    // Built on first use, so a handler can be set even while other static objects are being
    // initialized.
    static FileDialogHandler handler;
    return handler;
}

// A filter as the dialog shows it: the name, and the patterns in parentheses unless the name already
// ends with them (the dialog takes its patterns from the parentheses).
QString qtFilterOf(const FileFilter& filter) {
    std::string patterns;
    for (const auto& p : filter.patterns) {
        // Patterns are joined with spaces: the name "Images" with "*.png" and "*.jpg" is shown as
        // "Images (*.png *.jpg)".
        patterns += (patterns.empty() ? "" : " ") + p;
    }
    const std::string inParentheses = "(" + patterns + ")";
    if (filter.name.ends_with(inParentheses)) {
        return toQString(filter.name);
    }
    return toQString(filter.name + (filter.name.empty() ? "" : " ") + inParentheses);
}

std::optional<std::string> showQtFileDialog(const FileDialogRequest& request) {
    QFileDialog dialog(request.owner);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // AnyFile accepts a name that does not exist yet, which a save or an open that may create the
    // file needs.
    dialog.setFileMode(request.save || request.mayCreate ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    QStringList filters;
    for (const auto& f : parseFileFilter(request.filter)) {
        filters << qtFilterOf(f);
    }
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
    }
    if (!request.initialFolder.empty()) {
        dialog.setDirectory(toQString(request.initialFolder));
    }
    if (!request.initialName.empty()) {
        dialog.selectFile(toQString(request.initialName));
    }
    // The dialog appends this suffix to a name typed without one.
    dialog.setDefaultSuffix(toQString(request.defaultExt));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().front().toStdString();
}

} // namespace

// For example, "Text|*.txt|All|*.*||" splits into "Text", "*.txt", "All", "*.*" and one empty
// part, and yields two filters.
std::vector<FileFilter> parseFileFilter(std::string_view filter) {
    std::vector<std::string_view> parts;
    while (!filter.empty()) {
        const std::size_t bar = filter.find('|');
        parts.push_back(filter.substr(0, bar));
        if (bar == std::string_view::npos) {
            break;
        }
        filter.remove_prefix(bar + 1);
    }
    std::vector<FileFilter> filters;
    // Parts are taken in pairs, so a last name without patterns is dropped.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty()) {
            break; // the closing "||"
        }
        FileFilter f{std::string(plat::trim(parts[i])), {}};
        std::string_view patterns = parts[i + 1];
        while (!patterns.empty()) {
            const std::size_t semicolon = patterns.find(';');
            const std::string_view p = plat::trim(patterns.substr(0, semicolon));
            if (!p.empty()) {
                f.patterns.emplace_back(p);
            }
            if (semicolon == std::string_view::npos) {
                break;
            }
            patterns.remove_prefix(semicolon + 1);
        }
        // A name whose patterns are all blank, as in "Text| ; ", gives no filter.
        if (!f.patterns.empty()) {
            filters.push_back(std::move(f));
        }
    }
    return filters;
}

std::optional<std::string> showFileDialog(const FileDialogRequest& request) {
    FileDialogRequest shown = request;
    // A save of a bare name with no folder to go to would open wherever the program was started: the
    // folder the user last worked in is the likelier place.
    if (shown.save && shown.initialFolder.empty() &&
        std::filesystem::path(shown.initialName).parent_path().empty()) {
        if (const Application* app = Application::instance()) {
            shown.initialFolder = app->lastFileFolder();
        }
    }
    // Works on a copy, so a handler that replaces itself while running does not destroy the
    // function being executed.
    const FileDialogHandler handler = fileDialogHandler();
    if (handler) {
        return handler(shown);
    }
    return showQtFileDialog(shown);
}

// Returns the previous handler so that the caller can put it back. An empty one restores the Qt
// dialog.
FileDialogHandler setFileDialogHandler(FileDialogHandler handler) {
    return std::exchange(fileDialogHandler(), std::move(handler));
}

} // namespace platqt
