#include "dialogs/openingdlg.h"

#include "ids/resourceids.h"
#include "platform/qt/mainwindow.h"
#include "platform/qt/resources.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimerEvent>

namespace {

// The size of a splash whose bitmap is missing.
constexpr int kFallbackWidth = 480;
constexpr int kFallbackHeight = 300;

} // namespace

CUieOpeningDlg::CUieOpeningDlg()
    : QDialog(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_bitmap(platqt::loadBitmap(drovane::kIdbSplash)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromStdString(platqt::loadDialogText(drovane::kIddOpening, 0)));
    const QSize size = m_bitmap.isNull() ? QSize(kFallbackWidth, kFallbackHeight)
                                         : m_bitmap.deviceIndependentSize().toSize();
    setFixedSize(size);
}

CUieOpeningDlg::~CUieOpeningDlg() = default;

void CUieOpeningDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = geometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    m_timer.start(kCloseDelayMs, this);
}

void CUieOpeningDlg::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    if (!m_bitmap.isNull()) {
        painter.drawPixmap(0, 0, m_bitmap);
    }
}

void CUieOpeningDlg::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        closeSplash();
    }
}

void CUieOpeningDlg::timerEvent(QTimerEvent* event) {
    if (event->timerId() == m_timer.timerId()) {
        closeSplash();
    } else {
        QDialog::timerEvent(event);
    }
}

void CUieOpeningDlg::closeSplash() {
    m_timer.stop();
    accept();
}

void CUieOpeningDlg::done(int result) {
    QWidget* main = platqt::mainWindow();
    const QWidget* active = QApplication::activeWindow();
    if (main != nullptr && (active == nullptr || active == this)) {
        main->raise();
        main->activateWindow();
    }
    QDialog::done(result);
}
