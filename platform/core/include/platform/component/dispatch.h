// Late-bound access to a component by dispatch identifier (DISPID): property get and put, method invoke.
// A host calls an object only on the thread that created it, unless the object says otherwise.
#pragma once

#include "platform/component/guid.h"
#include "platform/component/hresult.h"
#include "platform/component/variant.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace plat::com {

using DispId = std::int32_t;

// Stock identifiers shared by every control.
inline constexpr DispId DISPID_BACKCOLOR = -501;
inline constexpr DispId DISPID_ABOUTBOX = -552;
inline constexpr DispId DISPID_DBLCLICK = -601;
inline constexpr DispId DISPID_MOUSEDOWN = -605;
inline constexpr DispId DISPID_MOUSEMOVE = -606;
inline constexpr DispId DISPID_MOUSEUP = -607;

class Dispatch {
public:
    static constexpr Guid iid = makeGuid("{A9D9E437-04BA-4357-A187-451DD34E1C09}");

    virtual ~Dispatch() = default;

    // The DISPID of a property or method name (compared without regard to ASCII case).
    [[nodiscard]] virtual std::optional<DispId> idOfName(std::string_view name) const = 0;

    // Reads property id into value. DISP_E_MEMBERNOTFOUND when id is no property.
    [[nodiscard]] virtual HResult getProperty(DispId id, Variant& value) = 0;

    // Writes property id; the value is converted to the property's type (Variant::changeType, whose failure
    // codes it returns). DISP_E_MEMBERNOTFOUND when id is no property.
    [[nodiscard]] virtual HResult putProperty(DispId id, const Variant& value) = 0;

    // Calls method id with args in the method's parameter order; each argument is converted to its
    // parameter's type, and an out-parameter takes a Variant holding a pointer to the caller's integer.
    // result receives the method's result (Empty for a method without one).
    // DISP_E_MEMBERNOTFOUND when id is no method, DISP_E_BADPARAMCOUNT when the count differs,
    // DISP_E_TYPEMISMATCH or DISP_E_OVERFLOW when an argument does not convert, E_POINTER for a null
    // out-parameter.
    [[nodiscard]] virtual HResult invoke(DispId id, std::span<const Variant> args, Variant& result) = 0;
};

} // namespace plat::com
