/*
 * Watches the application's events for modal dialogs and answers them from the event queue. The
 * filter records each one and queues a call of respond, which the dialog's own event loop then
 * delivers.
 */
#include "testsupport/dialoganswerer.h"

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <utility>

namespace testsupport {

DialogAnswerer::DialogAnswerer() {
    QCoreApplication::instance()->installEventFilter(this);
}

DialogAnswerer::~DialogAnswerer() {
    QCoreApplication::instance()->removeEventFilter(this);
}

void DialogAnswerer::answer(Action act, int result) {
    answers_.push_back({std::move(act), result});
}

bool DialogAnswerer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog != nullptr && dialog->isModal()) {
            shown_.push_back({dialog->windowTitle(), QString::fromLatin1(dialog->metaObject()->className())});
            // The dialog is shown before its modal run starts; the answer comes from within that run.
            QMetaObject::invokeMethod(
                this, [this, target = QPointer<QDialog>(dialog)] { respond(target.data()); },
                Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

void DialogAnswerer::respond(QDialog* dialog) {
    // A dialog that was deleted or closed before the queued call came uses up no answer.
    if (dialog == nullptr || !dialog->isVisible()) {
        return;
    }
    Answer answer;
    if (!answers_.empty()) {
        // The answer leaves the queue before its action runs, so a dialog opened by that action
        // takes the next one.
        answer = std::move(answers_.front());
        answers_.pop_front();
    }
    // The action may close or even delete the dialog, so it is checked again before done.
    const QPointer<QDialog> target = dialog;
    if (answer.act) {
        answer.act(*dialog);
    }
    if (target && target->isVisible()) {
        target->done(answer.result);
    }
}

} // namespace testsupport
