#include "platform/qt/messagebox.h"

#include "platform/qt/mainwindow.h"

#include <algorithm>
#include <memory>
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QString>
#include <QTimer>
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

// A box built from its request: its buttons in the order of their answers, and the answer of a box
// closed without one.
struct BoxButtons {
    std::vector<int> ids;
    std::vector<QPushButton*> buttons;
    int onClose = IDOK;
};

BoxButtons fillBox(QMessageBox& box, const MessageBoxRequest& request) {
    box.setWindowTitle(QString::fromStdString(request.caption));
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(request.text));
    box.setIcon(iconOf(request.style));

    BoxButtons made;
    made.ids = messageBoxButtons(request.style);
    for (const int id : made.ids) {
        made.buttons.push_back(box.addButton(standardButtonOf(id)));
    }
    const auto defaultIndex = static_cast<std::size_t>((request.style & MB_DEFMASK) >> 8);
    box.setDefaultButton(made.buttons[defaultIndex < made.buttons.size() ? defaultIndex : 0]);
    made.onClose = closeAnswer(made.ids);
    for (std::size_t i = 0; i < made.ids.size(); ++i) {
        if (made.ids[i] == made.onClose) {
            box.setEscapeButton(made.buttons[i]);
        }
    }
    return made;
}

int answerOf(const QMessageBox& box, const BoxButtons& made) {
    for (std::size_t i = 0; i < made.ids.size(); ++i) {
        if (box.clickedButton() == made.buttons[i]) {
            return made.ids[i];
        }
    }
    return made.onClose;
}

// The real boxes on the screen; owner is the window a box of openMessageBox holds back (none for a
// modal box, which holds back every window by itself).
struct OpenBox {
    const void* key = nullptr; // the box's address, compared also while the box is being destroyed
    QPointer<QMessageBox> box;
    QPointer<QWidget> owner;
};

std::vector<OpenBox>& openBoxes() {
    static std::vector<OpenBox> boxes;
    return boxes;
}

void forgetBox(const void* key) {
    std::erase_if(openBoxes(), [key](const OpenBox& open) { return open.box.isNull() || open.key == key; });
}

// Room kept between two boxes, so that the frame of one never touches the text of the other.
constexpr int kBoxGap = 12;
constexpr int kPlacementTries = 64;

// The box over the middle of its owner, inside the screen, and below or beside every box already open
// that it would cover.
void placeBox(QMessageBox& box, const QWidget* owner) {
    QRect frame = box.frameGeometry();
    if (owner != nullptr && owner->isVisible()) {
        frame.moveCenter(owner->mapToGlobal(owner->rect().center()));
    }
    const QScreen* screen = box.screen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect();
    const auto keepInside = [&area](QRect& rect) {
        if (!area.isValid()) {
            return;
        }
        rect.moveLeft(std::max(area.left(), std::min(rect.left(), area.right() - rect.width() + 1)));
        rect.moveTop(std::max(area.top(), std::min(rect.top(), area.bottom() - rect.height() + 1)));
    };
    keepInside(frame);
    for (int tries = 0; tries < kPlacementTries; ++tries) {
        const auto covered = std::find_if(openBoxes().begin(), openBoxes().end(), [&](const OpenBox& open) {
            return !open.box.isNull() && open.box != &box && open.box->isVisible() &&
                   open.box->frameGeometry().adjusted(-kBoxGap, -kBoxGap, kBoxGap, kBoxGap).intersects(frame);
        });
        if (covered == openBoxes().end()) {
            break;
        }
        const QRect other = covered->box->frameGeometry();
        frame.moveTop(other.bottom() + 1 + kBoxGap);
        if (area.isValid() && frame.bottom() > area.bottom()) {
            // No room below: the next column to the right, from the top.
            frame.moveTop(area.top());
            frame.moveLeft(other.right() + 1 + kBoxGap);
            if (frame.right() > area.right()) {
                frame.moveLeft(area.left());
            }
        }
    }
    box.move(frame.topLeft());
}

bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

// Holds back the mouse and the keys from the owners of open boxes: what a window-modal box does for a
// window of its own, for one window among the others of the main window.
class OwnerInputBlock final : public QObject {
public:
    static void watch() {
        static OwnerInputBlock block;
        if (!block.installed_) {
            QCoreApplication::instance()->installEventFilter(&block);
            block.installed_ = true;
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!isUserInput(event->type()) || !watched->isWidgetType()) {
            return false;
        }
        const auto* widget = static_cast<QWidget*>(watched);
        for (const OpenBox& open : openBoxes()) {
            if (open.box.isNull() || open.owner.isNull() ||
                (open.owner != widget && !open.owner->isAncestorOf(widget))) {
                continue;
            }
            if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress) {
                open.box->raise();
                open.box->activateWindow();
            }
            return true;
        }
        return false;
    }

private:
    bool installed_ = false;
};

int showRealBox(const MessageBoxRequest& request) {
    if (request.beep) {
        QApplication::beep();
    }
    QMessageBox box(request.owner);
    const BoxButtons made = fillBox(box, request);
    openBoxes().push_back({&box, &box, nullptr});
    // Placed once it is shown, when its size is known.
    QTimer::singleShot(0, &box, [&box, owner = QPointer<QWidget>(request.owner)] { placeBox(box, owner); });
    box.exec();
    forgetBox(&box);
    return answerOf(box, made);
}

void openRealBox(const MessageBoxRequest& request, std::function<void(int)> answered) {
    if (request.beep) {
        QApplication::beep();
    }
    QWidget* owner = request.owner;
    // A window of its own above the owner's window, modal to nothing: the owner alone is held back.
    auto* box = new QMessageBox(owner != nullptr ? owner->window() : nullptr);
    box->setWindowModality(Qt::NonModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    auto made = std::make_shared<const BoxButtons>(fillBox(*box, request));
    auto ownerAlive = std::make_shared<bool>(true);
    QObject::connect(box, &QMessageBox::finished, box,
                     [box, made, ownerAlive, answered = std::move(answered)](int) {
                         forgetBox(box);
                         if (*ownerAlive) {
                             answered(answerOf(*box, *made));
                         }
                     });
    QObject::connect(box, &QObject::destroyed, [key = static_cast<const void*>(box)] { forgetBox(key); });
    if (owner != nullptr) {
        QObject::connect(owner, &QObject::destroyed, box, [box, ownerAlive] {
            *ownerAlive = false;
            forgetBox(box);
            box->hide();
            box->deleteLater();
        });
    }
    openBoxes().push_back({box, box, request.holdsOwner ? owner : nullptr});
    OwnerInputBlock::watch();
    box->show();
    placeBox(*box, owner);
    box->raise();
    box->activateWindow();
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

void openMessageBox(const MessageBoxRequest& request, std::function<void(int)> answered) {
    const MessageBoxHandler handler = messageBoxHandler();
    if (!handler) {
        openRealBox(request, std::move(answered));
        return;
    }
    const int id = handler(request);
    // Answered from the event loop, as a box on the screen is, and not once its owner has gone.
    QObject* context =
        request.owner != nullptr ? static_cast<QObject*>(request.owner) : QCoreApplication::instance();
    QMetaObject::invokeMethod(
        context, [answered = std::move(answered), id] { answered(id); }, Qt::QueuedConnection);
}

int openMessageBoxCount() {
    return static_cast<int>(std::count_if(openBoxes().begin(), openBoxes().end(), [](const OpenBox& open) {
        return !open.box.isNull() && !open.box->isModal() && open.box->isVisible();
    }));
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
