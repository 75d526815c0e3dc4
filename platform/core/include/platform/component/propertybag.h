// A saved state as named values (keys compare exactly), and the exchanges that save into and load from it.
#pragma once

#include "platform/component/propertyexchange.h"
#include "platform/component/variant.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat::com {

class PropertyBag {
public:
    // Sets key to value, replacing an earlier value of the same key in its place.
    void write(std::string_view key, Variant value);
    // The value under key, or nullptr.
    [[nodiscard]] const Variant* read(std::string_view key) const noexcept;
    // Every key and value in the order of their first write.
    [[nodiscard]] const std::vector<std::pair<std::string, Variant>>& entries() const noexcept {
        return entries_;
    }

private:
    std::vector<std::pair<std::string, Variant>> entries_;
};

// Key of the version word in a bag.
inline constexpr std::string_view kBagVersionKey = "_Version";

class PropertyBagWriter final : public PropertyExchange {
public:
    explicit PropertyBagWriter(PropertyBag& bag) noexcept : bag_(bag) {}
    [[nodiscard]] bool isLoading() const noexcept override { return false; }
    [[nodiscard]] bool exchangeVersion(std::uint32_t& version, std::uint32_t def) override;
    [[nodiscard]] bool exchange(std::string_view key, Variant& value, const Variant& def) override;

private:
    PropertyBag& bag_;
};

class PropertyBagReader final : public PropertyExchange {
public:
    explicit PropertyBagReader(const PropertyBag& bag) noexcept : bag_(bag) {}
    [[nodiscard]] bool isLoading() const noexcept override { return true; }
    [[nodiscard]] bool exchangeVersion(std::uint32_t& version, std::uint32_t def) override;
    [[nodiscard]] bool exchange(std::string_view key, Variant& value, const Variant& def) override;

private:
    const PropertyBag& bag_;
};

} // namespace plat::com
