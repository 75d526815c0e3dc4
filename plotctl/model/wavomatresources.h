// What libWavomat.so carries inside itself besides code: the toolbox picture the registration names, the
// hatch pattern the painting fills bands with, and the version block. A host reads them through the
// component layer (platform/component/moduleresources.h); the control uses the pattern directly.
#pragma once

#include "platform/component/moduleresources.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace wavomat {

// Picture ids of the library. The toolbox picture's id is the one registered (kToolboxBitmap, identity.h).
inline constexpr int kPatternBitmap = 202;

inline constexpr std::array<std::uint16_t, 4> kFileVersion{1, 0, 0, 1};
inline constexpr std::string_view kFileDescription = "Wavomat ActiveX Control Module";

// The library's resource table, as DllGetModuleResources hands it out.
[[nodiscard]] const plat::com::ModuleResources& moduleResources() noexcept;

// The 8 x 8 monochrome checkerboard of single pixels that hatched bands are filled with: rows alternate
// 0xAA and 0x55, the first row 0xAA (the most significant bit is the leftmost pixel); palette index 1
// marks a set pixel.
[[nodiscard]] const plat::com::BitmapResource& patternBitmap() noexcept;

} // namespace wavomat
