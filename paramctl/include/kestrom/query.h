// Queries and small changes on a loaded parameter set: codes by name, the read-only check, categories,
// the transfer selection, copying, the comment and file name, group names and sub-titles.
//
// A code is named by its 1-based index 1 .. nFuncCount. Every function checks its pointers and indexes
// first and changes nothing when they are bad. A set is changed by one thread at a time; functions that
// only read a set may run on several threads at once.
#pragma once

#include "kestrom/api.h"
#include "kestrom/paramset.h"

// Category numbers of srvPrd_Para_No_Skubun_Rd and srvPrd_Para_Skubun_No_Rd, by category text:
// 0 "KK", 1 "NN", 2 "DD", 3 "DD1", 4 "S0", 5 "S1", 6 "TT", 7 "ZZ", 8 "DDX", 9 "DDY", 10 "DDAI",
// 11 "DDAO", 12 "CC", 13 "EE"; any other text is category 100.
inline constexpr int SRVPRD_CATEGORY_OTHER = 100;

// Index of the first code in use whose name equals name exactly (case counts: "f07" does not find
// "F07"); -1 when there is none or an argument is null.
KESTROM_API short srvPrd_Func_Get(const SPrdPara_Data* set, const char* name);

// Write permission of a code: -41 when the set's model kind is 0..6 and the code is read-only; 0
// otherwise (always for other model kinds); -1 for a null set or a bad index.
KESTROM_API short srvPrd_Fnc_Chk(const SPrdPara_Data* set, int index);

// Category number of the code's category (table above) into *category. Returns 0; -1 for a null
// argument or a bad index (*category is not written).
KESTROM_API short srvPrd_Para_No_Skubun_Rd(const SPrdPara_Data* set, int index, int* category);

// Index of the first code with category number category (0..13) into *index. Categories 8..11 with
// fromEnd 1 are searched from the last code backwards; every other search runs forwards. Returns 0 when
// a code was found; -1 with *index 0 when none has the category; -1 (*index not written) for a category
// outside 0..13 or a null argument.
KESTROM_API short srvPrd_Para_Skubun_No_Rd(const SPrdPara_Data* set, int category, int fromEnd, int* index);

// Marks the codes to transfer (bSelected). The first nFixedSel codes are always selected; the others are
// taken as runs of one group letter, each run deciding by the next entry of nGroupOption (starting at
// entry 1 when there is a fixed selection, else at entry 0). Runs beyond nGroupCount entries (at most
// 30) keep their marks. Returns 0; -1 for a null set.
KESTROM_API short srvPrd_Para_setMaruMflg(SPrdPara_Data* set);

// Copies the whole set src into dst, the pointers pGroupList and pWorkArea included: the copy refers to
// the group list and work area of src but does not own them; only the owner of src frees them. Copying
// a set onto itself does nothing. Returns 0; -1 for a null argument.
KESTROM_API short srvPrd_Parameter_Copy(const SPrdPara_Data* src, SPrdPara_Data* dst);

// Copies the set's comment into out, which must hold SRVPRD_COMMENT_SIZE (2,048) bytes. Returns 0; -1
// for a null argument.
KESTROM_API short srvPrd_Para_FileCmt_Rd(const SPrdPara_Data* set, char* out);

// Stores text as the set's comment. Returns 0; -1 (comment unchanged) for a null argument or a text
// longer than 2,047 bytes.
KESTROM_API short srvPrd_Para_FileCmt_Wt(SPrdPara_Data* set, const char* text);

// Stores name as the set's file name. Returns 0; -1 (file name unchanged) for a null set, a null or
// empty name, or a name longer than 259 bytes.
KESTROM_API short srvPrd_Para_FileName_Chg(SPrdPara_Data* set, const char* name);

// Name of a group for the set's kind and model kind: language string 9000 + 100 * nSetKind +
// 10 * nModelKind + group, into out, which must hold SRVPRD_GROUP_NAME_SIZE (100) bytes; empty when the
// string is missing. Returns 0; -1 for a null argument.
KESTROM_API short srvPrd_StdSyp_GrpNmae_Rd(const SPrdPara_Data* set, int group, char* out);

// Sub-title of a code: there are none, out (at least 1 byte) is emptied. Returns 0; -1 for a bad index
// or a null argument; -6 when the code is not in use (display flags 0).
KESTROM_API short srvPrd_Para_SubTile_Rd(const SPrdPara_Data* set, int index, char* out);

// Checks the arguments of a value text of a list code; nothing is read or written. Returns 0 when the
// index is valid, item is 1..8 and text is not empty; else -1.
KESTROM_API short srvPrd_Para_ValueString_Rd(const SPrdPara_Data* set, int index, int item, const char* text);
