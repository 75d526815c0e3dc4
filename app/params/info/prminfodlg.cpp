/*
 * Paints one code of a parameter set as two wrapped texts and scrolls them. ShowCode stores the
 * set and the index, and shownRecord turns them into a record, or null when there is nothing to
 * paint. paintEvent also measures the text and sets the scroll bar's range from it, so the bar
 * matches a new code only after a paint. The set is not owned here: ForgetSet has to be called
 * before it is destroyed.
 */
#include "params/info/prminfodlg.h"

#include "drive/funccodenumber.h"
#include "framework/mainframe.h"
#include "framework/vantrexapp.h"
#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "params/document/prmdataset.h"
#include "params/document/prmeditdoc.h"
#include "params/info/prminfolayout.h"
#include "platform/qt/qtext.h"
#include "platform/qt/resourcetext.h"
#include "platform/text.h"
#include "platform/textfill.h"
#include "settings/settings.h"
#include "settings/settingskeys.h"

#include <algorithm>
#include <array>
#include <QChildEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

using namespace drovane;

namespace {

// Used for WndX and WndY when the settings hold no position; infoPlacement receives it like a
// stored one.
constexpr int kDefaultPos = -500;
constexpr int kDefaultWidth = 250;
constexpr int kDefaultHeight = 100;
constexpr int kFontPoints = 9;
constexpr int kTextBottom = 10000; // text is never cut at the bottom
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs;

QFont infoFont() {
    QFont font;
    // The language's own face first; the CJK faces make Chinese titles readable where it lacks them.
    font.setFamilies({platqt::stringText(kIdsSheetFontFace), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Sans Serif")});
    font.setPointSize(kFontPoints);
    font.setBold(true);
    return font;
}

} // namespace

CPrmInfoDlg::CPrmInfoDlg(QWidget* parent)
    : QDialog(parent, Qt::Tool), bar_(new QScrollBar(Qt::Vertical, this)) {
    setWindowTitle(platqt::dialogText(kIddParaInfo, 0));
    resize(kDefaultWidth, kDefaultHeight);
    // Qt no longer clears the background, so paintEvent has to fill the whole window itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    bar_->setRange(0, 0);
    bar_->setSingleStep(1);
    // The text's top is worked out from the bar's value, so each move of the bar needs a repaint.
    connect(bar_, &QScrollBar::valueChanged, this, [this] { update(); });
    (void)drovane::setPrmInfoWindow(this);
}

CPrmInfoDlg::~CPrmInfoDlg() {
    // Another window may have been registered since; its entry must stay.
    if (drovane::prmInfoWindow() == this) {
        (void)drovane::setPrmInfoWindow(nullptr);
    }
}

CPrmInfoDlg* CPrmInfoDlg::GetInstance() noexcept {
    // Gives null also when the registered window is of another class.
    return dynamic_cast<CPrmInfoDlg*>(drovane::prmInfoWindow());
}

void CPrmInfoDlg::ForgetSet(const CPrmDataSet* set) noexcept {
    CPrmInfoDlg* const window = GetInstance();
    if (window != nullptr && set != nullptr && window->m_pShownSet == set) {
        window->m_pShownSet = nullptr;
        // Painted codes are 0 for nothing or a valid index from 1, so -1 matches none of them. The
        // next paint therefore sets the bar's range again and returns to the top.
        window->lastPaintedCode_ = -1;
        window->update();
    }
}

void CPrmInfoDlg::ShowCode(int index, CPrmDataSet* set) {
    if (set != nullptr) {
        m_pShownSet = set;
    }
    if (index >= 0) {
        m_nShownCode = index;
    }
    if (shownRecord() == nullptr) {
        return;
    }
    // A hidden window needs no update, because showing it paints the stored code.
    if (isVisible()) {
        update();
    }
}

const SPrdFnc_Data* CPrmInfoDlg::shownRecord() const {
    // The index is checked at each use and not when it is stored, so a kept index becomes
    // paintable once a set that contains it is shown.
    if (m_pShownSet == nullptr || !kestrom::isValidIndex(*m_pShownSet, m_nShownCode)) {
        return nullptr;
    }
    return m_pShownSet->GetRecord(m_nShownCode);
}

void CPrmInfoDlg::StorePlacement(bool save) {
    if (save) {
        // The outer frame is stored, not the client area; restoring therefore has to take the
        // frame's borders off again.
        const QRect frame = frameGeometry();
        (void)WriteAppIniInt(inikey::kParaInfoWnd, "WndX", frame.x());
        (void)WriteAppIniInt(inikey::kParaInfoWnd, "WndY", frame.y());
        (void)WriteAppIniInt(inikey::kParaInfoWnd, "WndW", frame.width());
        (void)WriteAppIniInt(inikey::kParaInfoWnd, "WndH", frame.height());
        return;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen != nullptr ? screen->geometry().size() : QSize();
    // What the frame adds to the client area: a frame of 260 x 130 around a client of 250 x 100
    // gives 10 x 30.
    const QSize frameExtra = frameGeometry().size() - size();
    const InfoRect place =
        infoClientPlacement(infoPlacement(ReadAppIniInt(inikey::kParaInfoWnd, "WndX", kDefaultPos),
                                          ReadAppIniInt(inikey::kParaInfoWnd, "WndY", kDefaultPos),
                                          ReadAppIniInt(inikey::kParaInfoWnd, "WndW", kDefaultWidth),
                                          ReadAppIniInt(inikey::kParaInfoWnd, "WndH", kDefaultHeight),
                                          screenSize.width(), screenSize.height()),
                            frameExtra.width(), frameExtra.height());
    move(place.x, place.y);
    if (!place.keepSize) {
        resize(place.width, place.height);
        // Before the window is first shown the window manager has not framed it, and its frame reads as
        // no frame at all: the stored frame size is reached once the frame is known.
        if (frameExtra.isNull()) {
            pendingFrameSize_ = QSize(place.width, place.height);
        }
    }
    update();
}

void CPrmInfoDlg::fitPendingFrameSize() {
    if (!pendingFrameSize_ || !isVisible()) {
        return;
    }
    const QSize frameExtra = frameGeometry().size() - size();
    // Still not framed: the size stays pending for a later event.
    if (frameExtra.isNull()) {
        return;
    }
    // A pending 250 x 100 with borders of 10 x 30 gives a client of 240 x 70. The lower bound
    // keeps a tiny stored size from going to zero or below.
    const QSize client = (*pendingFrameSize_ - frameExtra).expandedTo(QSize(1, 1));
    // Cleared before the resize, because the resize event comes back here through event(). It also
    // keeps the user's later size changes from being undone.
    pendingFrameSize_.reset();
    resize(client);
}

bool CPrmInfoDlg::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    // After any of these the window manager may have framed the window, so the pending size is
    // tried again.
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Expose:
        fitPendingFrameSize();
        break;
    default:
        break;
    }
    return handled;
}

bool CPrmInfoDlg::MirrorActiveDocument() const {
    if (m_pShownSet == nullptr) {
        return false;
    }
    const CMainFrame* frame = theApp.mainFrameWindow();
    if (frame == nullptr) {
        return false;
    }
    // The cast gives null for a document of another kind as well as for no document.
    const auto* doc = dynamic_cast<const CPrmEditDoc*>(frame->GetActiveDocument());
    return doc != nullptr && doc->GetDataSet() == m_pShownSet;
}

std::vector<std::string> CPrmInfoDlg::shownLines() const {
    const SPrdFnc_Data* rec = shownRecord();
    if (rec == nullptr) {
        return {};
    }
    // The tab after the number is expanded by kTextFlags when the line is painted.
    return {FuncCodeToNumber(plat::bufferText(rec->szName)) + ":\t" +
                std::string(plat::bufferText(rec->szTitle)),
            plat::fillPlaceholders(platqt::loadString(kIdsInfoRange), "%s",
                                   {m_pShownSet->GetRangeText(m_nShownCode)})};
}

QRect CPrmInfoDlg::textArea() const {
    QRect client = rect();
    // The bar's strip comes off first, so the text never runs beneath it.
    client.setRight(client.right() - bar_->width());
    return client.adjusted(kInfoMargin, kInfoMargin, -kInfoMargin, -kInfoMargin);
}

void CPrmInfoDlg::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const QRect area = textArea();
    const SPrdFnc_Data* rec = shownRecord();
    // Indexes start at 1, so 0 can mark that nothing was painted.
    const int code = rec != nullptr ? m_nShownCode : 0;
    const bool sameCode = code == lastPaintedCode_;
    int textHeight = 0;
    if (rec != nullptr) {
        painter.setFont(infoFont());
        painter.setPen(Qt::black);
        // A bar value of 3 moves the text up by three line heights. For a new code the old value
        // is ignored, as the bar is only set back to 0 further down.
        const int top = area.top() - (sameCode ? bar_->value() : 0) * kInfoLineHeight;
        for (const std::string& line : shownLines()) {
            QRect drawn;
            // The area's width alone wraps the text. drawn receives the space really used, and its
            // height places the next text one line height below.
            painter.drawText(QRect(area.left(), top + textHeight, area.width(), kTextBottom), kTextFlags,
                             QString::fromStdString(line), &drawn);
            textHeight += drawn.height() + kInfoLineHeight;
        }
    }
    // The range depends only on the text and the area, so plain scrolling leaves the bar alone.
    if (!sameCode || area != lastTextArea_) {
        lastPaintedCode_ = code;
        lastTextArea_ = area;
        m_nPageLines = infoPageLines(area.height());
        // Without the blocker a changed value would reach update() and ask for another paint from
        // inside this one.
        const QSignalBlocker block(bar_);
        bar_->setRange(0, infoScrollMax(area.height(), textHeight));
        bar_->setPageStep(m_nPageLines);
        // After a mere change of size the position is kept, and setRange limits it to the new
        // maximum.
        if (!sameCode) {
            bar_->setValue(0);
        }
    }
}

void CPrmInfoDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    bar_->setGeometry(width() - bar_->sizeHint().width(), 0, bar_->sizeHint().width(), height());
    update();
}

bool CPrmInfoDlg::scrollByKey(int key) {
    static constexpr std::array<std::pair<int, InfoScroll>, 6> kKeys{
        {{Qt::Key_PageUp, InfoScroll::PageUp},
         {Qt::Key_PageDown, InfoScroll::PageDown},
         {Qt::Key_Home, InfoScroll::Top},
         {Qt::Key_End, InfoScroll::Bottom},
         {Qt::Key_Up, InfoScroll::LineUp},
         {Qt::Key_Down, InfoScroll::LineDown}}};
    const auto* found =
        std::find_if(kKeys.begin(), kKeys.end(), [key](const auto& k) { return k.first == key; });
    if (found == kKeys.end()) {
        // Tells keyPressEvent to pass the key on to QDialog, which handles Escape among others.
        return false;
    }
    scrollTo(infoScrollTo(found->second, bar_->value(), bar_->maximum(), m_nPageLines));
    return true;
}

void CPrmInfoDlg::scrollTo(int pos) {
    bar_->setValue(pos);
    update();
}

void CPrmInfoDlg::keyPressEvent(QKeyEvent* event) {
    if (!scrollByKey(event->key())) {
        QDialog::keyPressEvent(event);
    }
}

void CPrmInfoDlg::wheelEvent(QWheelEvent* event) {
    const std::optional<int> next = infoWheelTo(bar_->value(), event->angleDelta().y(), bar_->maximum());
    // No new position: the base class gets the event, and it is not accepted here.
    if (!next) {
        QDialog::wheelEvent(event);
        return;
    }
    scrollTo(*next);
    event->accept();
}

bool CPrmInfoDlg::eventFilter(QObject* watched, QEvent* event) {
    // The arrows scroll the text wherever the focus is inside the window.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            // True stops the event, so the focused child does not also act on the arrow. The other
            // scroll keys reach the child first.
            return scrollByKey(key);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CPrmInfoDlg::childEvent(QChildEvent* event) {
    // Hooks each child widget as it joins the window, the scroll bar included, so that eventFilter
    // sees its keys. Objects that are not widgets cannot hold the focus and are left out.
    if (event->added() && event->child()->isWidgetType()) {
        event->child()->installEventFilter(this);
    }
    QDialog::childEvent(event);
}
