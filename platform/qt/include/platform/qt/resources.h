// The language library that every later lookup by id goes to (texts now; menus, dialog texts and
// document strings as the program grows). The program opens it at start and hands it over here, where it
// stays until the program ends or another takes its place.
#pragma once

#include "platform/resourcelibrary.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platqt {

// Makes library the one every later lookup uses; nullptr leaves none. Any thread.
void setResourceLibrary(std::shared_ptr<const plat::ResourceLibrary> library);

// The library in use, or nullptr. A lookup in progress keeps its library alive. Any thread.
[[nodiscard]] std::shared_ptr<const plat::ResourceLibrary> resourceLibrary();

// The string id of the library in use; empty without a library or when it lacks the id. Any thread.
[[nodiscard]] std::string loadString(std::uint32_t id);

} // namespace platqt
