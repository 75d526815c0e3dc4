// One pass over an object's persisted properties, saving or loading: the object names each property
// with its key, its current value and its default, in its own fixed order.
#pragma once

#include "platform/component/variant.h"

#include <cstdint>
#include <string_view>

namespace plat::com {

class PropertyExchange {
public:
    virtual ~PropertyExchange() = default;

    [[nodiscard]] virtual bool isLoading() const noexcept = 0;

    // The state's version word: saved from version, or loaded into it (def when the state has none).
    [[nodiscard]] virtual bool exchangeVersion(std::uint32_t& version, std::uint32_t def) = 0;

    // Saves value under key, or loads it as def's type (def itself when the state holds nothing under
    // key). False when the state cannot be read or a loaded value does not convert; the pass then fails.
    [[nodiscard]] virtual bool exchange(std::string_view key, Variant& value, const Variant& def) = 0;
};

} // namespace plat::com
