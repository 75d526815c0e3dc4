// Kestrom's export rules: every function is exported with C linkage under its own name, so that any
// caller can bind it by name; results are 16-bit signed codes, 0 for success.
#pragma once

#define KESTROM_API extern "C" __attribute__((visibility("default")))
#define KESTROM_CLASS __attribute__((visibility("default")))

// Capacity of a path buffer, the terminating NUL included.
inline constexpr int SRVPRD_PATH_SIZE = 260;
