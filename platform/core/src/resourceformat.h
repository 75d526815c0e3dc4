// The byte layout of a language library file, shared by its reader and its builder.
//
// All numbers are little-endian. The file is:
//   header (32 bytes)
//     0  char[4]  magic "DRES"
//     4  uint16   version (1)
//     6  uint16   header size (32)
//     8  uint32   number of entries
//    12  uint32   offset of the index
//    16  uint32   offset of the data area
//    20  uint32   size of the data area in bytes
//    24  uint32[2] reserved, 0
//   index: one 16-byte entry per resource, sorted by (kind, id), no two alike
//     0  uint16   kind (ResourceLibrary::Kind)
//     2  uint16   reserved, 0
//     4  uint32   id
//     8  uint32   offset of the bytes inside the data area
//    12  uint32   length in bytes (the NUL after them not counted)
//   data area: each resource's bytes followed by one NUL
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace plat::resfmt {

inline constexpr char kMagic[4] = {'D', 'R', 'E', 'S'};
inline constexpr std::uint16_t kVersion = 1;
inline constexpr std::size_t kHeaderSize = 32;
inline constexpr std::size_t kEntrySize = 16;

// Header field offsets.
inline constexpr std::size_t kHdrVersion = 4;
inline constexpr std::size_t kHdrHeaderSize = 6;
inline constexpr std::size_t kHdrCount = 8;
inline constexpr std::size_t kHdrIndexOffset = 12;
inline constexpr std::size_t kHdrDataOffset = 16;
inline constexpr std::size_t kHdrDataSize = 20;

// Index entry field offsets.
inline constexpr std::size_t kEntKind = 0;
inline constexpr std::size_t kEntId = 4;
inline constexpr std::size_t kEntOffset = 8;
inline constexpr std::size_t kEntLength = 12;

[[nodiscard]] inline std::uint16_t load16(const unsigned char* p) noexcept {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

[[nodiscard]] inline std::uint32_t load32(const unsigned char* p) noexcept {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

inline void store16(std::string& out, std::size_t at, std::uint16_t v) {
    out[at] = static_cast<char>(v & 0xFF);
    out[at + 1] = static_cast<char>(v >> 8);
}

inline void store32(std::string& out, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) {
        out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
}

// The sort key of an index entry.
[[nodiscard]] inline std::uint64_t entryKey(std::uint16_t kind, std::uint32_t id) noexcept {
    return (static_cast<std::uint64_t>(kind) << 32) | id;
}

} // namespace plat::resfmt
