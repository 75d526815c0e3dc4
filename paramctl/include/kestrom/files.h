// Parameter files: writing and reading a parameter set as text, the file-kind check that callers apply
// before opening a file, the table file of a model kind, and a plain file copy.
//
// A parameter file (.FPC, .SYP, .SCP; .PLD is read but never written) is UTF-8 text with CR LF line ends:
//   line 1  INVERTER,<series>, <station or ->,<date and time>,<20 header words as %04X>,<table file>
//           The series is K4100 (model kind 0), K4300 (1), K4200 (2), K4500 (3), K4400 (4), K6100 (5),
//           K6200 (6), K6300 (21) or OTHER; the header words are wHeadWord[0..16], wSeries, wVoltClass,
//           wU98Word; the table file is the name (with extension) of the set's table file.
//   line 2  the column titles (language string 27000).
//   then    one line per code in table order:
//           "%3d, %s, %s, %s, %s, %d ,%d, %d, %d, %d, %d, %s, %d": index, value, default, upper limit,
//           lower limit, transfer mark, changed, selected, visible, stop-only, read-only, unit, special
//           flags. Values are the compact file value text of their display flags (decimal, no decimals
//           for a hexadecimal code).
//   then    optionally "[GRP_START]", one "first,second,name" line per group-list entry, "[GRP_END]".
//   last    the comment, its line ends written as CR LF.
//
// File kinds by the last four characters of the name, without regard to case.
#pragma once

#include "kestrom/api.h"
#include "kestrom/paramset.h"

inline constexpr int SRVPRD_FILE_FPC = 0;
inline constexpr int SRVPRD_FILE_SYP = 1;
inline constexpr int SRVPRD_FILE_PLD = 2;
inline constexpr int SRVPRD_FILE_SET = 3;
inline constexpr int SRVPRD_FILE_CON = 4;
inline constexpr int SRVPRD_FILE_CSV = 5;
inline constexpr int SRVPRD_FILE_SCP = 6;

inline constexpr int SRVPRD_STATION_SIZE = 20; // capacity of a station text, as szStation

// Writes the set to path, or to the set's szFileName when path is null or empty. The kind of the target
// decides the form: .FPC, .SYP and .SCP are written as a parameter file (above), .CSV as the printable
// list in file form (srvPrd_ParaCsvType_Wt); codes of access level 1 are listed in a .CSV only when
// level1 or level2 is non-zero, codes of level 2 only when level2 is. nProgressTotal becomes nFuncCount
// and nProgressDone starts at 0 and counts the code lines written; nCancel -31 stops the write. A code with
// an empty unit gets the unit "-" in the set. The target is replaced only when everything was written: a
// failure or a cancel leaves the old file whole.
// Returns 0; -1 for a null set; -7 when neither path nor szFileName names a target; -5 for a target of
// at most 4 bytes, of 260 bytes or more, or of another kind; -24 when the file cannot be created; -2
// when a line cannot be written; -31 when cancelled; a .CSV's failures as srvPrd_ParaCsvType_Wt.
// One set is written by one thread at a time; nCancel may be set from another thread.
KESTROM_API short srvPrd_Para_Wt(const char* path, SPrdPara_Data* set, int level1, int level2);

// Reads a parameter file into the set. The file is checked with srvPrd_File_Chk, which names the model
// kind and the table file; the table is loaded (srvPrd_ParaIni_XRd with the special values converted),
// then line 1 gives szStation, szDateTime, the header words and szTableName (each cut to its field) and
// the code lines give the values in table order: value (also the reference value), default, limits,
// transfer mark, changed and selected; only a selected code also takes its visibility, stop-only and
// read-only flags and its unit from the file (H43 then stays read-only whatever the file says). A line
// without a second field ends the code lines. A "[GRP_START]" section fills the set's group list (at
// most 1,519 entries and the end mark; an empty list when the file has none) or is skipped when the set
// has no list. The rest of the file is the comment, its line ends stored as CR LF, cut to 2,047 bytes on
// a character boundary. After a complete read of a model-kind-4 set, the speed codes' initial-value sets
// 1 to 5 are brought from the table's scaling into that of the speed unit, poles, n03 and L31 read, as a
// change of those codes would have done. nProgressTotal becomes the loaded table's nFuncCount and
// nProgressDone starts at 0 and counts the code lines; nCancel -31 stops the reading (a cancel already asked
// for when the call starts outlives the table load, which clears the rest of the set). With tableOnly 1 only
// the table at szLoadTablePath is loaded, with model kind modelKind. Returns 0; -1 for a null set or path;
// the failure of the file check; -3 when the table file or the parameter file cannot be read; the failure of
// the table load; -31 when cancelled (the lines read so far stay). One set is read by one thread at a time.
KESTROM_API short srvPrd_Para_Rd(const char* path, int modelKind, SPrdPara_Data* set, int tableOnly);

// The kind of a file and, for a parameter file, what its first line says.
//   kind       -1, then the kind by the name's ending: .FPC 0, .SYP 1, .PLD 2, .SET 3, .CON 4, .CSV 5,
//              .SCP 6 (any case).
//   modelKind  0, then for kinds 0, 1, 2 and 6 the model kind of the series in field 2.
//   station    optional, SRVPRD_STATION_SIZE bytes: field 3 (kinds 0, 1, 2, 6).
//   tablePath  optional, SRVPRD_PATH_SIZE bytes: the program folder and the table file named in field 25
//              (only its last name part counts: a parameter file cannot point outside the program
//              folder); K4500.fpb when that is empty and the model kind is 0.
// A .SET file is not opened. Every other file must begin with the field "INVERTER"; kinds 4 and 5 are
// then done. For another series name the model kind is 0, which is a failure (-5) only when no
// tablePath is asked for.
// Returns 0; -1 for a null path, kind or modelKind; -5 for a name shorter than 5 bytes or of 260 bytes
// or more, another ending,
// an empty file, a first field other than INVERTER, an unknown series without tablePath, or a table path
// that does not fit; -3 when the file cannot be read. Callable from several threads at once.
KESTROM_API short srvPrd_File_Chk(const char* path, int* kind, int* modelKind, char* station,
                                  char* tablePath);

// The table file of a model kind: out (SRVPRD_PATH_SIZE bytes) := the program folder and K4100.fpb (0),
// K4300.fpb (1), K4200.fpb (2), K4500.fpb (3), K4400.fpb (4), K6100.fpb (5) or K6300.fpb (6). The file
// is not opened. The first and third arguments are not used.
// Returns 0; -5 for any other model kind; -1 for a null out or a path that does not fit.
// Callable from several threads at once.
KESTROM_API short srvPrd_File_Search(int reserved1, int modelKind, int reserved2, char* out);

// Copies the text file src onto dst, line by line, every line ending written as CR LF. dst is replaced
// only when the whole copy was written.
// Returns 0; -1 for a null argument; -8 when src and dst are the same file, however the two names are
// spelled (nothing is written); -3 when src cannot be read or dst cannot be created; -2 when dst cannot
// be written. Callable from several threads at once.
KESTROM_API short srvPrd_File_Copy(const char* src, const char* dst);
