#include "platform/qt/messagebox.h"

#include "platform/qt/mainwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <utility>

namespace platqt {

namespace {

MessageBoxHandler& messageBoxHandler() {
    static MessageBoxHandler handler;
    return handler;
}

QMessageBox::StandardButton standardButtonOf(int id) {
    switch (id) {
    case IDCANCEL:
        return QMessageBox::Cancel;
    case IDABORT:
        return QMessageBox::Abort;
    case IDRETRY:
        return QMessageBox::Retry;
    case IDIGNORE:
        return QMessageBox::Ignore;
    case IDYES:
        return QMessageBox::Yes;
    case IDNO:
        return QMessageBox::No;
    default:
        return QMessageBox::Ok;
    }
}

QMessageBox::Icon iconOf(unsigned style) {
    switch (style & MB_ICONMASK) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The answer of a box closed by its window's close button or Escape.
int closeAnswer(const std::vector<int>& buttons) {
    for (const int id : buttons) {
        if (id == IDCANCEL) {
            return IDCANCEL;
        }
    }
    return buttons.front();
}

int showRealBox(const MessageBoxRequest& request) {
    if (request.beep) {
        QApplication::beep();
    }
    QMessageBox box(request.owner);
    box.setWindowTitle(QString::fromStdString(request.caption));
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(request.text));
    box.setIcon(iconOf(request.style));

    const std::vector<int> ids = messageBoxButtons(request.style);
    std::vector<QPushButton*> buttons;
    for (const int id : ids) {
        buttons.push_back(box.addButton(standardButtonOf(id)));
    }
    const auto defaultIndex = static_cast<std::size_t>((request.style & MB_DEFMASK) >> 8);
    box.setDefaultButton(buttons[defaultIndex < buttons.size() ? defaultIndex : 0]);
    const int onClose = closeAnswer(ids);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] == onClose) {
            box.setEscapeButton(buttons[i]);
        }
    }

    box.exec();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (box.clickedButton() == buttons[i]) {
            return ids[i];
        }
    }
    return onClose;
}

} // namespace

std::vector<int> messageBoxButtons(unsigned style) {
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    default:
        return {IDOK};
    }
}

int showMessageBox(const MessageBoxRequest& request) {
    // A copy, so that a handler may replace itself while it answers.
    const MessageBoxHandler handler = messageBoxHandler();
    if (handler) {
        return handler(request);
    }
    return showRealBox(request);
}

MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler) {
    return std::exchange(messageBoxHandler(), std::move(handler));
}

QWidget* defaultMessageOwner() {
    if (QWidget* focus = QApplication::focusWidget()) {
        return focus->window();
    }
    return mainWindow();
}

unsigned withFrameworkDefaultIcon(unsigned style) noexcept {
    if ((style & MB_ICONMASK) != 0) {
        return style;
    }
    switch (style & MB_TYPEMASK) {
    case MB_OK:
    case MB_OKCANCEL:
        return style | MB_ICONEXCLAMATION;
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return style | MB_ICONQUESTION;
    default:
        return style;
    }
}

int frameworkMessageBox(std::string_view text, unsigned style, unsigned helpId) {
    MessageBoxRequest request;
    request.text = std::string(text);
    request.caption = QApplication::applicationName().toStdString();
    request.style = withFrameworkDefaultIcon(style);
    request.helpId = helpId;
    request.owner = defaultMessageOwner();
    return showMessageBox(request);
}

} // namespace platqt
