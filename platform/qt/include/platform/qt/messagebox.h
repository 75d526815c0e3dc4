// Message boxes. Every box of the program goes through showMessageBox(), so that a test can install a
// handler that answers in place of the user and no test ever waits on a modal window.
//
// Styles and answers keep the numeric values that the system's callers use: a style is one button set,
// optionally one icon and one default button, or-ed together; the answer is the id of the button pressed.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace platqt {

// Button sets.
inline constexpr unsigned MB_OK = 0x0000;
inline constexpr unsigned MB_OKCANCEL = 0x0001;
inline constexpr unsigned MB_ABORTRETRYIGNORE = 0x0002;
inline constexpr unsigned MB_YESNOCANCEL = 0x0003;
inline constexpr unsigned MB_YESNO = 0x0004;
inline constexpr unsigned MB_RETRYCANCEL = 0x0005;
inline constexpr unsigned MB_TYPEMASK = 0x000F;
// Icons.
inline constexpr unsigned MB_ICONHAND = 0x0010;
inline constexpr unsigned MB_ICONERROR = MB_ICONHAND;
inline constexpr unsigned MB_ICONQUESTION = 0x0020;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x0030;
inline constexpr unsigned MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr unsigned MB_ICONASTERISK = 0x0040;
inline constexpr unsigned MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr unsigned MB_ICONMASK = 0x00F0;
// Default button (the first when none is given).
inline constexpr unsigned MB_DEFBUTTON1 = 0x0000;
inline constexpr unsigned MB_DEFBUTTON2 = 0x0100;
inline constexpr unsigned MB_DEFBUTTON3 = 0x0200;
inline constexpr unsigned MB_DEFMASK = 0x0F00;

// Answers: the button that closed the box.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// One box as its caller asks for it.
struct MessageBoxRequest {
    std::string text;    // UTF-8, shown as plain text
    std::string caption; // UTF-8
    unsigned style = MB_OK;
    unsigned helpId = 0;      // help context of the box; kept for callers, there is no help file to open
    bool beep = false;        // sound the default beep before the box appears
    QWidget* owner = nullptr; // window the box is modal to; none for an application-modal box
    // openMessageBox: false stands the box over its owner without holding the owner back.
    bool holdsOwner = true;
};

// The answers a style offers, in the order its buttons are shown. An unknown button set shows OK.
[[nodiscard]] std::vector<int> messageBoxButtons(unsigned style);

using MessageBoxHandler = std::function<int(const MessageBoxRequest&)>;

// Shows a modal box and returns the id of the button pressed; a box closed without a button answers
// Cancel where it has one, else its only or first button. While a handler is installed, the handler
// answers instead and nothing is shown. Every real box, of this function and of openMessageBox, is
// placed over its owner and, where it would cover a box already open, moved aside, so that no box hides
// the text of another. User-interface thread only.
int showMessageBox(const MessageBoxRequest& request);

// Installs handler in place of the real box (an empty handler restores the real box) and returns the
// handler it replaces. The handler answers the boxes of openMessageBox too.
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler);

// The box of one window, for a window that goes on living while it asks: the box opens over
// request.owner and the call returns at once. While it is open, the mouse and the keys do not reach the
// owner and its children (a press there brings the box to the front); every other window, the menus
// included, stays usable, and boxes of other windows may be open beside it. answered runs on the
// user-interface thread with the button pressed, from the event loop, also when a handler answers; it
// does not run when the owner is destroyed first, and the box then goes with it. A box without an owner,
// or whose request does not hold its owner (holdsOwner), holds back no window. User-interface thread only.
void openMessageBox(const MessageBoxRequest& request, std::function<void(int)> answered);

// The number of boxes of openMessageBox open on the screen.
[[nodiscard]] int openMessageBoxCount();

// The window that owns a box nobody else owns: the window of the widget with the keyboard focus, else
// the main window (mainwindow.h), else none.
[[nodiscard]] QWidget* defaultMessageOwner();

// The style with the framework's default icon added when it names none: exclamation for OK and
// OK/Cancel, question mark for Yes/No and Yes/No/Cancel; other button sets stay without an icon.
[[nodiscard]] unsigned withFrameworkDefaultIcon(unsigned style) noexcept;

// The window framework's own box: the application name (QCoreApplication::applicationName()) as
// caption, the style honoured with the default icon added, helpId as its help context, owned by
// defaultMessageOwner(). Returns the id of the button pressed.
int frameworkMessageBox(std::string_view text, unsigned style, unsigned helpId = 0);

} // namespace platqt
