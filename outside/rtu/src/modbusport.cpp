/*
 * Opens a serial device through libmodbus, locks it and sends frames on it. Opening works on a
 * local context that moves into the members only after the last step that can fail, so an early
 * return leaves the port closed. The descriptor belongs to that context and is closed with it.
 */
#include "rtu/modbusport.h"

#include <cerrno>
#include <modbus.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <vector>

namespace rtu {

namespace {

// Linux numbers the slave sides of pseudo-terminals with these major numbers.
constexpr unsigned kFirstPtySlaveMajor = 136;
constexpr unsigned kLastPtySlaveMajor = 143;

// Keeps a failure from being returned as 0, which callers take for success.
int errnoOr(int fallback) noexcept {
    return errno != 0 ? errno : fallback;
}

} // namespace

bool isPseudoTerminal(const std::filesystem::path& device) {
    struct stat info {};
    if (::stat(device.c_str(), &info) != 0 || !S_ISCHR(info.st_mode)) {
        return false;
    }
    const unsigned majorNumber = major(info.st_rdev);
    return majorNumber >= kFirstPtySlaveMajor && majorNumber <= kLastPtySlaveMajor;
}

LineSettings effectiveSettings(LineSettings settings) {
    if (isPseudoTerminal(settings.device)) {
        settings.parity = 'N';
        settings.stopBits = 2;
    }
    return settings;
}

void ModbusPort::Free::operator()(_modbus* ctx) const noexcept {
    // modbus_free releases only the memory, so the descriptor has to be closed first.
    modbus_close(ctx);
    modbus_free(ctx);
}

ModbusPort::ModbusPort() = default;

ModbusPort::~ModbusPort() {
    close();
}

int ModbusPort::open(const LineSettings& requested) {
    // Comes first because the port's own lock would otherwise refuse a second open of the same
    // device.
    close();
    const LineSettings settings = effectiveSettings(requested);
    errno = 0;
    std::unique_ptr<_modbus, Free> ctx(
        modbus_new_rtu(settings.device.c_str(), settings.baud, settings.parity, 8, settings.stopBits));
    if (!ctx) {
        return errnoOr(EINVAL);
    }
    // Recovery stays with the owner: libmodbus's own modes sleep, flush or retry without end.
    modbus_set_error_recovery(ctx.get(), MODBUS_ERROR_RECOVERY_NONE);
    errno = 0;
    if (modbus_connect(ctx.get()) != 0) {
        return errnoOr(EIO);
    }
    const int fd = modbus_get_socket(ctx.get());
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        return errno == EWOULDBLOCK ? EWOULDBLOCK : errnoOr(EIO);
    }
    // Keeps other programs from opening the device too (the superuser is not kept out).
    (void)::ioctl(fd, TIOCEXCL);
    ::tcflush(fd, TCIFLUSH);
    ctx_ = std::move(ctx);
    fd_ = fd;
    // Stores the effective settings: a pseudo-terminal requested as 8E1 reads back as 8N2.
    settings_ = settings;
    return 0;
}

void ModbusPort::close() noexcept {
    ctx_.reset();
    fd_ = -1;
}

int ModbusPort::send(std::uint8_t station, std::span<const std::uint8_t> pdu) {
    if (!ctx_) {
        return EBADF;
    }
    std::vector<std::uint8_t> raw;
    raw.reserve(pdu.size() + 1);
    raw.push_back(station);
    raw.insert(raw.end(), pdu.begin(), pdu.end());
    errno = 0;
    const int sent = modbus_send_raw_request(ctx_.get(), raw.data(), static_cast<int>(raw.size()));
    // libmodbus appends the two CRC bytes: a PDU of 5 bytes makes 6 with the station, and 8 must
    // be sent.
    if (sent != static_cast<int>(raw.size()) + 2) {
        return errnoOr(EIO);
    }
    return 0;
}

} // namespace rtu
