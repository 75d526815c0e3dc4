// The control's properties as compile-time data, built from the interface description: one enumerator and
// one PropertyInfo per property, in the description's order (members by DISPID, then Zoom, MinZoomWidth
// and BackColor), with lookups by DISPID and name and the persistence order of the members.
#pragma once

#include "platform/component/dispatch.h"
#include "wavomat/interfacetypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace wavomat {

// A default: a number (long, BOOL, float and colour defaults all fit a double exactly) or a text.
struct DefaultValue {
    constexpr DefaultValue(double n) noexcept : number(n) {}
    constexpr DefaultValue(std::string_view t) noexcept : text(t) {}
    double number = 0;
    std::string_view text;
};

struct PropertyInfo {
    plat::com::DispId dispId;
    std::string_view name;
    ValueType type;
    EntryKind kind;
    DefaultValue def;
    std::string_view key; // persistence key
    int position;         // 1-based place of a member in the persistence exchange; 0 for the others
};

enum class Prop : std::uint16_t {
#define WAVOMAT_PROPERTY(dispId, name, type, kind, def, key, position) name,
#include "wavomat/wavomatinterface.def"
};

// Counted apart so that the array's type is spelt out: deducing it from 367 initialisers passes the
// template depth that clang allows.
inline constexpr std::size_t kPropertyCount = 0
#define WAVOMAT_PROPERTY(dispId, name, type, kind, def, key, position) +1
#include "wavomat/wavomatinterface.def"
    ;

inline constexpr std::array<PropertyInfo, kPropertyCount> kProperties = {{
#define WAVOMAT_PROPERTY(dispId, name, type, kind, def, key, position)                                       \
    PropertyInfo{dispId, #name, ValueType::type, EntryKind::kind, DefaultValue(def), key, position},
#include "wavomat/wavomatinterface.def"
}};

[[nodiscard]] constexpr std::size_t indexOf(Prop p) noexcept {
    return static_cast<std::size_t>(p);
}
[[nodiscard]] constexpr const PropertyInfo& infoOf(Prop p) noexcept {
    return kProperties[indexOf(p)];
}

inline constexpr std::size_t kMemberCount = [] {
    std::size_t n = 0;
    for (const auto& p : kProperties) {
        n += p.kind == EntryKind::Member ? 1 : 0;
    }
    return n;
}();

// The members in the order of the persistence exchange.
inline constexpr std::array<Prop, kMemberCount> kPersistOrder = [] {
    std::array<Prop, kMemberCount> order{};
    std::array<bool, kMemberCount> taken{};
    for (std::size_t i = 0; i < kPropertyCount; ++i) {
        if (kProperties[i].kind != EntryKind::Member) {
            continue;
        }
        const auto slot = static_cast<std::size_t>(kProperties[i].position - 1);
        if (slot >= kMemberCount || taken[slot]) {
            throw std::logic_error("persistence positions must number the members 1 to n once each");
        }
        taken[slot] = true;
        order[slot] = static_cast<Prop>(i);
    }
    return order;
}();

// The property with DISPID id, or nullopt.
[[nodiscard]] constexpr std::optional<Prop> propertyByDispId(plat::com::DispId id) noexcept {
    for (std::size_t i = 0; i < kPropertyCount; ++i) {
        if (kProperties[i].dispId == id) {
            return static_cast<Prop>(i);
        }
    }
    return std::nullopt;
}

// The property named name (ASCII case ignored), or nullopt.
[[nodiscard]] std::optional<Prop> propertyByName(std::string_view name) noexcept;

} // namespace wavomat
