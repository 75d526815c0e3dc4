// Host memory handed to a component by handle. A property of a component can hold only a 32-bit integer,
// too small for an address; so the host registers a buffer here (its address and byte length), puts the
// handle it gets into the property, and the component reads the buffer through the handle. Every read is
// checked against the registered length: a component can read neither past the buffer nor from a buffer
// that the host has taken back.
//
// The registry is process-wide and every function here may be called from any thread at any time. A read
// runs while the registry holds the buffer: unregisterHostBuffer waits for reads in progress, so once it has
// returned the host may free the memory. The host must unregister a buffer before it frees it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace plat::com {

// 0 stands for "no memory", like a null address; registered buffers get positive handles.
using HostBufferHandle = std::int32_t;

enum class HostRead {
    Done,
    NoBuffer,   // the handle is 0, unknown or unregistered
    OutOfRange, // the bytes asked for do not lie inside the buffer (or, for a word, are not aligned)
};

// Registers byteLength bytes at data, which the host keeps valid until it unregisters them. The host may
// change the contents at any time; a reader sees them as they are when it copies. Returns a handle not in
// use and not handed out recently (handles count up and come round only after 2^31 - 1 registrations), or
// 0 when data is null.
[[nodiscard]] HostBufferHandle registerHostBuffer(const void* data, std::size_t byteLength);

// Takes the buffer back: later reads through handle answer NoBuffer. Waits until reads from it that are
// in progress have ended. False when handle was not registered.
bool unregisterHostBuffer(HostBufferHandle handle) noexcept;

// Copies dst.size() bytes from byteOffset within the buffer into dst. NoBuffer when handle does not name
// a registered buffer, whatever the size of dst; OutOfRange, with dst untouched, when the bytes run past
// the buffer's end.
[[nodiscard]] HostRead readHostBuffer(HostBufferHandle handle, std::size_t byteOffset,
                                      std::span<std::byte> dst) noexcept;

// Reads the 32-bit integer at byteOffset within the buffer as one atomic load with acquire ordering: a
// value the host publishes with a release store after writing the data it counts is seen complete, and
// so is that data. NoBuffer as above; OutOfRange, with value untouched, when the word runs past the end or
// is not aligned to 4 bytes.
[[nodiscard]] HostRead loadHostInt32(HostBufferHandle handle, std::size_t byteOffset,
                                     std::int32_t& value) noexcept;

// A registration owned by the host: registers on construction and unregisters when it goes. Movable.
class HostBufferRegistration {
public:
    HostBufferRegistration() = default;
    HostBufferRegistration(const void* data, std::size_t byteLength)
        : handle_(registerHostBuffer(data, byteLength)) {}
    template <typename T>
    explicit HostBufferRegistration(std::span<T> memory)
        : HostBufferRegistration(memory.data(), memory.size_bytes()) {}
    ~HostBufferRegistration() { reset(); }
    HostBufferRegistration(HostBufferRegistration&& other) noexcept : handle_(other.handle_) {
        other.handle_ = 0;
    }
    HostBufferRegistration& operator=(HostBufferRegistration&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = other.handle_;
            other.handle_ = 0;
        }
        return *this;
    }
    HostBufferRegistration(const HostBufferRegistration&) = delete;
    HostBufferRegistration& operator=(const HostBufferRegistration&) = delete;

    // The handle to put into the component's property; 0 when nothing is registered.
    [[nodiscard]] HostBufferHandle handle() const noexcept { return handle_; }

    // Unregisters now (waiting for reads in progress); the handle becomes 0.
    void reset() noexcept {
        if (handle_ != 0) {
            unregisterHostBuffer(handle_);
            handle_ = 0;
        }
    }

private:
    HostBufferHandle handle_ = 0;
};

} // namespace plat::com
