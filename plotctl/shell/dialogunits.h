// Dialog units: a quarter of the font's average character width across, an eighth of its height down.
#pragma once

#include <QFont>
#include <QSize>

namespace wavomat {

[[nodiscard]] QSize dialogUnitsToPixels(const QSize& units, const QFont& font);

} // namespace wavomat
