// The link's protocol on a Modbus RTU line, shared by the link stand-in (the client) and the
// simulated drives (the server). A frame is [station][function][data...][CRC low][CRC high]; a PDU is
// the function byte and its data. Multi-byte fields on the wire are big-endian, as Modbus has them,
// except the function-table entries, which travel as the 14-byte little-endian block they are.
//
//   03 read words     request  [03][reg hi][reg lo][count hi][count lo]            count 1..125
//                     answer   [03][2*count][words...]
//   06 write one word request  [06][reg hi][reg lo][word hi][word lo]
//                     answer   the request (the drives take it from standard masters; the link writes
//                              every run, one word too, with 10)
//   10 write words    request  [10][reg hi][reg lo][count hi][count lo][2*count][words...]  count 1..123
//                     answer   [10][reg hi][reg lo][count hi][count lo]
//   41 monitor read   request  [41][n][n x (kind hi, kind lo, number, group)]      n 0..21, kind 0x0103
//                     answer   [41][2+4k][status hi][status lo][k x (state hi, state lo, value hi, value lo)]
//                     item state 0x0080: valid; 0: the drive does not have the code (value 0)
//   42 table read     request  [42][n][first number][group]                       n 1..5
//                     answer   [42][2+14n][status hi][status lo][n entries of 14 bytes]
//                     an all-zero entry: the drive does not have the code
//   43 raw exchange   request  [43][n][n command bytes]                            n 1..250
//                     answer   [43][m][m answer bytes]                             m 3..250
//   44 trace set-up   request  [44][35][mode][analog count][digital count][length hi][length lo][30 block
//   bytes]
//                     answer   [44][2][mode][sign mask]           sign mask bit k: analog channel k is signed
//   45 trace control  request  [45][1][command]                   command 1 start (arm), 0 stop
//                     answer   [45][3][command][status hi][status lo]
//   46 trace status   request  [46][0]
//                     answer   [46][9][status (2)][point (2)][channel][count (2)][0][0]
//   47 ring read      request  [47][1][most samples]: the samples after those handed over before; or
//                              [47][5][most samples][from sample number (4)]: from that number on, the
//                              older ones dropped first (samples handed over stay in the ring until a
//                              later read moves past them, so that a lost answer can be read again)
//                     answer   [47][7+s*n][first sample number (4)][lost (2)][n][n samples]
//   48 recording read request  [48][3][first hi][first lo][count]
//                     answer   [48][s*n][n samples]
//                     a sample: its analog words, then the digital word when digital channels are set
//                     up (s bytes); the trace's status bits and set-up are in drivesim/drivetrace.h
//   exception answer  [function | 80][code]
//
// A register is (wire group code << 8) | function number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace rtu::wire {

inline constexpr std::uint8_t kReadWords = 0x03;
inline constexpr std::uint8_t kWriteWord = 0x06;
inline constexpr std::uint8_t kWriteWords = 0x10;
inline constexpr std::uint8_t kMonitorRead = 0x41;
inline constexpr std::uint8_t kTableRead = 0x42;
inline constexpr std::uint8_t kRawExchange = 0x43;
inline constexpr std::uint8_t kTraceSetup = 0x44;
inline constexpr std::uint8_t kTraceControl = 0x45;
inline constexpr std::uint8_t kTraceStatus = 0x46;
inline constexpr std::uint8_t kTraceRingRead = 0x47;
inline constexpr std::uint8_t kTraceRecordingRead = 0x48;
inline constexpr std::uint8_t kExceptionFlag = 0x80;

// The trace functions all carry [function][n][n bytes] both ways.
[[nodiscard]] constexpr bool isTraceFunction(std::uint8_t function) noexcept {
    return function >= kTraceSetup && function <= kTraceRecordingRead;
}

inline constexpr int kMaxReadWords = 125;
inline constexpr int kMaxWriteWords = 123;
inline constexpr int kMaxMonitorItems = 21;
inline constexpr int kMaxTableEntries = 5;
inline constexpr int kMaxRawBytes = 250;
inline constexpr int kMinRawAnswer = 3;

inline constexpr std::uint16_t kMonitorItemKind = 0x0103; // one word, read
inline constexpr std::uint16_t kItemValid = 0x0080;

inline constexpr std::size_t kMaxFrame = 256;
inline constexpr std::uint8_t kHighestStation = 247;

// Modbus exception codes the drives answer with.
enum class Exception : std::uint8_t {
    IllegalFunction = 1,
    IllegalAddress = 2, // the drive does not have the code
    IllegalValue = 3,
    DeviceFailure = 4,
    DeviceBusy = 6,
    MemoryParity = 8, // the drive's memory failed its check
};

// What the head of a frame says about its length.
struct FrameLength {
    enum class Kind { NeedMore, Known, Unknown };
    Kind kind;
    std::size_t bytes; // NeedMore: bytes needed to decide; Known: the whole frame with its CRC
};

// Length rule of a request frame (the server side).
[[nodiscard]] FrameLength requestFrameLength(std::span<const std::uint8_t> head) noexcept;

// Length rule of the answer to a request with the given function (the client side). An answer with
// another function than the request's (or its exception) has an unknown length.
[[nodiscard]] FrameLength answerFrameLength(std::span<const std::uint8_t> head,
                                            std::uint8_t function) noexcept;

// The holding register of a function code: the wire group code in the high byte, the function number
// in the low byte.
[[nodiscard]] constexpr std::uint16_t registerOf(std::uint8_t group, std::uint8_t number) noexcept {
    return static_cast<std::uint16_t>((group << 8) | number);
}

[[nodiscard]] constexpr std::uint16_t getBigEndian(std::span<const std::uint8_t> bytes,
                                                   std::size_t at) noexcept {
    return static_cast<std::uint16_t>((bytes[at] << 8) | bytes[at + 1]);
}

} // namespace rtu::wire
