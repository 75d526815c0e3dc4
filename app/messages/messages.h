// The message functions. Boxes come in two styles:
// - the program's own box (ShowMessageBox and its id forms): a beep, the text with the information icon
//   and one OK button whatever style is passed, string 57344 of the language library as caption;
// - the window framework's box (ShowMessageStyled, the result texts): the style honoured, with the
//   framework's default icon where it names none, and the program's title as caption.
// Every box goes through platqt::showMessageBox. User-interface thread only.
#pragma once

#include "platform/qt/messagebox.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class QWidget;

namespace drovane {

// The program's title, carried by the program itself: the window framework's application name and so
// the caption of its boxes, whatever language library is loaded.
inline constexpr std::string_view kProgramTitle = "Drovane";

// The program's own box with text; the style has no effect. Returns the button pressed (IDOK).
int ShowMessageBox(std::string_view text, unsigned style = platqt::MB_OK);
// The same as ShowMessageBox.
int ShowMessageText(std::string_view text, unsigned style = platqt::MB_OK);
// The program's own box with the language library's string id (empty when the library lacks it).
int ShowMessageId(std::uint32_t id, unsigned style = platqt::MB_OK);
// As ShowMessageId; the window is not used (the box belongs to the focused window as every other).
int ShowMessageIdFor(std::uint32_t id, QWidget* window);

// The framework's box with text, style and help context. Returns the button pressed.
int ShowMessageStyled(std::string_view text, unsigned style, unsigned helpId = 0);
// The connection file cannot be read: the box the connection list shows of it, which the monitor windows
// show of the same file.
void ShowConnectionFileUnreadable();

// Shows the text of a result code of the parameter-control library in the framework's box with the
// information icon, after refreshing the connection status of the main frame's status bar (also when
// nothing is shown). 0 (success) and -31 (cancelled by the user) show nothing and return 0; otherwise
// the button pressed.
int ShowErrorCode(int code, int unused = 0, unsigned helpId = 0);
// As ShowErrorCode, with the detail appended to the text: two line feeds and "(detail)", or one line
// feed when the detail is empty.
int ShowErrorCodeDetail(int code, std::string_view detail, int unused = 0, unsigned helpId = 0);
// As ShowErrorCode, with the warning icon: for a failure that leaves the drive doing what it did.
int ShowErrorCodeWarning(int code);

// text below a first line that names the window that asks and the drive it is about (its list entry,
// "No. 2[  1] Pump 1"), so that a box says which of the open windows and drives it concerns. An empty
// drive leaves the window's name alone on the first line.
[[nodiscard]] std::string windowDriveText(std::string_view window, std::string_view drive,
                                          std::string_view text);

// Opens the framework's box with text and style over window, which it holds back until it is answered,
// and returns at once; answered gets the button pressed (platqt::openMessageBox).
void openStyledMessage(QWidget* window, std::string_view text, unsigned style,
                       std::function<void(int)> answered);
// As openStyledMessage, for a box of a window that contains the others (the main window): it stands over
// window and holds back no window, window included.
void openUnblockingMessage(QWidget* window, std::string_view text, unsigned style,
                           std::function<void(int)> answered);
// The program's own box with text (as ShowMessageBox: a beep, the information icon, OK) over window, which
// it holds back until it is answered; returns at once, and answered gets IDOK.
void openMessageText(QWidget* window, std::string_view text, std::function<void(int)> answered);

// Results of the branches where an expected object is missing or the state is unexpected.
[[nodiscard]] constexpr int ReportNullObject() noexcept {
    return -4;
}
[[nodiscard]] constexpr int ReportInvalidState() noexcept {
    return -6;
}

// String 14183 filled with number, in the framework's box with the error icon. Returns -3.
int ShowNumberError(int number);
// The string id in the framework's box with style and help context, or string 14182 filled with the id
// when the library has no text for it. Returns the button pressed.
int ShowMessageIdOrNumber(std::uint32_t id, unsigned style, unsigned helpId = 0);

} // namespace drovane
