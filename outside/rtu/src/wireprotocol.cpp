/*
 * Tells from the first bytes of a frame how long it will be, so that a reader can ask for exactly
 * the rest. Each function answers NeedMore with the total head size it must see, Known with the
 * full length including the CRC, or Unknown when the code or size fits no frame.
 */
#include "rtu/wireprotocol.h"

namespace rtu::wire {

namespace {

constexpr std::size_t kCrcBytes = 2;

constexpr FrameLength needMore(std::size_t bytes) noexcept {
    return {FrameLength::Kind::NeedMore, bytes};
}
constexpr FrameLength unknown() noexcept {
    return {FrameLength::Kind::Unknown, 0};
}

// A length beyond kMaxFrame cannot be a real frame, so it becomes Unknown instead of a size to
// wait for.
constexpr FrameLength known(std::size_t bytes) noexcept {
    return bytes <= kMaxFrame ? FrameLength{FrameLength::Kind::Known, bytes} : unknown();
}

// A frame whose byte at `at` counts the data bytes that follow it.
constexpr FrameLength counted(std::span<const std::uint8_t> head, std::size_t at,
                              std::size_t perCount) noexcept {
    if (head.size() <= at) {
        return needMore(at + 1);
    }
    // A monitor request with count 3 at index 2 gives 2 + 1 + 4 * 3 + 2 = 17 bytes.
    return known(at + 1 + perCount * head[at] + kCrcBytes);
}

} // namespace

FrameLength requestFrameLength(std::span<const std::uint8_t> head) noexcept {
    if (head.size() < 2) {
        return needMore(2);
    }
    switch (head[1]) {
    case kReadWords:
    case kWriteWord:
        return known(6 + kCrcBytes);
    case kWriteWords:
        return counted(head, 6, 1);
    case kMonitorRead:
        return counted(head, 2, 4);
    case kTableRead:
        return known(5 + kCrcBytes);
    case kRawExchange:
        return counted(head, 2, 1);
    default:
        return isTraceFunction(head[1]) ? counted(head, 2, 1) : unknown();
    }
}

FrameLength answerFrameLength(std::span<const std::uint8_t> head, std::uint8_t function) noexcept {
    if (head.size() < 2) {
        return needMore(2);
    }
    // Tested first because an exception has a fixed length whatever the function: for 0x03 the
    // byte is 0x83.
    if (head[1] == (function | kExceptionFlag)) {
        return known(3 + kCrcBytes);
    }
    if (head[1] != function) {
        return unknown();
    }
    switch (function) {
    case kReadWords:
    case kMonitorRead:
    case kTableRead:
    case kRawExchange:
        return counted(head, 2, 1);
    case kWriteWord: // the answer echoes the request
    case kWriteWords:
        return known(6 + kCrcBytes);
    default:
        return isTraceFunction(function) ? counted(head, 2, 1) : unknown();
    }
}

} // namespace rtu::wire
