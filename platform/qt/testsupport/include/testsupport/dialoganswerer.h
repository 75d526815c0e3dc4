// Test helper: acts on modal dialogs in place of the user and ends them, so that a test never waits on a
// dialog's modal run, however deeply the runs nest. While an answerer lives, every modal dialog that is
// shown is recorded and, once its modal run has started, the next queued answer acts on it and ends it
// with the answer's result (unless the action ended it already); a dialog without a queued answer is
// rejected. Message boxes, file and print dialogs have answerers of their own.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <QDialog>
#include <QObject>
#include <QString>
#include <vector>

namespace testsupport {

class DialogAnswerer : public QObject {
public:
    DialogAnswerer();
    DialogAnswerer(const DialogAnswerer&) = delete;
    DialogAnswerer& operator=(const DialogAnswerer&) = delete;
    ~DialogAnswerer() override;

    using Action = std::function<void(QDialog&)>;

    // Queues the answer to the next dialog: act on it (may be empty), then end it with result.
    void answer(Action act, int result = QDialog::Rejected);

    // Every modal dialog shown while the answerer lived: its window title and class name, in order.
    struct Shown {
        QString title;
        QString className;
    };
    [[nodiscard]] const std::vector<Shown>& dialogs() const noexcept { return shown_; }
    [[nodiscard]] std::size_t count() const noexcept { return shown_.size(); }
    [[nodiscard]] std::size_t pendingAnswers() const noexcept { return answers_.size(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Answer {
        Action act;
        int result = QDialog::Rejected;
    };
    void respond(QDialog* dialog);

    std::deque<Answer> answers_;
    std::vector<Shown> shown_;
};

} // namespace testsupport
