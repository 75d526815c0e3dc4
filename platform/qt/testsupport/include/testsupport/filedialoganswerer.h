// Test helper: picks files in file dialogs in place of the user and records every dialog, so that no
// test waits on a modal window. While an answerer lives it replaces the real dialog.
#pragma once

#include "platform/qt/filedialog.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

class FileDialogAnswerer {
public:
    FileDialogAnswerer();
    FileDialogAnswerer(const FileDialogAnswerer&) = delete;
    FileDialogAnswerer& operator=(const FileDialogAnswerer&) = delete;
    ~FileDialogAnswerer();

    // Queues the path chosen in the next dialog; without a queued answer a dialog is cancelled.
    void choose(std::string path) { answers_.emplace_back(std::move(path)); }
    void cancel() { answers_.emplace_back(std::nullopt); }

    [[nodiscard]] const std::vector<platqt::FileDialogRequest>& dialogs() const noexcept { return dialogs_; }
    [[nodiscard]] std::size_t count() const noexcept { return dialogs_.size(); }

private:
    std::deque<std::optional<std::string>> answers_;
    std::vector<platqt::FileDialogRequest> dialogs_;
    platqt::FileDialogHandler previous_;
};

} // namespace testsupport
