/*
 * Cuts text at its first line feed and reads the clipboard as UTF-8.
 */
#include "framework/texthelpers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

namespace drovane {

int SplitFirstLine(std::string& text, std::string& line) {
    const auto feed = text.find('\n');
    if (feed == std::string::npos) {
        line.clear();
        return -1;
    }
    // The feed > 0 test must come first: with the feed at 0, feed - 1 would wrap around.
    const auto lineEnd = (feed > 0 && text[feed - 1] == '\r') ? feed - 1 : feed;
    line = text.substr(0, lineEnd);
    text.erase(0, feed + 1);
    return static_cast<int>(feed);
}

std::string GetClipboardText() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard != nullptr ? clipboard->text().toStdString() : std::string();
}

} // namespace drovane
