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

// Loads a table file into set.
//   modelKind       stored as the set's model kind.
//   convertSpecial  non-zero: column 21 becomes the special-value flags (1 0x81, 2 0x03, 3 0x83, 4 0x84,
//                   5 0x86); 0: no code gets special values.
//   tablePath       full path of the table file, at most 259 bytes.
// The whole set is cleared except pGroupList, pWorkArea and nGroupOption, then filled: the language of
// the titles and help (nLanguage) is read afresh from the settings; every initial-value set starts from
// the default column and the set of u97 is applied; wSeries and wVoltClass come from u96, dN03 and dU98
// from n03 and u98; nGroupCount counts the runs of one group letter (at most 30). The load stops at the
// declared record count (at most 1,500) or at the first record that is unterminated, has fewer than 23
// columns or is longer than 7,999 bytes; nFuncCount is the number of records read. When pGroupList is not
// null it is filled from FP_GROUP.INI in the program folder (at most 1,519 entries and the end mark).
// Returns 0; -1 for a null set or path, or a path that does not fit 260 bytes; -3 when the table file
// cannot be read (the set is left untouched) or when FP_GROUP.INI cannot be read (the table stays
// loaded); the failure of the group file's path.
KESTROM_API short srvPrd_ParaIni_XRd(int modelKind, int reserved1, SPrdPara_Data* set, int convertSpecial,
                                     const char* tablePath, int reserved2);

// Reads the definition of the code called name (exact, case counts) from the single-definition file
// FNC_HN2.CSV in the program folder into *record. Model kinds 4 and below have no such file (-1). The
// records are read in turn into *record until one has the name (*found := 1) or the file ends
// (*found := 0, *record holds the last record read). The record gets its index, name, title and help in
// the language of the settings, attribute of the single-write coding with its display flags and step,
// visibility, stop-only and read-only flags, default (raised to the lower limit when below it), limits,
// value and reference value, unit, category, wire group code and number.
// Returns 0 whether or not the name was found; -1 for a model kind of 4 or below or a null argument; -3
// when the file cannot be read.
KESTROM_API short srvPrd_1Fnc_Ini_Rd(int kind, const char* name, SPrdFnc_Data* record, int* found);

// Short-field reader: takes the field at text into field (which must hold 256 bytes). Leading blanks are
// skipped; a comma, or blanks followed by a comma, is an empty field and the result is the position
// after the comma. Otherwise characters up to the next comma or the next character below blank (every
// byte from 0x80 up included) are copied, at most 255 (the rest is skipped), and the result is the
// position after the comma or the position of the character that ended the field. A character below
// blank (the terminating zero included) before any field character ends the text: the result is null
// and field is empty. A null text or field gives null.
KESTROM_API char* srvPrd_YukouChar_Get(char* text, char* field);
