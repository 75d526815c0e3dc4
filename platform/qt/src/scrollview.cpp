/*
 * Scrolls drawn content and child widgets together, with bars that appear only where the content
 * is larger than the view. SetScrollSizes() turns logical sizes into pixels and updateBars()
 * derives the bars' ranges from them. A change of a bar's value leads to moveContent(), which
 * records position_ and shifts the children, and painting is offset by the same position_.
 */
#include "platform/qt/scrollview.h"

#include "platform/qt/devicecontext.h"

#include <algorithm>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>

namespace platqt {

namespace {

constexpr int kDefaultDivisor = 10;

// Replaces a missing width or height by a tenth of the whole, but at least 1: a whole of 500 gives
// 50, a whole of 5 gives 1.
QSize orDefault(QSize size, QSize whole) {
    if (size.width() <= 0) {
        size.setWidth(std::max(1, whole.width() / kDefaultDivisor));
    }
    if (size.height() <= 0) {
        size.setHeight(std::max(1, whole.height() / kDefaultDivisor));
    }
    return size;
}

} // namespace

ScrollView::ScrollView(QWidget* parent)
    : View(parent), horizontal_(new QScrollBar(Qt::Horizontal, this)),
      vertical_(new QScrollBar(Qt::Vertical, this)) {
    horizontal_->hide();
    vertical_->hide();
    connect(horizontal_, &QScrollBar::valueChanged, this,
            [this](int x) { moveContent(QPoint(x, position_.y())); });
    connect(vertical_, &QScrollBar::valueChanged, this,
            [this](int y) { moveContent(QPoint(position_.x(), y)); });
}

ScrollView::~ScrollView() = default;

void ScrollView::SetScrollSizes(int mapMode, QSize total, QSize page, QSize line) {
    mapMode_ = mapMode;
    DeviceContext measure(*static_cast<QWidget*>(this));
    measure.SetMapMode(mapMode);
    const auto pixels = [&measure](QSize size) {
        // An empty size becomes an invalid one, which the total below raises to 0 and orDefault()
        // replaces.
        return size.isEmpty() ? QSize() : measure.LPtoDP(QRect(QPoint(0, 0), size)).size();
    };
    total_ = pixels(total).expandedTo(QSize(0, 0));
    page_ = orDefault(pixels(page), total_);
    // The line default builds on the page: a total of 1000 gives a page of 100 and a line of 10.
    line_ = orDefault(pixels(line), page_);
    updateBars();
}

QSize ScrollView::clientSize() const {
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return {width() - (hasVerticalBar() ? bar : 0), height() - (hasHorizontalBar() ? bar : 0)};
}

bool ScrollView::hasHorizontalBar() const {
    // Asks for the hidden flag, not for visibility, which would be false while the view itself is
    // not shown.
    return !horizontal_->isHidden();
}

bool ScrollView::hasVerticalBar() const {
    return !vertical_->isHidden();
}

// The bars clamp the values to their ranges, and their signals move the content.
void ScrollView::ScrollToPosition(QPoint position) {
    horizontal_->setValue(position.x());
    vertical_->setValue(position.y());
}

void ScrollView::OnSize(unsigned /*type*/, int /*cx*/, int /*cy*/) {}

void ScrollView::updateBars() {
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    bool needH = false;
    bool needV = false;
    // A bar takes room from the other direction, which may call for the other bar in turn.
    for (int pass = 0; pass < 2; ++pass) {
        // With a 100x100 view, a bar of 16 and content of 100x120, the first pass finds only the
        // vertical bar; the second sees 100 > 84 and adds the horizontal one.
        needH = total_.width() > width() - (needV ? bar : 0);
        needV = total_.height() > height() - (needH ? bar : 0);
    }
    const QSize client(width() - (needV ? bar : 0), height() - (needH ? bar : 0));
    horizontal_->setVisible(needH);
    vertical_->setVisible(needV);
    // A range of 0 for an unneeded bar brings its value, and so the content, back to the start.
    horizontal_->setRange(0, needH ? total_.width() - client.width() : 0);
    vertical_->setRange(0, needV ? total_.height() - client.height() : 0);
    horizontal_->setPageStep(page_.width());
    vertical_->setPageStep(page_.height());
    horizontal_->setSingleStep(line_.width());
    vertical_->setSingleStep(line_.height());
    horizontal_->setGeometry(0, height() - bar, client.width(), bar);
    vertical_->setGeometry(width() - bar, 0, bar, client.height());
    horizontal_->raise();
    vertical_->raise();
    // Settles the position on both bars' final values; it returns at once if their signals have
    // already done so.
    moveContent(QPoint(horizontal_->value(), vertical_->value()));
}

void ScrollView::moveContent(QPoint position) {
    // Old minus new, as children move against the scrolling: going from 0 to 30 shifts them by
    // -30.
    const QPoint delta = position_ - position;
    if (delta.isNull()) {
        return;
    }
    position_ = position;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The bars are direct children too, but must stay at the edges.
        if (child != horizontal_ && child != vertical_) {
            child->move(child->pos() + delta);
        }
    }
    update();
}

void ScrollView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.translate(-position_);
    DeviceContext dc(painter);
    OnPrepareDC(dc, nullptr);
    OnDraw(dc);
}

void ScrollView::resizeEvent(QResizeEvent* event) {
    View::resizeEvent(event);
    // The bars are settled first so that OnSize() gets the room left beside them.
    updateBars();
    const QSize client = clientSize();
    OnSize(SIZE_RESTORED, client.width(), client.height());
}

} // namespace platqt
