/*
 * Converts dialog units to pixels in integer arithmetic, so fractions of a pixel are dropped.
 */
#include "dialogunits.h"

#include <QFontMetrics>

namespace wavomat {

QSize dialogUnitsToPixels(const QSize& units, const QFont& font) {
    const QFontMetrics metrics(font);
    return {units.width() * metrics.averageCharWidth() / 4, units.height() * metrics.height() / 8};
}

} // namespace wavomat
