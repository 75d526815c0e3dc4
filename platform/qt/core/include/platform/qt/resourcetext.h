// The language library that every later lookup by id goes to, and its texts: strings, document strings
// and dialog texts. The program opens the library at start and hands it over here, where it stays until
// the program ends or another takes its place. The pictures of the library are in resources.h.
#pragma once

#include "platform/resourcelibrary.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

// The items of a list control of a dialog: its text, one item a line; none when the library lacks it.
// Any thread.
[[nodiscard]] std::vector<std::string> loadDialogItems(std::uint16_t dialog, std::uint16_t control);

} // namespace platqt
