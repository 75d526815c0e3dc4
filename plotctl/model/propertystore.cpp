/*
 * Carries values between the store's typed fields and the Variant used by the dispatch.
 * variantType() derives the variant type from a property's storage; value() and defaultValue()
 * switch on it, and assign() converts to it before it picks a setter. resetToDefaults() passes
 * each default of the property table through assign(), so defaults take the same path as values
 * from outside.
 */
#include "propertystore.h"

namespace wavomat {

using plat::com::Variant;

Variant::Type PropertyStore::variantType(Prop p) noexcept {
    switch (detail::storageOf(infoOf(p).type)) {
    case detail::Storage::Float:
        return Variant::Type::Float;
    case detail::Storage::Color:
        return Variant::Type::Color;
    case detail::Storage::Text:
        return Variant::Type::String;
    // Long also holds the BOOL properties, so they travel as Int32 too.
    case detail::Storage::Long:
        break;
    }
    return Variant::Type::Int32;
}

Variant PropertyStore::defaultValue(Prop p) {
    const auto& def = infoOf(p).def;
    switch (variantType(p)) {
    case Variant::Type::Float:
        return Variant(static_cast<float>(def.number));
    case Variant::Type::Color:
        return Variant(plat::com::OleColor{static_cast<std::uint32_t>(def.number)});
    case Variant::Type::String:
        return Variant(def.text);
    default:
        return Variant(static_cast<std::int32_t>(def.number));
    }
}

void PropertyStore::resetToDefaults() {
    for (std::size_t i = 0; i < kPropertyCount; ++i) {
        const auto p = static_cast<Prop>(i);
        // The call stands outside the assert so that the defaults are still stored when NDEBUG
        // removes it; the cast then keeps r from counting as unused.
        const auto r = assign(p, defaultValue(p));
        assert(r == plat::com::S_OK);
        static_cast<void>(r);
    }
}

Variant PropertyStore::value(Prop p) const {
    switch (variantType(p)) {
    case Variant::Type::Float:
        return Variant(floatValue(p));
    case Variant::Type::Color:
        return Variant(plat::com::OleColor{colorValue(p)});
    case Variant::Type::String:
        return Variant(textValue(p));
    default:
        return Variant(longValue(p));
    }
}

plat::com::HResult PropertyStore::assign(Prop p, const Variant& v) {
    Variant converted;
    // The conversion goes into a local, so a failure returns before any setter runs.
    if (const auto r = v.changeType(variantType(p), converted); plat::com::failed(r)) {
        return r;
    }
    switch (converted.type()) {
    case Variant::Type::Float:
        setFloat(p, converted.asFloat());
        break;
    case Variant::Type::Color:
        setColor(p, converted.asColor().value);
        break;
    case Variant::Type::String:
        setText(p, converted.asString());
        break;
    default:
        setLong(p, converted.asInt32());
        break;
    }
    return plat::com::S_OK;
}

} // namespace wavomat
