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
// No text field breaks its line: a CR or LF in a station, date, unit, table or group name is written as a
// blank.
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

// Writes a set as a parameter file or as the printable list in file form.
//   path    the target; null or empty: the set's szFileName. Its ending decides the form: .FPC, .SYP and
//           .SCP a parameter file (above), .CSV the printable list (srvPrd_ParaCsvType_Wt)
//   set     the set to write; a code with an empty unit gets the unit "-" in the set
//   level1  non-zero: a .CSV lists the codes of access level 1
//   level2  non-zero: a .CSV lists the codes of access levels 1 and 2
// nProgressTotal becomes nFuncCount; nProgressDone starts at 0 and counts the code lines written; nCancel
// -31 stops the write. The target is replaced only when everything was written: a failure or a cancel
// leaves the old file whole.
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)    a null set
//   SRVPRD_ERR_NO_TARGET (-7)  neither path nor szFileName names a target
//   SRVPRD_ERR_KIND (-5)       a target of at most 4 bytes or of 260 bytes or more, or of another kind
//   SRVPRD_ERR_CREATE (-24)    the parameter file cannot be created
//   SRVPRD_ERR_WRITE (-2)      a line cannot be written
//   SRVPRD_ERR_CANCEL (-31)    cancelled
//   and for a .CSV the results of srvPrd_ParaCsvType_Wt: SRVPRD_ERR_NO_MEMORY (-40), SRVPRD_ERR_FILE (-3)
//   when the file cannot be created, SRVPRD_ERR_WRITE (-2)
// Threads: one set is written by one thread at a time; nCancel may be set from another thread.
KESTROM_API short srvPrd_Para_Wt(const char* path, SPrdPara_Data* set, int level1, int level2);

// Reads a parameter file into a set, or loads the set's table alone.
//   path       the parameter file; not read with tableOnly 1
//   modelKind  the model kind of the table with tableOnly 1; not read otherwise (the file's series
//              names it)
//   set        the set to fill
//   tableOnly  1: only the table at szLoadTablePath is loaded
// Steps:
//   1. The file is checked with srvPrd_File_Chk, which names the model kind and the table file.
//   2. The table is loaded (srvPrd_ParaIni_XRd with the special values converted). The load clears the
//      set; a cancel already asked for when the call starts outlives it.
//   3. Line 1 gives szStation, szDateTime, the header words and szTableName, each cut to its field.
//   4. The code lines give the values in table order: value (also the reference value), default,
//      limits, transfer mark, changed and selected; only a selected code also takes its visibility,
//      stop-only and read-only flags and its unit (H43 then stays read-only whatever the file says). A
//      line without a second field ends the code lines. A default or limit that is no number keeps the
//      table's. A value that is no number, or that lies outside the limits of its line (special values
//      of the code aside, as srvPrd_Para_Dat_Chg takes them), is not taken: the code keeps the table's
//      value, is not changed and gets the transfer mark SRVPRD_MARK_FILE_VALUE, which the file itself
//      never gives and the writer writes as 0. Each code line's index must be that of the
//      set's code at its place, or nothing of the file is taken (steps 3 to 6).
//   5. A "[GRP_START]" section fills the set's group list (at most 1,519 entries and the end mark; an
//      empty list when the file has none), or is skipped when the set has no list.
//   6. The rest of the file is the comment, its line ends stored as CR LF, cut to 2,047 bytes on a
//      character boundary.
//   7. After a complete read of a model-kind-4 set, the speed codes' initial-value sets 1 to 5 are
//      brought from the table's scaling into that of the speed unit, poles, n03 and L31 read, as a change
//      of those codes would have done.
// nProgressTotal becomes the loaded table's nFuncCount; nProgressDone starts at 0 and counts the code
// lines; nCancel -31 stops the reading.
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)  a null set, or a null path without tableOnly; FP_GROUP.INI's path does not
//                            fit (a set with a group list)
//   SRVPRD_ERR_KIND (-5)     a path of 260 bytes or more; a file that srvPrd_File_Chk refuses; a table
//                            path that does not fit
//   SRVPRD_ERR_FILE (-3)     the parameter file or the table file cannot be read; FP_GROUP.INI cannot
//                            be read (a set with a group list: the table stays loaded, no line is read);
//                            a code line names another code than the set has at its place (the table
//                            stays loaded, nothing of the file is taken)
//   SRVPRD_ERR_CANCEL (-31)  cancelled; the lines read so far stay
// Threads: one set is read by one thread at a time; nCancel may be set from another thread.
KESTROM_API short srvPrd_Para_Rd(const char* path, int modelKind, SPrdPara_Data* set, int tableOnly);

// The kind of a file and, for a parameter file, what its first line says.
//   path       the file
//   kind       receives -1, then the kind by the name's ending, without regard to case: .FPC 0, .SYP 1,
//              .PLD 2, .SET 3, .CON 4, .CSV 5, .SCP 6
//   modelKind  receives 0, then for kinds 0, 1, 2 and 6 the model kind of the series in field 2
//   station    null, or SRVPRD_STATION_SIZE bytes: field 3 (kinds 0, 1, 2, 6), cut to fit
//   tablePath  null, or SRVPRD_PATH_SIZE bytes: the program folder and the table file named in field 25
//              (only its last name part counts: a parameter file cannot point outside the program
//              folder); K4500.fpb when that is empty and the model kind is 0
// Steps:
//   1. A .SET file is not opened: kind 3, done.
//   2. Every other file must begin with the field "INVERTER"; kinds 4 and 5 are then done.
//   3. A series name of no model gives model kind 0, which is a failure only when no tablePath is
//      asked for.
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)  a null path, kind or modelKind
//   SRVPRD_ERR_KIND (-5)     a name shorter than 5 bytes or of 260 bytes or more, another ending, an
//                            empty file, a first field other than INVERTER, a series of no model without
//                            tablePath, or a table path that does not fit
//   SRVPRD_ERR_FILE (-3)     the file cannot be read
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_File_Chk(const char* path, int* kind, int* modelKind, char* station,
                                  char* tablePath);

// The path of a model kind's table file; the file is not opened.
//   reserved1, reserved2  not read
//   modelKind             0 K4100.fpb, 1 K4300.fpb, 2 K4200.fpb, 3 K4500.fpb, 4 K4400.fpb, 5 K6100.fpb,
//                         6 K6300.fpb
//   out                   SRVPRD_PATH_SIZE bytes: receives the program folder and the file name
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_KIND (-5)     any other model kind
//   SRVPRD_ERR_GENERAL (-1)  a null out, or a path that does not fit (out is not written)
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_File_Search(int reserved1, int modelKind, int reserved2, char* out);

// Copies a text file line by line, every line end written as CR LF.
//   src  the file to copy
//   dst  the copy, replaced only when the whole copy was written; a last line without a line end stays
//        without one
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)    a null argument
//   SRVPRD_ERR_SAME_FILE (-8)  src and dst are the same file, however the two names are spelled; nothing
//                              is written
//   SRVPRD_ERR_FILE (-3)       src cannot be read, or dst cannot be created
//   SRVPRD_ERR_WRITE (-2)      dst cannot be written
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_File_Copy(const char* src, const char* dst);
