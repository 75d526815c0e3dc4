// The trace functions of a drive (44..48 of the wire), one exchange each on a link of the link library.
#pragma once

#include "sorvin/result.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace sorvin {

// What an exchange came to: SORVIN_OK, or the library's code: SORVIN_ERR_LINK (a bad or cut answer, a
// lost device), SORVIN_ERR_NO_ANSWER (none within the link's time-out), SORVIN_ERR_READ (a refused status
// or read), SORVIN_ERR_REFUSED (a refused set-up, start or stop), SORVIN_ERR_NOT_SUPPORTED (no trace).
struct CallResult {
    short error = SORVIN_OK;
    [[nodiscard]] bool ok() const noexcept { return error == SORVIN_OK; }
};

struct DriveSetup {
    int mode = 1; // 1 real-time, 2 triggered
    int analogCount = 0;
    int digitalCount = 0;
    int recordLength = 0;
    std::array<std::uint8_t, 30> block{};
};

struct DriveStatus {
    std::uint16_t status = 0;
    std::uint16_t point = 0;
    std::uint8_t channel = 0;
    std::uint16_t count = 0;
};

// Drive status bits (the drive's own).
inline constexpr std::uint16_t kDriveFound = 0x0001;
inline constexpr std::uint16_t kDriveComplete = 0x0002;
inline constexpr std::uint16_t kDriveArmed = 0x0004;
inline constexpr std::uint16_t kDriveFailed = 0x0008;

struct RingSamples {
    std::uint32_t first = 0;
    std::uint16_t lost = 0;
    std::vector<std::uint16_t> words; // sample after sample, words per sample as set up
};

[[nodiscard]] CallResult setUpDrive(int handle, const DriveSetup& setup, std::uint8_t* signMask);
[[nodiscard]] CallResult controlDrive(int handle, bool start, std::uint16_t* status);
[[nodiscard]] CallResult driveStatus(int handle, DriveStatus& status);
// With from, the drive first drops the samples older than that sample number.
[[nodiscard]] CallResult readRing(int handle, int maxSamples, int wordsPerSample, RingSamples& out,
                                  std::optional<std::uint32_t> from = std::nullopt);
[[nodiscard]] CallResult readRecording(int handle, int first, int count, int wordsPerSample,
                                       std::vector<std::uint16_t>& out);

} // namespace sorvin
