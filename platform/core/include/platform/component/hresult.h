// Result codes of the component layer: 32-bit values, negative on failure. The values are the ones
// component libraries and their hosts agree on, so that a result can be passed through unchanged.
#pragma once

#include <cstdint>

namespace plat::com {

using HResult = std::int32_t;

namespace detail {
constexpr HResult code(std::uint32_t bits) noexcept {
    return static_cast<HResult>(bits);
}
} // namespace detail

inline constexpr HResult S_OK = 0;
inline constexpr HResult S_FALSE = 1;

inline constexpr HResult E_NOTIMPL = detail::code(0x80004001u);
inline constexpr HResult E_NOINTERFACE = detail::code(0x80004002u);
inline constexpr HResult E_POINTER = detail::code(0x80004003u);
inline constexpr HResult E_FAIL = detail::code(0x80004005u);
inline constexpr HResult E_OUTOFMEMORY = detail::code(0x8007000Eu);
inline constexpr HResult E_INVALIDARG = detail::code(0x80070057u);

// Finding and loading a class.
inline constexpr HResult CLASS_E_CLASSNOTAVAILABLE = detail::code(0x80040111u);
inline constexpr HResult REGDB_E_CLASSNOTREG = detail::code(0x80040154u);
inline constexpr HResult CO_E_CLASSSTRING = detail::code(0x800401F3u);
inline constexpr HResult CO_E_DLLNOTFOUND = detail::code(0x800401F8u);
inline constexpr HResult CO_E_ERRORINDLL = detail::code(0x800401F9u);

// Self-registration of a library.
inline constexpr HResult SELFREG_E_TYPELIB = detail::code(0x80040200u);
inline constexpr HResult SELFREG_E_CLASS = detail::code(0x80040201u);

// Dispatch calls.
inline constexpr HResult DISP_E_MEMBERNOTFOUND = detail::code(0x80020003u);
inline constexpr HResult DISP_E_TYPEMISMATCH = detail::code(0x80020005u);
inline constexpr HResult DISP_E_OVERFLOW = detail::code(0x8002000Au);
inline constexpr HResult DISP_E_BADPARAMCOUNT = detail::code(0x8002000Eu);

[[nodiscard]] constexpr bool succeeded(HResult r) noexcept {
    return r >= 0;
}
[[nodiscard]] constexpr bool failed(HResult r) noexcept {
    return r < 0;
}

} // namespace plat::com
