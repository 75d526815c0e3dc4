// The words of the interface description (wavomatinterface.def): value types and kinds of entry.
#pragma once

#include <cstdint>

namespace wavomat {

// Long and Bool are 32-bit signed integers (Bool: 0 false, anything else true); Float a 32-bit float;
// Color an OLE colour; Bstr a UTF-8 text; LongRef a long passed by reference; Void no result.
enum class ValueType : std::uint8_t { Long, Bool, Float, Color, Bstr, LongRef, Void };

// Member: stored and persisted by the control, with a change notification. Stock: the framework's stock
// property. Function: get and set functions, not persisted.
enum class EntryKind : std::uint8_t { Member, Stock, Function };

} // namespace wavomat
