// Builds the bytes of a language library file (the layout ResourceLibrary reads): the resource
// compiler of outside/res uses it, and tests and benchmarks make libraries of their own with it.
#pragma once

#include "platform/resourcelibrary.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace plat {

class ResourceLibraryBuilder {
public:
    // Adds one resource. False, and nothing added, when (kind, id) is there already.
    [[nodiscard]] bool add(ResourceLibrary::Kind kind, std::uint32_t id, std::string_view bytes);
    [[nodiscard]] bool addString(std::uint32_t id, std::string_view text) {
        return add(ResourceLibrary::Kind::String, id, text);
    }

    // The file image: header, sorted index, data.
    [[nodiscard]] std::string build() const;

private:
    std::map<std::uint64_t, std::string> entries_; // by (kind, id) key
};

} // namespace plat
