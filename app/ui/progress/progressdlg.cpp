/*
 * Puts Qt widgets and timers under the progress protocol. The constructor builds the controls,
 * OnInitDialog copies the caller's members into them and starts the transfer, and from then on the
 * protocol's virtual calls change what is shown. Timer ticks and the Cancel button go the other
 * way, into OnTimer and OnCancel. The texts and flags must be set before exec(), because
 * OnInitDialog applies them only at the start.
 */
#include "ui/progress/progressdlg.h"

#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "platform/qt/controlid.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resources.h"
#include "ui/progress/transferanimation.h"

#include <algorithm>
#include <chrono>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using namespace drovane;

constexpr int kIconSize = 32;
constexpr int kMessageWidth = 300;
// Same order as timers_: the constructor and timerOf pair the two arrays by index, so a new timer
// needs an entry in both.
constexpr std::array<int, 3> kTimerIds = {IDT_PROGRESS_POLL, IDT_PROGRESS_CLOSE, IDT_PROGRESS_TIMEOUT};

} // namespace

CUieProgressDlg::CUieProgressDlg(QWidget* parent)
    : QDialog(parent), message_(new QLabel(platqt::dialogText(kIddProgress, kIdcProgressMessage), this)),
      icon_(new QLabel(this)), animation_(new TransferAnimation(this)), bar_(new QProgressBar(this)),
      status_(new QLabel(this)),
      cancel_(new QPushButton(platqt::dialogText(kIddProgress, kIdcCancel), this)) {
    setWindowTitle(platqt::dialogText(kIddProgress, 0));
    platqt::setControlId(message_, kIdcProgressMessage);
    platqt::setControlId(icon_, kIdcProgressIcon);
    platqt::setControlId(animation_, kIdcProgressAnimation);
    platqt::setControlId(bar_, kIdcProgressBar);
    platqt::setControlId(status_, kIdcProgressStatus);
    platqt::setControlId(cancel_, kIdcCancel);

    message_->setWordWrap(true);
    message_->setMinimumWidth(kMessageWidth);
    icon_->setFixedSize(kIconSize, kIconSize);
    icon_->hide();
    animation_->hide();
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    // A push button in a QDialog is auto-default otherwise, and Enter would then press Cancel.
    cancel_->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(icon_, 0, Qt::AlignTop);
    top->addWidget(message_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(animation_, 0, Qt::AlignHCenter);
    layout->addLayout(top);
    layout->addWidget(bar_);
    layout->addWidget(status_);
    layout->addLayout(buttons);
    // The window follows its size hint, so it shrinks or grows when OnInitDialog hides the bar or
    // shows the animation.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    for (std::size_t i = 0; i < timers_.size(); ++i) {
        connect(&timers_[i], &QTimer::timeout, this, [this, id = kTimerIds[i]] { OnTimer(id); });
    }
    connect(cancel_, &QPushButton::clicked, this, [this] { OnCancel(); });
}

// Runs before the base destructors, so no tick can reach OnTimer while ProgressProtocol gives up a
// worker that is still recorded.
CUieProgressDlg::~CUieProgressDlg() {
    for (QTimer& timer : timers_) {
        timer.stop();
    }
}

bool CUieProgressDlg::OnInitDialog() {
    if (!m_strTitle.empty()) {
        setWindowTitle(platqt::toQString(m_strTitle));
    }
    if (!m_strMessage.empty()) {
        message_->setText(platqt::toQString(m_strMessage));
    }
    cancel_->setEnabled(m_bCancelEnabled != 0);
    bar_->setVisible(m_bHideProgressBar == 0);
    status_->setVisible(m_bAutoTuning != 0);
    status_->setEnabled(m_bAutoTuning != 0);
    // Only the file name counts: any folder with PC2DRIVE.AVI plays the animation. Otherwise the
    // icon takes its place, with an empty pixmap for icon id 0.
    const TransferDirection direction = transferDirectionOf(m_strAviPath);
    if (direction != TransferDirection::None) {
        animation_->show();
        animation_->play(direction);
    } else {
        icon_->setPixmap(m_nIconId != 0
                             ? platqt::loadIcon(static_cast<std::uint32_t>(m_nIconId)).pixmap(kIconSize)
                             : QPixmap());
        icon_->show();
    }
    startTransfer();
    return true;
}

int CUieProgressDlg::exec() {
    OnInitDialog();
    QDialog::exec();
    return platqt::IDCANCEL;
}

// QDialog::reject is not called, so Escape cannot close the dialog over a running job; the
// protocol's state decides.
void CUieProgressDlg::reject() {
    OnCancel();
}

// The cut to 32 bits wraps after about 49.7 days. Unsigned differences stay right across it: from
// 4294967000 to 200 is 496 ms.
std::uint32_t CUieProgressDlg::tickCount() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void CUieProgressDlg::bindTimer(int id, int periodMs) {
    if (QTimer* timer = timerOf(id)) {
        // Starting a timer that runs restarts its period. The minimum of 1 ms matters because a
        // zero interval fires whenever the event loop is idle.
        timer->start(std::max(periodMs, 1));
    }
}

void CUieProgressDlg::unbindTimer(int id) {
    if (QTimer* timer = timerOf(id)) {
        timer->stop();
    }
}

void CUieProgressDlg::showBar(int position) {
    bar_->setValue(position);
}

void CUieProgressDlg::showMessageText(const std::string& message) {
    message_->setText(platqt::toQString(message));
}

void CUieProgressDlg::showStatusLine(const std::string& status) {
    status_->setText(platqt::toQString(status));
}

void CUieProgressDlg::showCompleted(const std::string& cancelLabel) {
    // Enabled even if the caller had disabled Cancel, so a finished dialog can be closed before
    // the close delay is over.
    cancel_->setEnabled(true);
    cancel_->setText(platqt::toQString(cancelLabel));
    animation_->stop();
}

void CUieProgressDlg::endModal() {
    // Goes to QDialog::done directly, since reject() here leads back into OnCancel.
    QDialog::done(platqt::IDCANCEL);
}

void CUieProgressDlg::tellGivenUp() {
    platqt::frameworkMessageBox(platqt::loadString(kIdsProgressGivenUp),
                                platqt::MB_OK | platqt::MB_ICONERROR);
}

QTimer* CUieProgressDlg::timerOf(int id) {
    for (std::size_t i = 0; i < kTimerIds.size(); ++i) {
        if (kTimerIds[i] == id) {
            return &timers_[i];
        }
    }
    return nullptr;
}
