// The control's type library entry: its name, version and the interfaces it describes.
#pragma once

namespace wavomat {

[[nodiscard]] bool registerTypeLibrary();
// False when the type library is not registered.
[[nodiscard]] bool unregisterTypeLibrary();

} // namespace wavomat
