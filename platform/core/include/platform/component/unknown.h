// The base of every component object: it answers which interfaces it offers. Objects are owned through
// std::shared_ptr<Unknown>; an interface pointer obtained from one shares that ownership.
#pragma once

#include "platform/component/guid.h"

#include <memory>

namespace plat::com {

class Unknown {
public:
    virtual ~Unknown() = default;

    // The object seen as the interface id (a pointer to that interface class), or nullptr when the object
    // does not offer it. The pointer lives as long as the object.
    [[nodiscard]] virtual void* queryInterface(const Guid& id) noexcept = 0;
};

// The object seen as interface I (a class with a static constexpr Guid iid), sharing the object's
// ownership; empty when the object does not offer I.
template <typename I>
[[nodiscard]] std::shared_ptr<I> queryInterface(const std::shared_ptr<Unknown>& object) noexcept {
    if (!object) {
        return {};
    }
    auto* itf = static_cast<I*>(object->queryInterface(I::iid));
    return itf != nullptr ? std::shared_ptr<I>(object, itf) : std::shared_ptr<I>();
}

} // namespace plat::com
