/*
 * Saves and restores properties as a bare byte sequence of 32-bit words and string bytes. No keys
 * or types are stored, so the reader must make the same calls in the same order, with defaults of
 * the same types as the writer had.
 */
#include "platform/component/propertystream.h"

#include <bit>

namespace plat::com {

bool PropertyStreamWriter::exchangeVersion(std::uint32_t& version, std::uint32_t /*def*/) {
    putWord(version);
    return true;
}

// The value is converted to the default's type first, because the reader picks the layout by that
// type alone.
bool PropertyStreamWriter::exchange(std::string_view /*key*/, Variant& value, const Variant& def) {
    Variant v;
    if (failed(value.changeType(def.type(), v))) {
        return false;
    }
    switch (v.type()) {
    case Variant::Type::Int32:
        putWord(static_cast<std::uint32_t>(v.asInt32()));
        return true;
    case Variant::Type::Float:
        putWord(std::bit_cast<std::uint32_t>(v.asFloat()));
        return true;
    case Variant::Type::Color:
        putWord(v.asColor().value);
        return true;
    case Variant::Type::String:
        // The length goes first, as strings have no terminator: "ab" becomes 02 00 00 00 61 62.
        putWord(static_cast<std::uint32_t>(v.asString().size()));
        bytes_ += v.asString();
        return true;
    default:
        return false;
    }
}

// Lowest byte first on every host: 0x01020304 is stored as 04 03 02 01.
void PropertyStreamWriter::putWord(std::uint32_t w) {
    for (int i = 0; i < 4; ++i) {
        bytes_ += static_cast<char>((w >> (8 * i)) & 0xFFu);
    }
}

// Unlike the bag's reader, a stream too short for the version fails instead of giving the default.
bool PropertyStreamReader::exchangeVersion(std::uint32_t& version, std::uint32_t /*def*/) {
    return takeWord(version);
}

bool PropertyStreamReader::exchange(std::string_view /*key*/, Variant& value, const Variant& def) {
    std::uint32_t w = 0;
    if (!takeWord(w)) {
        return false;
    }
    switch (def.type()) {
    case Variant::Type::Int32:
        value = Variant(static_cast<std::int32_t>(w));
        return true;
    case Variant::Type::Float:
        value = Variant(std::bit_cast<float>(w));
        return true;
    case Variant::Type::Color:
        value = Variant(OleColor{w});
        return true;
    case Variant::Type::String:
        // The length comes from the stream, so it is checked against the bytes left before the
        // text is cut out.
        if (w > rest_.size()) {
            return false;
        }
        value = Variant(std::string(rest_.substr(0, w)));
        rest_.remove_prefix(w);
        return true;
    default:
        return false;
    }
}

// With fewer than four bytes left, neither w nor the read position changes.
bool PropertyStreamReader::takeWord(std::uint32_t& w) noexcept {
    if (rest_.size() < 4) {
        return false;
    }
    w = 0;
    for (int i = 0; i < 4; ++i) {
        // Going through unsigned char avoids sign extension: where char is signed, a byte FF would
        // otherwise set all the higher bits too.
        w |= static_cast<std::uint32_t>(static_cast<unsigned char>(rest_[static_cast<std::size_t>(i)]))
             << (8 * i);
    }
    rest_.remove_prefix(4);
    return true;
}

} // namespace plat::com
