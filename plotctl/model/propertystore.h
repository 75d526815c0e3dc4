// The control's property store: one typed field per property of the interface, laid out from the
// property table. Writes here are the control's own: they convert nothing and notify no one.
#pragma once

#include "platform/component/hresult.h"
#include "platform/component/variant.h"
#include "propertytable.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <string>

namespace wavomat {

namespace detail {

enum class Storage : std::uint8_t { Long, Float, Color, Text };

constexpr Storage storageOf(ValueType t) noexcept {
    switch (t) {
    case ValueType::Float:
        return Storage::Float;
    case ValueType::Color:
        return Storage::Color;
    case ValueType::Bstr:
        return Storage::Text;
    default:
        return Storage::Long;
    }
}

// Index of each property within the array of its storage.
inline constexpr auto kSlots = [] {
    std::array<std::uint16_t, kPropertyCount> places{};
    std::array<std::uint16_t, 4> used{};
    for (std::size_t i = 0; i < kPropertyCount; ++i) {
        places[i] = used[static_cast<std::size_t>(storageOf(kProperties[i].type))]++;
    }
    return places;
}();

constexpr std::size_t countOf(Storage s) noexcept {
    std::size_t n = 0;
    for (const auto& p : kProperties) {
        n += storageOf(p.type) == s ? 1 : 0;
    }
    return n;
}

} // namespace detail

// The C++ type that holds property P: std::int32_t (long, BOOL), float, std::uint32_t (colour), std::string.
template <Prop P>
using StoredType = CppOf<infoOf(P).type>;

class PropertyStore {
public:
    PropertyStore() { resetToDefaults(); }

    void resetToDefaults();

    template <Prop P>
    [[nodiscard]] const StoredType<P>& get() const noexcept {
        return arrayOf<detail::storageOf(infoOf(P).type)>(*this)[detail::kSlots[indexOf(P)]];
    }
    template <Prop P>
    void set(StoredType<P> value) {
        arrayOf<detail::storageOf(infoOf(P).type)>(*this)[detail::kSlots[indexOf(P)]] = std::move(value);
    }

    // The same for a property chosen at run time (a member of a family); p must have that storage.
    [[nodiscard]] std::int32_t longValue(Prop p) const noexcept {
        return longs_[slot(p, detail::Storage::Long)];
    }
    [[nodiscard]] float floatValue(Prop p) const noexcept { return floats_[slot(p, detail::Storage::Float)]; }
    [[nodiscard]] std::uint32_t colorValue(Prop p) const noexcept {
        return colors_[slot(p, detail::Storage::Color)];
    }
    [[nodiscard]] const std::string& textValue(Prop p) const noexcept {
        return texts_[slot(p, detail::Storage::Text)];
    }
    void setLong(Prop p, std::int32_t v) noexcept { longs_[slot(p, detail::Storage::Long)] = v; }
    void setFloat(Prop p, float v) noexcept { floats_[slot(p, detail::Storage::Float)] = v; }
    void setColor(Prop p, std::uint32_t v) noexcept { colors_[slot(p, detail::Storage::Color)] = v; }
    void setText(Prop p, std::string v) noexcept { texts_[slot(p, detail::Storage::Text)] = std::move(v); }

    // The value as the dispatch carries it.
    [[nodiscard]] plat::com::Variant value(Prop p) const;
    // Converts v to the property's type and stores it; the conversion's failure code leaves it unchanged.
    [[nodiscard]] plat::com::HResult assign(Prop p, const plat::com::Variant& v);

    [[nodiscard]] static plat::com::Variant::Type variantType(Prop p) noexcept;
    [[nodiscard]] static plat::com::Variant defaultValue(Prop p);

    friend bool operator==(const PropertyStore&, const PropertyStore&) = default;

private:
    static std::size_t slot(Prop p, [[maybe_unused]] detail::Storage expected) noexcept {
        assert(detail::storageOf(infoOf(p).type) == expected);
        return detail::kSlots[indexOf(p)];
    }

    template <detail::Storage S, typename Self>
    static auto& arrayOf(Self& self) noexcept {
        if constexpr (S == detail::Storage::Long) {
            return self.longs_;
        } else if constexpr (S == detail::Storage::Float) {
            return self.floats_;
        } else if constexpr (S == detail::Storage::Color) {
            return self.colors_;
        } else {
            return self.texts_;
        }
    }

    std::array<std::int32_t, detail::countOf(detail::Storage::Long)> longs_{};
    std::array<float, detail::countOf(detail::Storage::Float)> floats_{};
    std::array<std::uint32_t, detail::countOf(detail::Storage::Color)> colors_{};
    std::array<std::string, detail::countOf(detail::Storage::Text)> texts_{};
};

} // namespace wavomat
