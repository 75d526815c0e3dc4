/*
 * Finds the help file in the program folder and has the desktop open it.
 */
#include "framework/helpfile.h"

#include "ids/stringids.h"
#include "platform/paths.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/resources.h"

#include <filesystem>
#include <fstream>
#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace drovane {

namespace {

void showHelpMissing() {
    platqt::frameworkMessageBox(platqt::loadString(kIdsHelpMissing), platqt::MB_OK);
}

} // namespace

void openHelpFile() {
    const std::filesystem::path path = plat::programFolder() / platqt::loadString(kIdsHelpFile);
    // With the error code these checks do not throw; a path whose existence cannot be determined
    // counts as missing.
    std::error_code error;
    if (!std::filesystem::exists(path, error) || std::filesystem::is_directory(path, error)) {
        showHelpMissing();
        return;
    }
    // A file that exists but cannot be opened for reading ends the command without a message.
    if (!std::ifstream(path).is_open()) {
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path.string())))) {
        showHelpMissing();
    }
}

} // namespace drovane
