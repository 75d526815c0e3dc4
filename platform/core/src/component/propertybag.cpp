/*
 * Saves and restores properties as key and value pairs. The writer and the reader offer the same
 * exchange calls, so one sequence of calls can serve both directions; values are found by key, so
 * their order does not matter.
 */
#include "platform/component/propertybag.h"

#include <algorithm>

namespace plat::com {

void PropertyBag::write(std::string_view key, Variant value) {
    const auto it =
        std::find_if(entries_.begin(), entries_.end(), [key](const auto& e) { return e.first == key; });
    if (it != entries_.end()) {
        it->second = std::move(value);
    } else {
        entries_.emplace_back(std::string(key), std::move(value));
    }
}

// The result points into the bag: a later write of the same key changes the value behind it.
const Variant* PropertyBag::read(std::string_view key) const noexcept {
    const auto it =
        std::find_if(entries_.begin(), entries_.end(), [key](const auto& e) { return e.first == key; });
    return it != entries_.end() ? &it->second : nullptr;
}

bool PropertyBagWriter::exchangeVersion(std::uint32_t& version, std::uint32_t /*def*/) {
    // The version is stored as a signed number with the same bits; the reader casts it back, so
    // values above INT32_MAX survive.
    bag_.write(kBagVersionKey, Variant(static_cast<std::int32_t>(version)));
    return true;
}

bool PropertyBagWriter::exchange(std::string_view key, Variant& value, const Variant& /*def*/) {
    bag_.write(key, value);
    return true;
}

bool PropertyBagReader::exchangeVersion(std::uint32_t& version, std::uint32_t def) {
    const Variant* saved = bag_.read(kBagVersionKey);
    if (saved == nullptr) {
        version = def;
        return true;
    }
    Variant v;
    if (failed(saved->changeType(Variant::Type::Int32, v))) {
        return false;
    }
    version = static_cast<std::uint32_t>(v.asInt32());
    return true;
}

// A missing key gives the default and counts as success. A saved value is converted to the
// default's type, and false means that this conversion failed.
bool PropertyBagReader::exchange(std::string_view key, Variant& value, const Variant& def) {
    const Variant* saved = bag_.read(key);
    if (saved == nullptr) {
        value = def;
        return true;
    }
    return succeeded(saved->changeType(def.type(), value));
}

} // namespace plat::com
