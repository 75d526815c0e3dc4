/*
 * Paints the control window from a cached image. Each paint builds a key of what the image depends
 * on: an equal key reuses the image, a new generation alone may redraw just a part, and any other
 * difference redraws it whole. The dirty area is then copied to the window and the cursors are
 * drawn over it, never into the image. The properties enter the key as one hash, so a property the
 * painter starts to read must be added there, or its changes leave a stale picture.
 */
#include "windowpicture.h"

#include "paintcontext.h"
#include "plotpainter.h"
#include "propertyfamilies.h"

#include <bit>
#include <QGuiApplication>
#include <QPalette>
#include <string_view>

namespace wavomat {

namespace {

// What the painter reads of the properties besides the passes' results: its colours, fonts, texts, pens
// and the mapping onto the output.
constexpr Prop kPaintedProps[] = {
    Prop::AxisBorder,    Prop::AxisColor,      Prop::AxisLine,      Prop::BackColor,      Prop::ColumCount,
    Prop::DchLblFont,    Prop::DchLblFontSize, Prop::DchLblTxtClr,  Prop::DispForm,       Prop::GrpDim,
    Prop::Haba,          Prop::MinZoomWidth,   Prop::SampleFont,    Prop::SampleFontSize, Prop::SampleText,
    Prop::SampleTxtClr,  Prop::SubXAxisBo,     Prop::SubXAxisCl,    Prop::SubXAxisEnable, Prop::SubXAxisLn,
    Prop::Takasa,        Prop::TitleFont,      Prop::TitleFontSize, Prop::TitleText,      Prop::TitleTxtClr,
    Prop::TrgPntLn,      Prop::XText,          Prop::XYTxtBkClr,    Prop::XYTxtClr,       Prop::XYTxtFont,
    Prop::XYTxtFontSize, Prop::YTxtBCl,        Prop::Zoom,
};

class Hash {
public:
    void add(std::uint64_t v) noexcept {
        // The running state is mixed into each step, so the order of the values counts as well as
        // the values.
        h_ ^= v + 0x9E3779B97F4A7C15ULL + (h_ << 6) + (h_ >> 2);
        h_ *= 0xFF51AFD7ED558CCDULL;
    }
    void add(std::string_view text) noexcept {
        // The length goes first to keep neighbouring texts apart: "ab", "c" feeds 2, a, b, 1, c,
        // but "a", "bc" feeds 1, a, 2, b, c.
        add(text.size());
        for (const char c : text) {
            add(static_cast<unsigned char>(c));
        }
    }
    [[nodiscard]] std::uint64_t value() const noexcept { return h_; }

private:
    std::uint64_t h_ = 0xCBF29CE484222325ULL;
};

void addProperty(Hash& hash, const PropertyStore& props, Prop p) {
    const plat::com::Variant v = props.value(p);
    switch (v.type()) {
    case plat::com::Variant::Type::String:
        hash.add(std::string_view(v.asString()));
        break;
    case plat::com::Variant::Type::Float:
        // Hashes the bit pattern, so 0.0 and -0.0 differ; that costs a redraw at most.
        hash.add(std::bit_cast<std::uint32_t>(v.asFloat()));
        break;
    case plat::com::Variant::Type::Color:
        hash.add(v.asColor().value);
        break;
    default:
        hash.add(static_cast<std::uint32_t>(v.asInt32()));
        break;
    }
}

} // namespace

std::uint64_t paintedPropertiesHash(const PropertyStore& props) noexcept {
    Hash hash;
    for (const Prop p : kPaintedProps) {
        addProperty(hash, props, p);
    }
    // The size of kYDim bounds both tables, so kYText needs at least as many entries.
    for (std::size_t g = 0; g < family::kYDim.size(); ++g) {
        hash.add(static_cast<std::uint32_t>(props.longValue(family::kYDim[g])));
        hash.add(std::string_view(props.textValue(family::kYText[g])));
    }
    return hash.value();
}

WindowPicture::Key WindowPicture::keyOf(const CWavomatCtrl& ctrl, const QRect& rect, qreal devicePixelRatio) {
    return Key{ctrl.pictureGeneration(),
               paintedPropertiesHash(ctrl.props()),
               ctrl.backgroundRgb(),
               ctrl.translateColor(ctrl.props().get<Prop::BackColor>()),
               rect.size(),
               devicePixelRatio,
               QGuiApplication::palette().cacheKey()};
}

void WindowPicture::render(CWavomatCtrl& ctrl, const QRect& rect, const std::optional<QRect>& clip) {
    const QRect whole(QPoint(0, 0), rect.size());
    QPainter below(&image_);
    if (clip) {
        below.setClipRect(*clip);
    }
    // Reads the stored key, so paint must set key_ before it calls render.
    below.fillRect(clip.value_or(whole), colorFromRgb(key_->erase));
    PlotPainter plot(ctrl, below, whole);
    plot.paintBelowCursors();
    lowest_ = plot.lowestDrawn();
}

void WindowPicture::paint(CWavomatCtrl& ctrl, QPainter& painter, const QRect& rect, qreal devicePixelRatio) {
    paint(ctrl, painter, rect, rect, devicePixelRatio);
}

void WindowPicture::paint(CWavomatCtrl& ctrl, QPainter& painter, const QRect& rect, const QRect& dirty,
                          qreal devicePixelRatio) {
    const Key key = keyOf(ctrl, rect, devicePixelRatio);
    std::optional<QRect> part;
    if (key_ && !(*key_ == key)) {
        // With the old generation put into a copy of the new key, equality means that nothing else
        // changed.
        Key same = key;
        same.generation = key_->generation;
        if (same == *key_) {
            // Only the passes' results changed: when only on the right of the same window, only there.
            if (const auto changed = ctrl.pictureChangedSince(key_->generation)) {
                const auto mapping =
                    PlotMapping::of(QRect(QPoint(0, 0), rect.size()), ctrl.props().get<Prop::Haba>(),
                                    ctrl.props().get<Prop::Takasa>(), ctrl.props().get<Prop::Zoom>() != 0,
                                    ctrl.props().get<Prop::MinZoomWidth>());
                if (mapping) {
                    // Mapped edges of 100 and 140 give a part from 99 to 141, 43 wide, since a
                    // QRect made from two corners includes both.
                    part = QRect(QPoint(mapping->x(changed->left) - 1, mapping->y(changed->top) - 1),
                                 QPoint(mapping->x(changed->right) + 1, mapping->y(changed->bottom) + 1));
                }
            }
        }
    }
    if (!key_ || !(*key_ == key)) {
        // No part is known on the first paint, after a change beyond the generation, or when the
        // control or the mapping gives no result; all of these redraw the whole.
        const bool whole = !part || image_.isNull();
        if (whole) {
            // The image is sized in device pixels but painted in window units: 200 x 100 at a
            // ratio of 1.5 makes it 300 x 150.
            image_ = QImage(rect.size() * devicePixelRatio, QImage::Format_RGB32);
            image_.setDevicePixelRatio(devicePixelRatio);
        }
        key_ = key;
        render(ctrl, rect, whole ? std::nullopt : part);
        ++(whole ? renders_ : partRenders_);
    } else if (lowest_) {
        ctrl.lowerRefreshBottom(*lowest_);
    }
    const QRect area = dirty.intersected(rect);
    // The image starts at the window's corner: with rect at (10, 20), a dirty corner at (30, 50)
    // is (20, 30) here and pixel (40, 60) at a ratio of 2.
    const QRect source = area.translated(-rect.topLeft());
    painter.drawImage(
        QRectF(area), image_,
        QRectF(QPointF(source.topLeft()) * devicePixelRatio, QSizeF(source.size()) * devicePixelRatio));
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    PlotPainter(ctrl, painter, rect).paintCursors();
    painter.restore();
}

} // namespace wavomat
