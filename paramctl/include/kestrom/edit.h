// Value editing and derived data of a parameter set: the initial-value set in use and the display data
// that the influence codes n03, u97 and u98 decide for the other codes.
//
// A set is changed by one thread at a time; different sets may be changed from several threads at once.
#pragma once

#include "kestrom/api.h"
#include "kestrom/paramset.h"

// Makes initial-value set initSet (0..5) the set in use: nInitSet := initSet and, for every record in
// use, dDefault := dInitValue[initSet]; unless keepValues, also dValue, dPrevValue and dRefValue :=
// dDefault and bChanged := 0. Returns 0; -1 for a null set or initSet outside 0..5 (nothing changes).
KESTROM_API short srvPrd_Para_ChangeInitSet(SPrdPara_Data* set, int initSet, int keepValues, int reserved);

// Refreshes what the code at index (1 .. nFuncCount) decides for the others: n03 stores its value in
// dN03 and gives the codes of attributes 22 and 37 their display flags and step again; u97 stores its
// value (truncated) in nInitSet; u98 stores its value in dU98 and gives the codes of attribute 19 their
// display flags and step again. Codes not in use (display flags 0) stay so. Any other code changes
// nothing. Returns 0; -1 for a null set or an index outside 1 .. nFuncCount.
KESTROM_API short srvPrd_Fnc_Dsp_XChg(SPrdPara_Data* set, int index);
