/*
 * Collects resources under their (kind, id) key and lays them out as one language library image,
 * returned as a string of bytes. add fills entries_, and build makes two passes over it: the first
 * adds up the sizes so that the buffer can be allocated once, the second writes index entries and
 * data side by side. build changes nothing, so more resources can be added and the image built
 * again.
 */
#include "platform/resourcelibrarybuilder.h"

#include "resourceformat.h"

#include <cstring>
#include <stdexcept>

namespace plat {

// The first resource under a key stays; a second add with the same key changes nothing and returns
// false.
bool ResourceLibraryBuilder::add(ResourceLibrary::Kind kind, std::uint32_t id, std::string_view bytes) {
    return entries_.try_emplace(resfmt::entryKey(static_cast<std::uint16_t>(kind), id), bytes).second;
}

std::string ResourceLibraryBuilder::build() const {
    using namespace resfmt;
    std::size_t dataSize = 0;
    for (const auto& [key, bytes] : entries_) {
        dataSize += bytes.size() + 1;
    }
    const std::size_t indexOffset = kHeaderSize;
    const std::size_t dataOffset = indexOffset + entries_.size() * kEntrySize;
    // Bounds the whole image, so the narrowing casts to 32 bits below lose nothing.
    if (dataOffset + dataSize > UINT32_MAX) {
        throw std::length_error("language library larger than 4 GiB");
    }
    // The zero fill supplies the reserved fields and the NUL after each resource, neither of which
    // is written later.
    std::string out(dataOffset + dataSize, '\0');
    std::memcpy(out.data(), kMagic, sizeof kMagic);
    store16(out, kHdrVersion, kVersion);
    store16(out, kHdrHeaderSize, kHeaderSize);
    store32(out, kHdrCount, static_cast<std::uint32_t>(entries_.size()));
    store32(out, kHdrIndexOffset, static_cast<std::uint32_t>(indexOffset));
    store32(out, kHdrDataOffset, static_cast<std::uint32_t>(dataOffset));
    store32(out, kHdrDataSize, static_cast<std::uint32_t>(dataSize));

    std::size_t entry = indexOffset;
    std::size_t offset = 0;
    // The entries must come in ascending key order, because the reader's binary search depends on
    // it. Two resources of 3 and 5 bytes get offsets 0 and 4; with the data area at 64, the second
    // starts at byte 68 and the image is 74 bytes long.
    for (const auto& [key, bytes] : entries_) {
        store16(out, entry + kEntKind, static_cast<std::uint16_t>(key >> 32));
        store32(out, entry + kEntId, static_cast<std::uint32_t>(key & 0xFFFFFFFFu));
        store32(out, entry + kEntOffset, static_cast<std::uint32_t>(offset));
        store32(out, entry + kEntLength, static_cast<std::uint32_t>(bytes.size()));
        std::memcpy(out.data() + dataOffset + offset, bytes.data(), bytes.size());
        entry += kEntrySize;
        offset += bytes.size() + 1; // the NUL is already there
    }
    return out;
}

} // namespace plat
