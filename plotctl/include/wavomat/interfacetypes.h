// The words of the interface description (wavomatinterface.def): value types and kinds of entry.
#pragma once

#include <cstdint>
#include <string>

namespace wavomat {

// Long and Bool are 32-bit signed integers (Bool: 0 false, anything else true); Float a 32-bit float;
// Color an OLE colour; Bstr a UTF-8 text; LongRef a long passed by reference; Void no result.
enum class ValueType : std::uint8_t { Long, Bool, Float, Color, Bstr, LongRef, Void };

// Member: stored and persisted by the control, with a change notification. Stock: the framework's stock
// property. Function: get and set functions, not persisted.
enum class EntryKind : std::uint8_t { Member, Stock, Function };

// The C++ type a value of the interface is held in, for the control and its hosts alike.
template <ValueType T>
struct CppType;
template <>
struct CppType<ValueType::Long> {
    using type = std::int32_t;
};
template <>
struct CppType<ValueType::Bool> {
    using type = std::int32_t;
};
template <>
struct CppType<ValueType::Float> {
    using type = float;
};
template <>
struct CppType<ValueType::Color> {
    using type = std::uint32_t;
};
template <>
struct CppType<ValueType::Bstr> {
    using type = std::string;
};
template <>
struct CppType<ValueType::LongRef> {
    using type = std::int32_t*;
};
template <>
struct CppType<ValueType::Void> {
    using type = void;
};
template <ValueType T>
using CppOf = typename CppType<T>::type;

} // namespace wavomat
