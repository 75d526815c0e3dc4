// Function-code tables: loading a model series' table file into a parameter set, reading one code's
// definition from the single-definition file, and the short-field reader of the tables.
//
// A table file (<series>.fpb) is UTF-8 text: line 1 "<anything>,<record count>" (decimal or "0x"
// hexadecimal), line 2 the column titles separated by commas, then one record per code with 23
// comma-separated columns, the last being "$". A record ends at a line ending with ",$"; until then the
// following lines belong to it (joined with a newline, so help texts may span lines). Columns: 1 index,
// 2 group column number (0 F, 1 E, 2 C, 3 P, 4 H, 5 A, 6 b, 7 r, 8 J, 9 d, 10 U, 11 y, 12 o, 13 L, 14 S,
// 15 M, 16 W, 17 X, 18 Z, 87 !, 88 q, 89 i, 90 u, 91 n, 92 %, 93 K, other '-'), 3 function number (one
// character gets a leading '0'), 4 and 5 title in Chinese and English, 6 and 7 help in Chinese and
// English, 8 default, 9 stop-only flag, 10 lower and 11 upper limit, 12 step, 13 unit padded with blanks
// to 26 bytes followed by the category, 14 hexadecimal flag, 15 wire group code, 16 visibility,
// 17 read-only flag, 18 attribute (main coding), 19 write-scope class, 20 edit kind, 21 special-value
// code (1..5), 22 access level (255 is -1), 23 "$". Numbers are decimal or "0x" hexadecimal; values
// also decimal fractions.
//
// None of these functions keeps state; they may be called from several threads at once for different
// sets.
#pragma once

#include "kestrom/api.h"
#include "kestrom/paramset.h"

// Loads a table file into a set.
//   modelKind       stored as the set's model kind
//   reserved1       not read
//   set             the set to fill
//   convertSpecial  non-zero: column 21 becomes the special-value flags (1 0x81, 2 0x03, 3 0x83, 4 0x84,
//                   5 0x86); 0: no code gets special values
//   tablePath       full path of the table file, at most 259 bytes
//   reserved2       not read
// Steps:
//   1. The whole set is cleared except pGroupList, pWorkArea and nGroupOption.
//   2. The language of the titles and help (nLanguage) is the language the settings named when Kestrom
//      was loaded.
//   3. The records are read up to the declared record count (at most 1,500) or the first record that is
//      unterminated, has fewer than 23 columns or is longer than 7,999 bytes; nFuncCount is the number
//      of records read.
//   4. Every initial-value set starts from the default column and the set of u97 is applied; wSeries and
//      wVoltClass come from u96, dN03 and dU98 from n03 and u98; nGroupCount counts the runs of one
//      group letter (at most 30).
//   5. When pGroupList is not null it is filled from FP_GROUP.INI in the program folder (at most 1,519
//      entries and the end mark).
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)  a null set or path, a path that does not fit 260 bytes, or a path of
//                            FP_GROUP.INI that does not fit
//   SRVPRD_ERR_FILE (-3)     the table file cannot be read (the set is left untouched), or FP_GROUP.INI
//                            cannot be read (the table stays loaded)
// Threads: callable from several threads at once for different sets.
KESTROM_API short srvPrd_ParaIni_XRd(int modelKind, int reserved1, SPrdPara_Data* set, int convertSpecial,
                                     const char* tablePath, int reserved2);

// Reads the definition of one code from the single-definition file FNC_HN2.CSV in the program folder.
//   kind    the model kind; kinds 4 and below have no such file
//   name    the code's name (exact, case counts)
//   record  receives the records in turn until one has the name, or the last record read. It gets its
//           index, name, title and help in the language of the run, attribute of the single-write
//           coding with its display flags and step, visibility, stop-only and read-only flags, default
//           (raised to the lower limit when below it), limits, value and reference value, unit,
//           category, wire group code and number
//   found   receives 1 when a record has the name, else 0
// Results:
//   SRVPRD_OK (0)            whether or not the name was found
//   SRVPRD_ERR_GENERAL (-1)  a model kind of 4 or below, a null argument, or a path of the file that does
//                            not fit
//   SRVPRD_ERR_FILE (-3)     the file cannot be read
// Threads: callable from several threads at once for different records.
KESTROM_API short srvPrd_1Fnc_Ini_Rd(int kind, const char* name, SPrdFnc_Data* record, int* found);

// Short-field reader: takes the field at text into field (which must hold 256 bytes). Leading blanks are
// skipped; a comma, or blanks followed by a comma, is an empty field and the result is the position
// after the comma. Otherwise characters up to the next comma or the next character below blank (every
// byte from 0x80 up included) are copied, at most 255 (the rest is skipped), and the result is the
// position after the comma or the position of the character that ended the field. A character below
// blank (the terminating zero included) before any field character ends the text: the result is null
// and field is empty. A null text or field gives null.
// Results: the position described, or null.
// Threads: callable from several threads at once.
KESTROM_API char* srvPrd_YukouChar_Get(char* text, char* field);
