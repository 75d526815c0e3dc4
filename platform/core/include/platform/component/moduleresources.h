// The pictures and the version block that a component library carries inside itself, and how a host
// reads them without creating any object (a toolbox picture, the version a component reports).
//
// A library with resources exports, with C linkage, DllGetModuleResources: a table that stays valid while
// the library is loaded. The readers below load the library through the component layer and copy what
// they are asked for while no unload can run. Safe to call from several threads.
#pragma once

#include "platform/component/guid.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plat::com {

// A picture as the library holds it: a palette and one palette index per pixel, rows top to bottom.
struct BitmapResource {
    int id = 0;
    int width = 0;
    int height = 0;
    std::span<const std::uint32_t> palette; // colours as 0x00RRGGBB
    std::span<const std::uint8_t> pixels;   // width * height indexes into the palette
};

// The version block: the file version's four parts, most significant first, and the file description.
struct VersionResource {
    std::array<std::uint16_t, 4> fileVersion{};
    std::string_view description;
};

struct ModuleResources {
    std::span<const BitmapResource> bitmaps;
    const VersionResource* version = nullptr; // nullptr: the library has no version block
};

extern "C" {
using DllGetModuleResourcesFunction = const ModuleResources* (*)();
}

// A picture read out of a library, in the form it was held there.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> palette;
    std::vector<std::uint8_t> pixels;

    // The palette index and the colour of pixel (x, y); both must lie inside the picture.
    [[nodiscard]] std::uint8_t indexAt(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    [[nodiscard]] std::uint32_t colorAt(int x, int y) const { return palette[indexAt(x, y)]; }
};

struct ModuleVersion {
    std::array<std::uint16_t, 4> fileVersion{};
    std::string description;
};

// A copy of a picture; nullopt when it is malformed: no pixels, a pixel count other than width * height,
// or an index beyond its palette.
[[nodiscard]] std::optional<Bitmap> copyBitmap(const BitmapResource& resource);

// Picture id of the library at path; nullopt when the library cannot be loaded, carries no resources or
// no well-formed picture of that id.
[[nodiscard]] std::optional<Bitmap> loadModuleBitmap(const std::filesystem::path& library, int id);

// The version block of the library at path; nullopt when the library cannot be loaded or has none.
[[nodiscard]] std::optional<ModuleVersion> moduleVersion(const std::filesystem::path& library);

// The toolbox picture of a registered control class: the picture its registration names, read from the
// library it names; nullopt when the class is not registered, names no picture or its library has none.
[[nodiscard]] std::optional<Bitmap> toolboxBitmap(const Guid& classId);

} // namespace plat::com
