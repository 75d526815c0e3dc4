/*
 * Carries runs of 16-bit words over an open link, converting between host words and the
 * low-byte-first bytes of the exchange. Both directions make a single Onc_Primitive_Acs call and
 * take the drive's status word from the first two response bytes. They return only the result of
 * the exchange: a drive that refuses still gives success here, so callers must look at the status
 * word too.
 */
#include "link/word_exchange.h"

#include "kestrom/link.h"
#include "lumeqa/lumeqa.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace kestrom::link {

namespace {

constexpr std::size_t kStatusBytes = 2;

// The index counts words, not bytes: i = 1 reads bytes 2 and 3.
[[nodiscard]] std::uint16_t answerWord(std::span<const std::uint8_t> bytes, std::size_t i) noexcept {
    return static_cast<std::uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
}

void putWord(std::span<std::uint8_t> bytes, std::size_t i, std::uint16_t word) noexcept {
    bytes[2 * i] = static_cast<std::uint8_t>(word & 0xFFU);
    bytes[2 * i + 1] = static_cast<std::uint8_t>(word >> 8);
}

} // namespace

short readWords(int handle, int station, WordAddress address, std::span<std::uint16_t> words,
                std::uint16_t& status) {
    // The status word and SRVPRD_MAX_RUN_READ values.
    std::array<std::uint8_t, kStatusBytes + 2 * SRVPRD_MAX_RUN_READ> response{};
    // A longer span is cut to the limit without an error, and the words past it are left as they
    // were. Callers check the count first.
    const std::size_t count = std::min(words.size(), static_cast<std::size_t>(SRVPRD_MAX_RUN_READ));
    // Only the part in use is announced to the library: 3 words make 2 + 2 * 3 = 8 bytes.
    const int responseBytes = static_cast<int>(kStatusBytes + 2 * count);
    const short r = Onc_Primitive_Acs(handle, station, LUMEQA_ACCESS_FUNCTION_CODE, LUMEQA_OP_READ,
                                      LUMEQA_UNIT_WORD, static_cast<int>(count), address.number,
                                      address.group, 0, 0, 0, nullptr, responseBytes, response.data());
    if (r != LUMEQA_OK) {
        response.fill(0); // what a failed exchange wrote is no answer
    }
    status = answerWord(response, 0);
    // Word 0 of the response is the status, so value i sits at word i + 1. After a failure this
    // loop copies the zeros filled in above.
    for (std::size_t i = 0; i < count; ++i) {
        words[i] = answerWord(response, i + 1);
    }
    return r;
}

short writeWords(int handle, int station, WordAddress address, std::span<const std::uint16_t> words,
                 std::uint16_t& status) {
    const std::size_t count = std::min(words.size(), static_cast<std::size_t>(SRVPRD_MAX_RUN_WRITE));
    // The words are laid out byte by byte instead of being passed as memory, which keeps the wire
    // order the same on every host.
    std::vector<std::uint8_t> data(2 * count);
    for (std::size_t i = 0; i < count; ++i) {
        putWord(data, i, words[i]);
    }
    std::array<std::uint8_t, kStatusBytes> response{};
    const short r = Onc_Primitive_Acs(handle, station, LUMEQA_ACCESS_FUNCTION_CODE, LUMEQA_OP_WRITE,
                                      LUMEQA_UNIT_WORD, static_cast<int>(count), address.number,
                                      address.group, 0, 0, static_cast<int>(data.size()), data.data(),
                                      static_cast<int>(response.size()), response.data());
    // The response bytes count only after a successful exchange.
    status = r == LUMEQA_OK ? answerWord(response, 0) : 0;
    return r;
}

} // namespace kestrom::link
