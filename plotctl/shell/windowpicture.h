// The control window's paint: erased with the translated BackColor, then the picture below the cursors,
// then the cursors. The picture is kept as an image with what it shows (the passes' results, the
// background, the size, the properties the painter reads); a repaint after a cursor change alone draws
// the image and the cursor lines, and moves the refresh rectangle as the whole paint would have.
#pragma once

#include "propertystore.h"
#include "wavomatctrl.h"

#include <cstdint>
#include <optional>
#include <QImage>
#include <QPainter>
#include <QRect>

namespace wavomat {

class WindowPicture {
public:
    void paint(CWavomatCtrl& ctrl, QPainter& painter, const QRect& rect, qreal devicePixelRatio);

    // Paints that drew the picture below the cursors again, for tests.
    [[nodiscard]] int renders() const noexcept { return renders_; }

private:
    struct Key {
        std::uint64_t passRevision = 0;
        PropertyStore props; // without the cursors' properties and read-outs
        std::uint32_t background = 0;
        std::uint32_t erase = 0;
        QSize size;
        qreal devicePixelRatio = 1;
        qint64 palette = 0;
        bool operator==(const Key&) const = default;
    };

    [[nodiscard]] static Key keyOf(const CWavomatCtrl& ctrl, const QRect& rect, qreal devicePixelRatio);

    std::optional<Key> key_;
    QImage image_;
    std::optional<int> lowest_; // what the picture's paint moved the refresh rectangle to
    int renders_ = 0;
};

} // namespace wavomat
