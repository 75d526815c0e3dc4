// The exported functions have C linkage: nothing may leave them as an exception.
#pragma once

#include "linkresult.h"

#include <new>

namespace lumeqa {

template <class F>
[[nodiscard]] short guarded(F&& body) noexcept {
    try {
        return code(body());
    } catch (...) {
        return code(LinkResult::Internal);
    }
}

} // namespace lumeqa
