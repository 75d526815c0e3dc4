// The control's methods as compile-time data, built from the interface description.
#pragma once

#include "platform/component/dispatch.h"
#include "wavomat/interfacetypes.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace wavomat {

inline constexpr std::size_t kMaxParameters = 5;

// Only the first parameterCount entries of parameters have meaning; the rest are value-initialised
// filler.
struct MethodInfo {
    plat::com::DispId dispId;
    std::string_view name;
    ValueType result;
    std::array<ValueType, kMaxParameters> parameters;
    std::size_t parameterCount;
};

namespace detail {
constexpr MethodInfo method(plat::com::DispId id, std::string_view name, ValueType result,
                            std::initializer_list<ValueType> parameters) {
    // A throw cannot be part of a constant expression, so an oversized list in the interface
    // description stops the build of kMethods.
    if (parameters.size() > kMaxParameters) {
        throw std::logic_error("too many parameters");
    }
    MethodInfo m{id, name, result, {}, parameters.size()};
    std::size_t i = 0;
    for (const auto t : parameters) {
        m.parameters[i++] = t;
    }
    return m;
}
} // namespace detail

// Placed before a parenthesised list, this drops the parentheses. They are needed until then to
// carry the list's commas through WAVOMAT_METHOD as one argument.
#define WAVOMAT_UNPAREN(...) __VA_ARGS__

// The array length is deduced from the entries, so a method added to the description needs no
// count changed here.
inline constexpr std::array kMethods = [] {
    using enum ValueType;
    return std::array{
#define WAVOMAT_METHOD(dispId, name, result, parameters)                                                     \
    detail::method(dispId, #name, result, {WAVOMAT_UNPAREN parameters}),
#include "wavomat/wavomatinterface.def"
    };
}();

#undef WAVOMAT_UNPAREN

// The pointer refers into kMethods and stays valid for the whole program; an unknown id gives
// nullptr.
[[nodiscard]] constexpr const MethodInfo* methodByDispId(plat::com::DispId id) noexcept {
    for (const auto& m : kMethods) {
        if (m.dispId == id) {
            return &m;
        }
    }
    return nullptr;
}

// The method named name (ASCII case ignored), or nullptr.
[[nodiscard]] const MethodInfo* methodByName(std::string_view name) noexcept;

} // namespace wavomat
