// The language library in use (resourcetext.h: the library and its texts) and its pictures.
#pragma once

#include "platform/qt/resourcetext.h"

#include <cstdint>

class QIcon;
class QPixmap;

namespace platqt {

// Bitmap id or icon id of the library in use; a null pixmap or icon when the library lacks it or its
// picture file cannot be read. User-interface thread only.
[[nodiscard]] QPixmap loadBitmap(std::uint32_t id);
[[nodiscard]] QIcon loadIcon(std::uint32_t id);

} // namespace platqt
