// A serial device opened for Modbus RTU through libmodbus: libmodbus sets the line up (termios) and
// builds and sends the frames of the client; the device is locked against a second opener.
// Not thread-safe: its owner serialises every use.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

struct _modbus;

namespace rtu {

struct LineSettings {
    std::string device;
    int baud = 38400;
    char parity = 'E'; // 'N', 'E' or 'O'
    int stopBits = 1;  // 1 or 2

    friend bool operator==(const LineSettings&, const LineSettings&) = default;
};

// True for the slave side of a pseudo-terminal (which cannot keep a parity setting).
[[nodiscard]] bool isPseudoTerminal(const std::filesystem::path& device);

// The settings a device can keep: a pseudo-terminal always runs 8N2 (the same 11-bit characters as
// 8E1), every other device as given.
[[nodiscard]] LineSettings effectiveSettings(LineSettings settings);

class ModbusPort {
public:
    ModbusPort();
    ModbusPort(const ModbusPort&) = delete;
    ModbusPort& operator=(const ModbusPort&) = delete;
    ~ModbusPort();

    // Opens and sets up the device, takes an exclusive lock on it and drops pending input.
    // 0, or an errno value: ENOENT, EACCES, ... from the open, EWOULDBLOCK when another program holds
    // the device, EINVAL for settings libmodbus refuses.
    [[nodiscard]] int open(const LineSettings& settings);
    void close() noexcept;

    [[nodiscard]] bool isOpen() const noexcept { return fd_ >= 0; }
    [[nodiscard]] int fd() const noexcept { return fd_; }
    [[nodiscard]] const LineSettings& settings() const noexcept { return settings_; }

    // Sends [station][pdu][CRC] through libmodbus. 0, or the errno of the failure.
    [[nodiscard]] int send(std::uint8_t station, std::span<const std::uint8_t> pdu);

private:
    struct Free {
        void operator()(_modbus* ctx) const noexcept;
    };
    std::unique_ptr<_modbus, Free> ctx_;
    int fd_ = -1;
    LineSettings settings_;
};

} // namespace rtu
