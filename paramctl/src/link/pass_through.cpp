// Calls handed on to the link library: the connection type, its two access functions and the raw
// exchange.
#include "kestrom/link.h"
#include "kestrom/result.h"
#include "lumeqa/lumeqa.h"

#include <array>
#include <cstdint>
#include <cstring>

KESTROM_API short srvPrd_SetConnectType(int type) {
    return SetConnectType(type);
}

// The arguments go on in the same order and unchecked, and the link library's result comes back
// unchanged, so any precondition of the library falls on the caller.
KESTROM_API short srvPrd_Onc_Primitive_Acs(int handle, int station, int access, int op, int unit, int count,
                                           int number, int group, int reserved1, int reserved2,
                                           int writeBytes, const void* writeData, int responseBytes,
                                           void* response) {
    return Onc_Primitive_Acs(handle, station, access, op, unit, count, number, group, reserved1, reserved2,
                             writeBytes, writeData, responseBytes, response);
}

KESTROM_API short srvPrd_Onc_General_Acs(int handle, int station, int kind, const void* request,
                                         int requestBytes, void* response, int responseBytes) {
    return Onc_General_Acs(handle, station, kind, request, requestBytes, response, responseBytes);
}

KESTROM_API short srvPrd_Primitive_Acs2(int handle, int station, const void* command, unsigned short length,
                                        void* response, short* responseLength, int reserved) {
    if (responseLength != nullptr) {
        *responseLength = 0;
    }
    // The length must fit the local command buffer. A null command is accepted only with length 0,
    // and a null response only when the caller passes no responseLength either.
    if (length > SRVPRD_RAW_BUFFER_SIZE || (length > 0 && command == nullptr) ||
        (responseLength != nullptr && response == nullptr)) {
        return SRVPRD_ERR_GENERAL;
    }
    // CommExecProc is given no size for the answer, so it writes to a full-sized local buffer, and
    // the caller's buffer is filled only once the length is known.
    std::array<std::uint8_t, SRVPRD_RAW_BUFFER_SIZE> commandBuffer{};
    std::array<std::uint8_t, SRVPRD_RAW_BUFFER_SIZE> answer{};
    // memcpy must not be given a null pointer even for 0 bytes, and command may be null when
    // length is 0.
    if (length > 0) {
        std::memcpy(commandBuffer.data(), command, length);
    }
    const short r = CommExecProc(handle, station, commandBuffer.data(), length, answer.data(), reserved);
    // Without responseLength the answer is dropped, even if response is set. After a failure
    // response is untouched and the length stays 0.
    if (r != LUMEQA_OK || responseLength == nullptr) {
        return r;
    }
    // Bytes 1..2 hold the payload length; the answer is that and 3 bytes.
    const std::size_t answerBytes = static_cast<std::size_t>(answer[1] | (answer[2] << 8)) + 3;
    if (answerBytes > answer.size()) {
        return SRVPRD_ERR_GENERAL; // more than the caller's buffer holds
    }
    // Length bytes 0x0A, 0x00 mean a payload of 10, so 13 bytes are copied. The caller's buffer
    // needs room for SRVPRD_RAW_BUFFER_SIZE bytes, as it is not told how many will come.
    std::memcpy(response, answer.data(), answerBytes);
    *responseLength = static_cast<short>(answerBytes);
    return SRVPRD_OK;
}
