/*
 * Turns texts and string ids into box requests for the platform layer. One helper fixes button,
 * icon and beep; the other keeps the caller's style and adds the framework's default icon. The
 * Show functions wait and return a result, while the open functions return at once and pass the
 * button to a callback. Ids are looked up at each call, so a box follows the language library
 * loaded at that moment.
 */
#include "messages/messages.h"

#include "ids/stringids.h"
#include "platform/qt/resources.h"
#include "platform/text.h"
#include "platform/textfill.h"

#include <QApplication>
#include <string>
#include <utility>

namespace drovane {

namespace {

// The program's own box: a beep, the information icon and OK.
platqt::MessageBoxRequest messageTextRequest(std::string_view text, QWidget* owner) {
    platqt::MessageBoxRequest request;
    request.text = std::string(text);
    // Looked up for each box, so with no library loaded the caption is empty, unlike the
    // framework's box, which takes the application name.
    request.caption = platqt::loadString(kIdsAppTitle);
    request.style = platqt::MB_OK | platqt::MB_ICONINFORMATION;
    request.beep = true;
    request.owner = owner;
    return request;
}

// The framework's box with style over window.
platqt::MessageBoxRequest styledRequest(QWidget* window, std::string_view text, unsigned style) {
    platqt::MessageBoxRequest request;
    request.text = std::string(text);
    request.caption = QApplication::applicationName().toStdString();
    request.style = platqt::withFrameworkDefaultIcon(style);
    request.owner = window;
    return request;
}

} // namespace

int ShowMessageBox(std::string_view text, unsigned /*style*/) {
    return platqt::showMessageBox(messageTextRequest(text, platqt::defaultMessageOwner()));
}

int ShowMessageText(std::string_view text, unsigned style) {
    return ShowMessageBox(text, style);
}

int ShowMessageId(std::uint32_t id, unsigned style) {
    return ShowMessageBox(platqt::loadString(id), style);
}

int ShowMessageIdFor(std::uint32_t id, QWidget* /*window*/) {
    return ShowMessageId(id);
}

int ShowMessageStyled(std::string_view text, unsigned style, unsigned helpId) {
    return platqt::frameworkMessageBox(text, style, helpId);
}

void ShowConnectionFileUnreadable() {
    (void)ShowMessageStyled(platqt::loadString(kIdsConnectionReadFailed), platqt::MB_OK);
}

std::string windowDriveText(std::string_view window, std::string_view drive, std::string_view text) {
    // A drive the window no longer lists leaves the window's name alone.
    std::string named = drive.empty() ? std::string(window)
                                      : plat::fillPlaceholders(platqt::loadString(kIdsDriveBoxHeading), "%s",
                                                               {window, drive});
    // Added in both cases, so the text starts on the second line even without a drive: "Trial
    // Run", "" and "Text" give "Trial Run\nText".
    named += '\n';
    named += text;
    return named;
}

void openStyledMessage(QWidget* window, std::string_view text, unsigned style,
                       std::function<void(int)> answered) {
    platqt::openMessageBox(styledRequest(window, text, style), std::move(answered));
}

void openUnblockingMessage(QWidget* window, std::string_view text, unsigned style,
                           std::function<void(int)> answered) {
    platqt::MessageBoxRequest request = styledRequest(window, text, style);
    // Must be cleared before the box opens; this is the one difference from openStyledMessage.
    request.holdsOwner = false;
    platqt::openMessageBox(request, std::move(answered));
}

void openMessageText(QWidget* window, std::string_view text, std::function<void(int)> answered) {
    platqt::openMessageBox(messageTextRequest(text, window), std::move(answered));
}

int ShowNumberError(int number) {
    // Only the %d is replaced. A string such as "The number %d is wrong %s %n" keeps its other
    // percent signs as plain text, because no printf call reads it.
    const std::string text =
        plat::fillPlaceholders(platqt::loadString(kIdsNumberError), "%d", {plat::formatInt(number)});
    platqt::frameworkMessageBox(text, platqt::MB_OK | platqt::MB_ICONHAND);
    return -3;
}

int ShowMessageIdOrNumber(std::uint32_t id, unsigned style, unsigned helpId) {
    std::string text = platqt::loadString(id);
    // A missing string loads as empty text, so emptiness is the test for an id without text: id
    // 31337 then shows as "Message 31337 has no text" if string 14182 reads "Message %d has no
    // text".
    if (text.empty()) {
        text = plat::fillPlaceholders(platqt::loadString(kIdsNoMessageText), "%d", {plat::formatInt(id)});
    }
    return platqt::frameworkMessageBox(text, style, helpId);
}

} // namespace drovane
