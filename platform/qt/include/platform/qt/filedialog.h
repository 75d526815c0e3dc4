// The file open and save dialogs. Every file dialog of the program goes through showFileDialog(), so that
// a test can install a handler that picks a file in place of the user.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace platqt {

struct FileDialogRequest {
    bool save = false;      // a save dialog (it asks before a file is overwritten) or an open dialog
    bool mayCreate = false; // an open dialog that also takes the name of a file that does not exist yet
    // Pairs of a filter name and its patterns, each part ended by '|', the whole ended by a second '|':
    // "Parameter files (*.FPC)|*.FPC|All files (*.*)|*.*||". Patterns are separated by ';'.
    std::string filter;
    // Empty: for a save of a name without a folder, the folder of the file last opened or saved
    // (Application::lastFileFolder), else the current folder.
    std::string initialFolder;
    std::string initialName; // the file name offered first
    std::string defaultExt;  // appended to a name typed without extension, without its point ("FPC")
    QWidget* owner = nullptr;
};

// One filter of a request: its name and patterns.
struct FileFilter {
    std::string name;
    std::vector<std::string> patterns;
    bool operator==(const FileFilter&) const = default;
};

// The filters of a filter text; a name without its patterns part is dropped.
[[nodiscard]] std::vector<FileFilter> parseFileFilter(std::string_view filter);

// Shows a modal file dialog and returns the chosen file's full path, or nullopt when cancelled. While a
// handler is installed, the handler answers instead and nothing is shown. User-interface thread only.
std::optional<std::string> showFileDialog(const FileDialogRequest& request);

using FileDialogHandler = std::function<std::optional<std::string>(const FileDialogRequest&)>;

// Installs handler in place of the real dialog (an empty handler restores it) and returns the handler it
// replaces.
FileDialogHandler setFileDialogHandler(FileDialogHandler handler);

} // namespace platqt
