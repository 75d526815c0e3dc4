// Class, interface and type-library identifiers: 128-bit values written
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
#pragma once

#include "platform/text.h"

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace plat::com {

// Laid out as the identifiers are on the wire and in memory everywhere else (passed through C entry points).
struct Guid {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::array<std::uint8_t, 8> data4{};

    friend constexpr bool operator==(const Guid&, const Guid&) = default;

    // The identifier written with braces and hexadecimal digits of either case; nullopt for anything else.
    [[nodiscard]] static constexpr std::optional<Guid> parse(std::string_view text) noexcept;
    // Upper-case digits with braces, the form the registry file uses.
    [[nodiscard]] std::string toString() const;
};

namespace detail {

// Reads digits hex digits at text[pos]; false when one is not a digit.
constexpr bool readHex(std::string_view text, std::size_t pos, std::size_t digits,
                       std::uint32_t& out) noexcept {
    out = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const int d = plat::hexDigitValue(text[pos + i]);
        if (d < 0) {
            return false;
        }
        out = (out << 4) | static_cast<std::uint32_t>(d);
    }
    return true;
}

} // namespace detail

constexpr std::optional<Guid> Guid::parse(std::string_view text) noexcept {
    // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}
    if (text.size() != 38 || text[0] != '{' || text[37] != '}' || text[9] != '-' || text[14] != '-' ||
        text[19] != '-' || text[24] != '-') {
        return std::nullopt;
    }
    Guid g;
    std::uint32_t v = 0;
    if (!detail::readHex(text, 1, 8, v)) {
        return std::nullopt;
    }
    g.data1 = v;
    if (!detail::readHex(text, 10, 4, v)) {
        return std::nullopt;
    }
    g.data2 = static_cast<std::uint16_t>(v);
    if (!detail::readHex(text, 15, 4, v)) {
        return std::nullopt;
    }
    g.data3 = static_cast<std::uint16_t>(v);
    constexpr std::array<std::size_t, 8> bytePos{20, 22, 25, 27, 29, 31, 33, 35};
    for (std::size_t i = 0; i < bytePos.size(); ++i) {
        if (!detail::readHex(text, bytePos[i], 2, v)) {
            return std::nullopt;
        }
        g.data4[i] = static_cast<std::uint8_t>(v);
    }
    return g;
}

// A constant identifier; a malformed text fails the build.
consteval Guid makeGuid(std::string_view text) {
    const auto g = Guid::parse(text);
    if (!g) {
        throw std::invalid_argument("malformed identifier");
    }
    return *g;
}

} // namespace plat::com
