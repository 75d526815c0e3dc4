#include "platform/qt/cachedpanelstyle.h"

#include <algorithm>
#include <deque>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionFrame>
#include <utility>

namespace platqt {

namespace {

// What the panel's picture depends on.
struct PanelKey {
    QSize size;
    QStyle::State state;
    qint64 palette = 0;
    int lineWidth = 0;
    int midLineWidth = 0;
    QStyleOptionFrame::FrameFeatures features;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    qreal ratio = 1.0;

    bool operator==(const PanelKey&) const = default;
};

// A few panels are kept: the read-out boxes of a window come in one or two sizes and states.
constexpr std::size_t kKeptPanels = 16;

// Hands every element to the application's style, the line edit's panel through a pixmap.
class CachedPanelStyle : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (element != PE_PanelLineEdit || frame == nullptr || painter == nullptr || frame->rect.isEmpty() ||
            painter->transform().type() > QTransform::TxTranslate) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const PanelKey key{frame->rect.size(),
                           frame->state,
                           frame->palette.cacheKey(),
                           frame->lineWidth,
                           frame->midLineWidth,
                           frame->features,
                           frame->direction,
                           painter->device() != nullptr ? painter->device()->devicePixelRatio() : 1.0};
        painter->drawPixmap(frame->rect.topLeft(), panel(key, *frame, widget));
    }

private:
    const QPixmap& panel(const PanelKey& key, const QStyleOptionFrame& frame, const QWidget* widget) const {
        const auto kept =
            std::find_if(panels_.begin(), panels_.end(), [&key](const auto& p) { return p.first == key; });
        if (kept != panels_.end()) {
            return kept->second;
        }
        QPixmap made(key.size * key.ratio);
        made.setDevicePixelRatio(key.ratio);
        made.fill(Qt::transparent);
        QStyleOptionFrame atOrigin(frame);
        atOrigin.rect.moveTopLeft(QPoint(0, 0));
        QPainter onPanel(&made);
        QProxyStyle::drawPrimitive(PE_PanelLineEdit, &atOrigin, &onPanel, widget);
        onPanel.end();
        if (panels_.size() == kKeptPanels) {
            panels_.pop_front();
        }
        panels_.emplace_back(key, std::move(made));
        return panels_.back().second;
    }

    mutable std::deque<std::pair<PanelKey, QPixmap>> panels_;
};

CachedPanelStyle& cachedPanelStyle() {
    // Left to the application: a widget does not own its style, and the boxes may outlive any window
    // that would hold it. Made again for a new application object, the old one having taken its copy.
    static QPointer<CachedPanelStyle> style;
    if (style.isNull()) {
        style = new CachedPanelStyle;
        style->setParent(qApp);
    }
    return *style;
}

} // namespace

void useCachedPanel(QLineEdit& box) {
    box.setStyle(&cachedPanelStyle());
}

} // namespace platqt
