// CUieOpeningDlg: the splash. It shows bitmap 302 of the language library above every other window,
// centred in the screen's work area, and closes after two seconds or when the left mouse button is
// released on it; closing brings the main window to the top when nothing else took the focus meanwhile.
// While it shows, every window of the program that opens goes below it, also where no window manager
// keeps it on top. It deletes itself when it closes.
#pragma once

#include <QBasicTimer>
#include <QDialog>
#include <QPixmap>

class CUieOpeningDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kCloseDelayMs = 2000;

    CUieOpeningDlg();
    CUieOpeningDlg(const CUieOpeningDlg&) = delete;
    CUieOpeningDlg& operator=(const CUieOpeningDlg&) = delete;
    ~CUieOpeningDlg() override;

    [[nodiscard]] bool closeTimerActive() const noexcept { return closeTimer_.isActive(); }

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void closeSplash();

    QBasicTimer closeTimer_; // IDT_SPLASH_CLOSE
    QPixmap bitmap_;
};
