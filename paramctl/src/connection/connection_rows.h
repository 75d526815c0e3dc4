// The model kind of a row until its probe finds the drive's own.
#pragma once

namespace kestrom::connection {

inline constexpr short kUnprobedKind = 3;

} // namespace kestrom::connection
