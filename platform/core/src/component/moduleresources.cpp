/*
 * Reads bitmaps and version data out of component libraries. Each lookup runs inside readLibrary,
 * which keeps the library loaded, and copies what it finds into objects that own their memory, so
 * results outlive an unload. A library that does not load, has no resource table or lacks the item
 * gives an empty result.
 */
#include "platform/component/moduleresources.h"

#include "librarycache.h"
#include "platform/component/registry.h"

#include <algorithm>

namespace plat::com {

namespace {

// The resource table of a loaded library, or nullptr.
const ModuleResources* resourcesOf(void* library) {
    const auto get = detail::entryPoint<DllGetModuleResourcesFunction>(library, "DllGetModuleResources");
    return get != nullptr ? get() : nullptr;
}

} // namespace

// Checks the table before copying: a 16 by 15 bitmap must have exactly 240 pixels, and width and
// height must be positive before they are cast to an unsigned type.
std::optional<Bitmap> copyBitmap(const BitmapResource& resource) {
    if (resource.width <= 0 || resource.height <= 0 ||
        resource.pixels.size() !=
            static_cast<std::size_t>(resource.width) * static_cast<std::size_t>(resource.height)) {
        return std::nullopt;
    }
    const std::size_t colours = resource.palette.size();
    // Each pixel is a palette index; with 16 colours, 0 to 15 pass and 16 rejects the whole
    // bitmap.
    if (std::any_of(resource.pixels.begin(), resource.pixels.end(),
                    [colours](std::uint8_t index) { return index >= colours; })) {
        return std::nullopt;
    }
    return Bitmap{resource.width, resource.height,
                  std::vector<std::uint32_t>(resource.palette.begin(), resource.palette.end()),
                  std::vector<std::uint8_t>(resource.pixels.begin(), resource.pixels.end())};
}

std::optional<Bitmap> loadModuleBitmap(const std::filesystem::path& library, int id) {
    std::optional<Bitmap> bitmap;
    // The result code is dropped because a failed load leaves bitmap empty, the same answer as an
    // unknown id.
    static_cast<void>(detail::readLibrary(library.string(), [&](void* handle) {
        const ModuleResources* resources = resourcesOf(handle);
        if (resources == nullptr) {
            return;
        }
        const auto& bitmaps = resources->bitmaps;
        const auto it = std::find_if(bitmaps.begin(), bitmaps.end(),
                                     [id](const BitmapResource& b) { return b.id == id; });
        if (it != bitmaps.end()) {
            bitmap = copyBitmap(*it);
        }
    }));
    return bitmap;
}

std::optional<ModuleVersion> moduleVersion(const std::filesystem::path& library) {
    std::optional<ModuleVersion> version;
    static_cast<void>(detail::readLibrary(library.string(), [&](void* handle) {
        const ModuleResources* resources = resourcesOf(handle);
        if (resources != nullptr && resources->version != nullptr) {
            // The description is copied into a string of its own, since the library's text is gone
            // once it is unloaded.
            version =
                ModuleVersion{resources->version->fileVersion, std::string(resources->version->description)};
        }
    }));
    return version;
}

std::optional<Bitmap> toolboxBitmap(const Guid& classId) {
    const auto entry = findClass(classId);
    // Id 0 stands for no bitmap; registerClass writes no bitmap entry for it.
    if (!entry || entry->toolboxBitmap == 0 || entry->library.empty()) {
        return std::nullopt;
    }
    return loadModuleBitmap(entry->library, entry->toolboxBitmap);
}

} // namespace plat::com
