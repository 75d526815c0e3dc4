// A text field of fixed byte capacity, as the records that reach files and other programs have them:
// at most N - 1 bytes of UTF-8, cut on a character boundary, always terminated, zero after the text.
#pragma once

#include "platform/text.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace plat {

template <std::size_t N>
class FixedText {
    static_assert(N >= 1, "a fixed text holds at least its terminator");

public:
    static constexpr std::size_t kCapacity = N;

    FixedText() = default;
    explicit FixedText(std::string_view text) noexcept { assign(text); }

    // Stores text, cut to N - 1 bytes without splitting a character.
    void assign(std::string_view text) noexcept {
        bytes_.fill('\0');
        copyBounded(std::span<char>(bytes_), text);
    }

    [[nodiscard]] std::string_view view() const noexcept { return bufferText(std::span<const char>(bytes_)); }
    [[nodiscard]] const char* c_str() const noexcept { return bytes_.data(); }
    [[nodiscard]] bool empty() const noexcept { return bytes_[0] == '\0'; }
    // All N bytes: the text, its terminator and the zeros after it.
    [[nodiscard]] std::span<const char, N> bytes() const noexcept { return bytes_; }

    friend bool operator==(const FixedText&, const FixedText&) = default;

private:
    std::array<char, N> bytes_{};
};

} // namespace plat
