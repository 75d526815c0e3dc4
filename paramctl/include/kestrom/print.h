// The printable parameter list: what Drovane prints for a parameter set and what a .CSV file holds.
#pragma once

#include "kestrom/api.h"
#include "kestrom/paramset.h"

#include <cstddef>
#include <cstdint>

inline constexpr int SRVPRD_PRINT_LINES = 1500;
inline constexpr int SRVPRD_PRINT_LINE_SIZE = 200;
inline constexpr int SRVPRD_PRINT_TITLE_SIZE = 80;
inline constexpr int SRVPRD_PRINT_HEADER_SIZE = 200;
inline constexpr int SRVPRD_PRINT_COMMENT_SIZE = 2128;
inline constexpr int SRVPRD_PRINT_SELECTIONS = 20;

// The printable list, one block without gaps, allocated by the caller. Texts are zero-terminated and
// cut on a character boundary to their fields.
struct SPrdPrint_Data {
    char szTitle[SRVPRD_PRINT_TITLE_SIZE];                   // file name with extension, or 27051
    char szHeader[SRVPRD_PRINT_HEADER_SIZE];                 // column header
    std::int32_t nFuncCount;                                 // codes of the set
    char szComment[SRVPRD_PRINT_COMMENT_SIZE];               // comment label (27031) and comment
    char szLine[SRVPRD_PRINT_LINES][SRVPRD_PRINT_LINE_SIZE]; // the lines; a group break is 3 empty ones
    std::int32_t nLineCount;                                 // lines in use
    std::int32_t nCodeLines;                                 // of them, code lines
    std::int32_t nGroupBreaks;                               // group breaks inserted
    std::int32_t nReserved;                                  // the caller's; Kestrom does not touch it
};
static_assert(offsetof(SPrdPrint_Data, nFuncCount) == 280 && offsetof(SPrdPrint_Data, szLine) == 2412 &&
                  offsetof(SPrdPrint_Data, nLineCount) == 302412 && sizeof(SPrdPrint_Data) == 302428,
              "the list is one block without gaps");

// One entry of a print selection.
struct SPrdPrintSel_Data {
    std::int32_t nKey;
    std::int32_t nEnabled;
};

// Fills the printable list from a set.
//   set             the set
//   list            receives the list
//   level1, level2  a code of access level 1 is listed only when level1 or level2 is non-zero, one of
//                   access level 2 only when level2 is
//   compare         2: a second value column with the code's kept comparison value (dCellValue); above 2:
//                   no group breaks; otherwise three empty lines before each new group letter but the
//                   first
//   brief           non-zero: only code number and values
//   width           not read
// The lines take, in table order, the codes that have bListed. A code line shows the code number
// ("00.07" for F07: the group number, a point, the number), in the full form also a '*' where the value
// text differs from the default text and the title cut to 59 bytes, then the value and the default (or
// the comparison value) as their value texts ("OFF" and "999" for special values, the rating text of a
// rating code). The list never holds more than 1,500 lines: group breaks are left out where they would
// push a code off the list. The title is the file name of szFileName (string 27051 when there is none),
// the comment string 27031 followed by szComment.
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)  a null argument
// Threads: different lists may be filled from several threads at once.
KESTROM_API short srvPrd_ParaPrint_Mak(const SPrdPara_Data* set, SPrdPrint_Data* list, int level1, int level2,
                                       int compare, int brief, int width);

// Splits the set's szFileName and makes its print title.
//   set                 the set
//   drive               null, or 3 bytes: "X:" when the second character is a colon
//   dir                 null, or SRVPRD_PATH_SIZE bytes: the folder, up to the last '/' or '\'
//   name                null, or SRVPRD_PATH_SIZE bytes: the file name with extension
//   ignored1, ignored2  not read
//   title               null, or SRVPRD_PATH_SIZE bytes: language string 27005 (nSetKind 0), 27006 (1) or
//                       27036 (other), followed by four blanks and the file name when there is one
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)  a null set
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_ParaTitle_Rd(const SPrdPara_Data* set, char* drive, char* dir, char* name,
                                      char* ignored1, void* ignored2, char* title);

// Writes the printable list of a set in file form: the column header (string 27017), then one line per
// listed code, string 27018 (code number, quoted title, value, default) filled by substitution.
//   path            the file, replaced only when everything was written
//   set             the set
//   level1, level2  as srvPrd_ParaPrint_Mak
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)    a null set, or a null, empty or 260-byte or longer path
//   SRVPRD_ERR_NO_MEMORY (-40) no memory for the list
//   SRVPRD_ERR_FILE (-3)       the file cannot be created
//   SRVPRD_ERR_WRITE (-2)      the file cannot be written
// Threads: callable from several threads at once for different paths.
KESTROM_API short srvPrd_ParaCsvType_Wt(const char* path, const SPrdPara_Data* set, int level1, int level2);

// Whether a print selection enables a key.
//   key  the key
//   sel  null, or SRVPRD_PRINT_SELECTIONS entries
// Results: 1 when an entry has the key and nEnabled 1; else 0, also for a null sel.
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_PrintChk_Func(int key, const SPrdPrintSel_Data* sel);
