/*
 * TraceRequest: the description of a capture that the trace view hands to the trace library by address.
 * One record per trace view. The view fills the channel composition, the stations, the scaling value of
 * each analog channel's station and the data formats of the analog sources; the library keeps its link
 * handles in it. Plain data, read and written on the thread that calls the library.
 */
#pragma once

#include <array>
#include <cstdint>

struct TraceRequest {
    std::int32_t command = 0;               // 0: stop the traces of all stations
    std::array<std::int32_t, 8> handles{};  // link handle of each channel's station
    std::array<std::int32_t, 8> stations{}; // station of each channel (from its connection row)
    std::int32_t unused68 = 0;
    std::int32_t bufferBytes = 0; // bytes of one channel buffer of the sample area
    std::int32_t handleIndex = 0; // handle slot of the single-station link, 0
    std::int32_t trigDataNum = 0; // samples of one triggered capture
    std::int32_t analogCount = 0;
    std::int32_t digitalCount = 0;
    std::int32_t realTime = 0;            // 1 when a real-time trace is started
    const char* programFolder = nullptr;  // the program folder, '/'-terminated
    std::uint8_t* triggerBlock = nullptr; // the 64-byte trigger block
    std::int32_t closing = 0;
    std::array<double, 4> maxValues{};         // scaling value of the stations of analog channels 1..4
    std::int16_t maxFrequencyFormat = 0;       // data format of the scaling code
    std::uint8_t maxFrequencyCode = 0;         // its wire group code
    std::uint8_t maxFrequencyNo = 0;           // its function number
    std::array<std::int16_t, 4> dataFormats{}; // data format of the source of analog channels 1..4
    std::array<std::int16_t, 8> channelKinds{};
    std::array<std::uint8_t, 8> fncKinds{};
    std::array<std::uint8_t, 8> fncNos{};
    std::array<std::uint8_t, 8> bitPositions{};
};
