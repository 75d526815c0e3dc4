// CUieProgressDlg: the modal progress dialog of long transfers. The caller fills the members of
// ProgressProtocol (the job's worker procedure and progress callback, texts, times) and runs exec(); the
// dialog shows the message, an animation of the transfer or an icon, the bar, the status line of an
// auto-tuning and Cancel, and ends as the protocol says. exec() always answers IDCANCEL: the caller learns
// the outcome from its own job or from m_nResult.
#pragma once

#include "ui/progress/progressprotocol.h"

#include <array>
#include <cstdint>
#include <QDialog>
#include <QTimer>

class QLabel;
class QProgressBar;
class QPushButton;

namespace drovane {
class TransferAnimation;
}

class CUieProgressDlg : public QDialog, public drovane::ProgressProtocol {
    Q_OBJECT

public:
    explicit CUieProgressDlg(QWidget* parent = nullptr);
    CUieProgressDlg(const CUieProgressDlg&) = delete;
    CUieProgressDlg& operator=(const CUieProgressDlg&) = delete;
    ~CUieProgressDlg() override;

    // Applies the members to the controls, starts the worker and the polling.
    bool OnInitDialog();
    // OnInitDialog, then the dialog modally; IDCANCEL.
    int exec() override;
    // Escape and the window's close button: OnCancel.
    void reject() override;

protected:
    [[nodiscard]] std::uint32_t tickCount() override;
    void bindTimer(int id, int periodMs) override;
    void unbindTimer(int id) override;
    void showBar(int position) override;
    void showMessageText(const std::string& text) override;
    void showStatusLine(const std::string& text) override;
    void showCompleted(const std::string& cancelLabel) override;
    void endModal() override;
    void tellGivenUp() override;

private:
    QTimer* timerOf(int id);

    QLabel* message_;
    QLabel* icon_;
    drovane::TransferAnimation* animation_;
    QProgressBar* bar_;
    QLabel* status_;
    QPushButton* cancel_;
    // The poll, close and time-out timers.
    std::array<QTimer, 3> timers_;
};
