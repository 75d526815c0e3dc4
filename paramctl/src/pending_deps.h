// Temporary: declarations of functions that other branches add; removed when they are merged.
#pragma once

#include "kestrom/api.h"

inline constexpr short SRVPRD_ERR_GENERAL = -1;
inline constexpr short SRVPRD_ERR_FILE_OPEN = -3;
inline constexpr short SRVPRD_ERR_NO_SUBTITLE = -6;
inline constexpr short SRVPRD_ERR_READ_ONLY = -41;

KESTROM_API short srvPrd_wZokusei_XRd(short attribute, unsigned short word, double* valueOut, double valueIn,
                                      short* wordOut, unsigned short* dispFlags, double* step, char* text,
                                      double n03, int u97, double u98, int specialFlags);
KESTROM_API short srvPrd_wZokusei_Rd(short attribute, double max, unsigned short word, double* valueOut,
                                     double valueIn, unsigned short* wordOut, unsigned short* dispFlags,
                                     double* step, int reserved);
KESTROM_API short srvPrd_FullPath_Get(int fileId, char* out);
