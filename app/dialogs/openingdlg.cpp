/*
 * Puts up a frameless splash and takes it down again. showEvent() places it and starts the timer;
 * the time-out and a left-button release both go through closeSplash() to accept(), and so to
 * done(), which hands the focus on. An event filter on the application stays in place from the
 * constructor until done().
 */
#include "dialogs/openingdlg.h"

#include "ids/resourceids.h"
#include "platform/qt/mainwindow.h"
#include "platform/qt/qtext.h"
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
      bitmap_(platqt::loadBitmap(drovane::kIdbSplash)) {
    // QDialog::done() honours this flag too, so the object must come from new, and no pointer to
    // it may be used once it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(platqt::dialogText(drovane::kIddOpening, 0));
    const QSize size =
        bitmap_.isNull() ? QSize(kFallbackWidth, kFallbackHeight) : bitmap_.deviceIndependentSize().toSize();
    setFixedSize(size);
    // Sees every window of the program that opens while the splash shows.
    QApplication::instance()->installEventFilter(this);
}

CUieOpeningDlg::~CUieOpeningDlg() = default;

bool CUieOpeningDlg::eventFilter(QObject* watched, QEvent* event) {
    // The filter gets the events of all kinds of objects, so isWidgetType() has to come before the
    // cast.
    if (event->type() == QEvent::Show && watched != this && watched->isWidgetType()) {
        const auto* widget = static_cast<QWidget*>(watched);
        const Qt::WindowType type = widget->windowType();
        if (widget->isWindow() && type != Qt::Popup && type != Qt::ToolTip) {
            // Once that window is on the screen, above it.
            QMetaObject::invokeMethod(this, &QWidget::raise, Qt::QueuedConnection);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CUieOpeningDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // A 480 by 300 splash in a 1920 by 1040 work area at (0, 0) is centred on (959, 519) and
        // lands at (720, 370).
        QRect frame = geometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    closeTimer_.start(kCloseDelayMs, this);
}

void CUieOpeningDlg::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    if (!bitmap_.isNull()) {
        painter.drawPixmap(0, 0, bitmap_);
    }
}

void CUieOpeningDlg::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        closeSplash();
    }
}

void CUieOpeningDlg::timerEvent(QTimerEvent* event) {
    if (event->timerId() == closeTimer_.timerId()) {
        closeSplash();
    } else {
        QDialog::timerEvent(event);
    }
}

void CUieOpeningDlg::closeSplash() {
    closeTimer_.stop();
    accept();
}

void CUieOpeningDlg::done(int result) {
    QApplication::instance()->removeEventFilter(this);
    QWidget* main = platqt::mainWindow();
    // Read before QDialog::done() hides the splash, while the splash can still be the active
    // window; null means that no window of the program has the focus.
    const QWidget* active = QApplication::activeWindow();
    if (main != nullptr && (active == nullptr || active == this)) {
        main->raise();
        main->activateWindow();
    }
    QDialog::done(result);
}
