// The control window's paint: erased with the translated BackColor, then the picture below the cursors,
// then the cursors. The picture is kept as an image with what it was drawn from: the control's picture
// generation (which grows whenever the passes' results change), the properties the painter reads, the
// background, the size and the palette. A paint after which all of these are the same (a cursor change
// alone, or passes run again to the same results) draws the image and the cursor lines, and moves the
// refresh rectangle as the whole paint would have; when only points added on the right of the same window
// changed, only that part of the image is drawn again. Either way only the part of the window the paint
// asks for is copied from the image and has its cursors drawn.
#pragma once

#include "wavomatctrl.h"

#include <cstdint>
#include <optional>
#include <QImage>
#include <QPainter>
#include <QRect>

namespace wavomat {

class WindowPicture {
public:
    // rect: the window; dirty: the part of it to paint (clipped to rect).
    void paint(CWavomatCtrl& ctrl, QPainter& painter, const QRect& rect, qreal devicePixelRatio);
    void paint(CWavomatCtrl& ctrl, QPainter& painter, const QRect& rect, const QRect& dirty,
               qreal devicePixelRatio);

    // Paints that drew the picture below the cursors again, whole or in part, for tests.
    [[nodiscard]] int renders() const noexcept { return renders_; }
    [[nodiscard]] int partRenders() const noexcept { return partRenders_; }

private:
    struct Key {
        std::uint64_t generation = 0;
        std::uint64_t painted = 0; // the properties the painter reads
        std::uint32_t background = 0;
        std::uint32_t erase = 0;
        QSize size;
        qreal devicePixelRatio = 1;
        qint64 palette = 0;
        bool operator==(const Key&) const = default;
    };

    [[nodiscard]] static Key keyOf(const CWavomatCtrl& ctrl, const QRect& rect, qreal devicePixelRatio);
    // Draws the picture again within clip (window coordinates), or whole.
    void render(CWavomatCtrl& ctrl, const QRect& rect, const std::optional<QRect>& clip);

    std::optional<Key> key_;
    QImage image_;
    std::optional<int> lowest_; // what the picture's paint moved the refresh rectangle to
    int renders_ = 0;
    int partRenders_ = 0;
};

// A hash of the values of the properties the painter reads.
[[nodiscard]] std::uint64_t paintedPropertiesHash(const PropertyStore& props) noexcept;

} // namespace wavomat
