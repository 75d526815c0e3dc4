// A saved state as a stream of bytes: the version word, then every value in exchange order, keys not
// stored. Little-endian: a 32-bit integer, float or colour takes 4 bytes; a text is its byte length
// (4 bytes) followed by its UTF-8 bytes. Only the order tells the values apart, so a stream is read
// back by the same exchange that wrote it.
#pragma once

#include "platform/component/propertyexchange.h"
#include "platform/component/variant.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace plat::com {

class PropertyStreamWriter final : public PropertyExchange {
public:
    [[nodiscard]] bool isLoading() const noexcept override { return false; }
    [[nodiscard]] bool exchangeVersion(std::uint32_t& version, std::uint32_t def) override;
    [[nodiscard]] bool exchange(std::string_view key, Variant& value, const Variant& def) override;

    [[nodiscard]] const std::string& bytes() const noexcept { return bytes_; }

private:
    void putWord(std::uint32_t w);

    std::string bytes_;
};

class PropertyStreamReader final : public PropertyExchange {
public:
    explicit PropertyStreamReader(std::string_view bytes) noexcept : rest_(bytes) {}
    [[nodiscard]] bool isLoading() const noexcept override { return true; }
    // A stream always holds its version word: a stream too short for it fails.
    [[nodiscard]] bool exchangeVersion(std::uint32_t& version, std::uint32_t def) override;
    // A stream that ends before the value fails (a short stream is damaged, not a state with defaults).
    [[nodiscard]] bool exchange(std::string_view key, Variant& value, const Variant& def) override;

private:
    [[nodiscard]] bool takeWord(std::uint32_t& w) noexcept;

    std::string_view rest_;
};

} // namespace plat::com
