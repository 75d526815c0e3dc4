/*
 * Keeps one process-wide language library behind a mutex and answers text lookups from it. A
 * lookup takes its own shared holder through resourceLibrary() and reads after the lock is
 * released, so replacing the library does not pull it from under a lookup in progress.
 */
#include "platform/qt/resourcetext.h"

#include "platform/lineio.h"

#include <mutex>
#include <utility>

namespace platqt {

namespace {

// Settings functions look texts up from worker threads too, so the slot is guarded.
struct LibrarySlot {
    std::mutex mutex;
    std::shared_ptr<const plat::ResourceLibrary> library;
};

// Built on the first call, which C++ makes thread-safe for a local static.
LibrarySlot& slot() {
    static LibrarySlot s;
    return s;
}

} // namespace

void setResourceLibrary(std::shared_ptr<const plat::ResourceLibrary> library) {
    std::shared_ptr<const plat::ResourceLibrary> old;
    {
        const std::lock_guard lock(slot().mutex);
        old = std::exchange(slot().library, std::move(library));
    }
    // The old library, if this was its last holder, closes here outside the lock.
}

std::shared_ptr<const plat::ResourceLibrary> resourceLibrary() {
    const std::lock_guard lock(slot().mutex);
    return slot().library;
}

std::string loadString(std::uint32_t id) {
    const auto library = resourceLibrary();
    // The text is copied into a string while the local holder still keeps the library open.
    return library ? std::string(library->string(id)) : std::string();
}

std::string loadDocString(std::uint32_t id, plat::ResourceLibrary::DocStringField field) {
    const auto library = resourceLibrary();
    return library ? std::string(library->docString(id, field)) : std::string();
}

std::string loadDialogText(std::uint16_t dialog, std::uint16_t control) {
    const auto library = resourceLibrary();
    return library ? std::string(library->dialogText(dialog, control)) : std::string();
}

std::vector<std::string> loadDialogItems(std::uint16_t dialog, std::uint16_t control) {
    // Must outlive the loop, because the lines are views into it.
    const std::string text = loadDialogText(dialog, control);
    std::vector<std::string> items;
    // Empty text gives no items at all, rather than one empty item.
    if (!text.empty()) {
        for (const std::string_view line : plat::splitLines(text)) {
            items.emplace_back(line);
        }
    }
    return items;
}

} // namespace platqt
