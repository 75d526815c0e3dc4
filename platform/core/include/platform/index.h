// The position of an element in a container, from the int by which the system's interfaces count.
#pragma once

#include <cstddef>

namespace plat {

// i must not be negative; the container's own checks still apply.
[[nodiscard]] constexpr std::size_t toIndex(int i) noexcept {
    return static_cast<std::size_t>(i);
}

} // namespace plat
