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

// The index of a code by its name.
//   set   the set
//   name  the name; it must equal the code's name exactly (case counts: "f07" does not find "F07")
// Results: the index of the first code in use with that name; SRVPRD_ERR_GENERAL (-1) when there is
// none or an argument is null.
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_Func_Get(const SPrdPara_Data* set, const char* name);

// The write permission of a code.
//   set, index  the set and the code
// Results:
//   SRVPRD_OK (0)              the code may be written (always for model kinds other than 0..6)
//   SRVPRD_ERR_READ_ONLY (-41) the set's model kind is 0..6 and the code is read-only
//   SRVPRD_ERR_GENERAL (-1)    a null set or a bad index
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_Fnc_Chk(const SPrdPara_Data* set, int index);

// The category number of a code's category (table above).
//   set, index  the set and the code
//   category    receives the number; not written on a failure
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)  a null argument or a bad index
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_Para_No_Skubun_Rd(const SPrdPara_Data* set, int index, int* category);

// The index of the first code of a category.
//   set       the set
//   category  0..13 (table above)
//   fromEnd   1 with categories 8..11: the search runs from the last code backwards; every other search
//             runs forwards
//   index     receives the index, or 0 when no code has the category
// Results:
//   SRVPRD_OK (0)            a code was found
//   SRVPRD_ERR_GENERAL (-1)  no code has the category (*index 0); or a category outside 0..13 or a null
//                            argument (*index not written)
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_Para_Skubun_No_Rd(const SPrdPara_Data* set, int category, int fromEnd, int* index);

// Marks the codes to transfer (bSelected).
//   set  the set
// Steps:
//   1. The first nFixedSel codes are always selected.
//   2. The others are taken as runs of one group letter, each run deciding by the next entry of
//      nGroupOption (starting at entry 1 when there is a fixed selection, else at entry 0).
//   3. Runs beyond nGroupCount entries (at most 30) keep their marks.
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)  a null set
// Threads: one set is changed by one thread at a time.
KESTROM_API short srvPrd_Para_setMaruMflg(SPrdPara_Data* set);

// Copies a whole set, the pointers pGroupList and pWorkArea included: the copy refers to the group list
// and work area of src but does not own them; only the owner of src frees them.
//   src  the set to copy
//   dst  the copy; copying a set onto itself does nothing
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)  a null argument
// Threads: dst is changed by one thread at a time.
KESTROM_API short srvPrd_Parameter_Copy(const SPrdPara_Data* src, SPrdPara_Data* dst);

// The set's comment.
//   set  the set
//   out  SRVPRD_COMMENT_SIZE (2,048) bytes: receives the comment
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)  a null argument
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_Para_FileCmt_Rd(const SPrdPara_Data* set, char* out);

// Stores a text as the set's comment.
//   set   the set
//   text  at most 2,047 bytes
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)  a null argument or a longer text; the comment stays as it was
// Threads: one set is changed by one thread at a time.
KESTROM_API short srvPrd_Para_FileCmt_Wt(SPrdPara_Data* set, const char* text);

// Stores a name as the set's file name.
//   set   the set
//   name  at most 259 bytes
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)  a null set, a null or empty name, or a longer name; the file name stays as it
//                            was
// Threads: one set is changed by one thread at a time.
KESTROM_API short srvPrd_Para_FileName_Chg(SPrdPara_Data* set, const char* name);

// The name of a group for the set's kind and model kind: language string 9000 + 100 * nSetKind +
// 10 * nModelKind + group.
//   set, group  the set and the group
//   out         SRVPRD_GROUP_NAME_SIZE (100) bytes: receives the name; empty when the string is missing
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)  a null argument
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_StdSyp_GrpNmae_Rd(const SPrdPara_Data* set, int group, char* out);

// The sub-title of a code: there are none.
//   set, index  the set and the code
//   out         at least 1 byte: emptied
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)      a bad index or a null argument
//   SRVPRD_ERR_NO_SUBTITLE (-6)  the code is not in use (display flags 0)
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_Para_SubTile_Rd(const SPrdPara_Data* set, int index, char* out);

// Checks the arguments of a value text of a list code; nothing is read or written.
//   set, index  the set and the code
//   item        1..8
//   text        not empty
// Results:
//   SRVPRD_OK (0)            the index is valid, item is 1..8 and text is not empty
//   SRVPRD_ERR_GENERAL (-1)  otherwise
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_Para_ValueString_Rd(const SPrdPara_Data* set, int index, int item, const char* text);
