// Temporary: declarations of functions that other branches add; removed when they are merged.
#pragma once

#include "kestrom/api.h"
#include "kestrom/convert.h"
#include "kestrom/result.h"

inline constexpr short SRVPRD_ERR_FILE = -3;
inline constexpr short SRVPRD_ERR_NO_SUBTITLE = -6;
inline constexpr short SRVPRD_ERR_READ_ONLY = -41;

KESTROM_API short srvPrd_FullPath_Get(int fileId, char* out);
