/*
 * Turns the top four bits of a status word into a result code, for callers that hold the word and
 * for those that hold the raw response bytes.
 */
#include "link/status_map.h"

#include "kestrom/link.h"
#include "kestrom/result.h"

namespace kestrom::link {

namespace {

constexpr int kFirstFailure = 1;
constexpr int kLastFailure = 9;

} // namespace

short statusResult(std::uint16_t statusWord) noexcept {
    const int status = statusWord >> 12;
    // 0x3000 gives status 3 and so -73; 0xA000 gives 10, which is outside the range and counts as
    // success.
    return status >= kFirstFailure && status <= kLastFailure ? srvPrdInverterStatusResult(status) : SRVPRD_OK;
}

} // namespace kestrom::link

KESTROM_API short srvPrd_Onc_STR_ERR_Chk(const unsigned char* response) {
    if (response == nullptr) {
        return SRVPRD_ERR_GENERAL;
    }
    // The status word is little-endian: byte 1 holds bits 8..15.
    return kestrom::link::statusResult(static_cast<std::uint16_t>(response[1] << 8));
}
