// The language library that every later lookup by id goes to: texts, document strings, dialog texts
// and pictures. The program opens it at start and hands it over here, where it stays until the program
// ends or another takes its place.
#pragma once

#include "platform/resourcelibrary.h"

#include <cstdint>
#include <memory>
#include <string>

class QIcon;
class QPixmap;

namespace platqt {

// Makes library the one every later lookup uses; nullptr leaves none. Any thread.
void setResourceLibrary(std::shared_ptr<const plat::ResourceLibrary> library);

// The library in use, or nullptr. A lookup in progress keeps its library alive. Any thread.
[[nodiscard]] std::shared_ptr<const plat::ResourceLibrary> resourceLibrary();

// The string id of the library in use; empty without a library or when it lacks the id. Any thread.
[[nodiscard]] std::string loadString(std::uint32_t id);

// A field of the document string of template id; empty without a library or when it lacks the field.
// Any thread.
[[nodiscard]] std::string loadDocString(std::uint32_t id, plat::ResourceLibrary::DocStringField field);

// The text of a control of a dialog (control 0: its caption); empty when the library lacks it. Any thread.
[[nodiscard]] std::string loadDialogText(std::uint16_t dialog, std::uint16_t control);

// Bitmap id or icon id of the library in use; a null pixmap or icon when the library lacks it or its
// picture file cannot be read. User-interface thread only.
[[nodiscard]] QPixmap loadBitmap(std::uint32_t id);
[[nodiscard]] QIcon loadIcon(std::uint32_t id);

} // namespace platqt
