// The text fields of the trace's file records: written as the UTF-8 bytes of a fixed text, read back
// through the rule for files of earlier installations (UTF-8, else GBK).
#pragma once

#include "platform/fixedtext.h"
#include "platform/legacytext.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace drovane::tracerecord {

template <std::size_t N>
void storeText(std::span<std::uint8_t> bytes, std::size_t offset, const plat::FixedText<N>& text) noexcept {
    const auto field = text.bytes();
    std::transform(field.begin(), field.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                   [](char c) { return static_cast<std::uint8_t>(c); });
}

// Reads the field at offset into text; false when the field had no terminator (it is then cut).
template <std::size_t N>
bool loadText(std::span<const std::uint8_t> bytes, std::size_t offset, plat::FixedText<N>& text) {
    const auto field = bytes.subspan(offset, N);
    const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
    const std::string_view raw(reinterpret_cast<const char*>(field.data()),
                               static_cast<std::size_t>(end - field.begin()));
    text.assign(plat::utf8FromFileText(raw));
    return end != field.end();
}

template <std::size_t N, std::size_t Count>
void storeTexts(std::span<std::uint8_t> bytes, std::size_t offset,
                const std::array<plat::FixedText<N>, Count>& texts) noexcept {
    for (std::size_t i = 0; i < Count; ++i) {
        storeText(bytes, offset + i * N, texts[i]);
    }
}

// False when any field had no terminator.
template <std::size_t N, std::size_t Count>
bool loadTexts(std::span<const std::uint8_t> bytes, std::size_t offset,
               std::array<plat::FixedText<N>, Count>& texts) {
    bool terminated = true;
    for (std::size_t i = 0; i < Count; ++i) {
        terminated = loadText(bytes, offset + i * N, texts[i]) && terminated;
    }
    return terminated;
}

} // namespace drovane::tracerecord
