// The link settings file KORV.SET in Kestrom's own folder, and the settings block that every link
// opening reads from it afresh.
//
// KORV.SET is UTF-8 text with CR LF line ends, two lines:
//   line 1  a title (language string 27001);
//   line 2  eleven comma-separated fields: model kind, "COM" and the port number, the baud rate as text
//           ("2400", "4800", "9600", "19200", "38400"), the station field, the time-out, and the six
//           nOption entries as decimal integers. The time-out is "<n>ms", or "<s>.<tenths>s" when it is
//           1,000 ms or more and a whole number of tenths of a second. Example:
//           0,COM1,38400,2,500ms,0,0,0,0,0,0
// A file of one line is read from that line. Every write replaces the file atomically: a failure leaves
// the old file whole. Reads and writes may run from several threads and processes at once; a reader sees
// the old or the new file, never a mix.
#pragma once

#include "kestrom/api.h"
#include "kestrom/paramset.h"

#include <cstdint>

// The link settings block: eleven ints.
struct SPrdSup_Data {
    std::int32_t nModelKind;    // model kind; not read back from the file (always 0 after a read)
    std::int32_t nComPort;      // port number minus 1: 0 is COM1
    std::int32_t nBaudRate;     // index: 0 2400, 1 4800, 2 9600, 3 19200, 4 38400
    std::int32_t nStationField; // passed to the link library as it stands
    std::int32_t nTimeOut;      // milliseconds
    std::int32_t nOption[6];    // entries 3 and 4 are the link options 1 and 2 of the link library
};
static_assert(sizeof(SPrdSup_Data) == 44, "the settings block is eleven ints");

// Where the settings file lies: a path of at most 259 bytes.
struct SPrdSupLnk_Data {
    char szPath[SRVPRD_PATH_SIZE];
};

inline constexpr int SRVPRD_BAUD_COUNT = 5;

// Reads KORV.SET into *sup; the file is only read, never opened for writing.
//   sup  receives the settings
// Steps:
//   1. The defaults are filled in: model kind 0, port index 0, baud index 3, station field 2, time-out 2,
//      options 0.
//   2. The settings line is taken field by field: field 1 is ignored; field 2 "COM<n>" gives port index
//      n - 1 (n of 1 or more; any other text keeps the default); field 3 gives the baud index when it is
//      one of the five baud texts exactly; field 4 the station field; field 5 the time-out: a text
//      containing "ms" is whole milliseconds, any other text is seconds with a decimal fraction,
//      truncated to the millisecond; fields 6 to 11 the options. Further fields are ignored, missing
//      ones keep their defaults.
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)  a null sup
//   SRVPRD_ERR_FILE (-3)     KORV.SET cannot be read; the defaults stay in *sup
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_Set_Rd(SPrdSup_Data* sup);

// Rewrites KORV.SET from *sup.
//   sup  model kind 0..5 as it is, any other as 0; port index above 254 (taken as unsigned, so also a
//        negative one) as "COM1", else "COM" and index + 1; baud index 0..3 its text, any other "38400";
//        station field and time-out as they are; options 4 and 5. Options 0..3 are taken from the
//        current file (their defaults when it cannot be read)
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)  a null sup
//   SRVPRD_ERR_FILE (-3)     the file cannot be created
//   SRVPRD_ERR_WRITE (-2)    the file cannot be written; the old file stays whole
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_SetOnc_Wt(const SPrdSup_Data* sup);

// The path of KORV.SET.
//   lnk  SRVPRD_PATH_SIZE bytes: receives the path
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)  a null lnk, or a path that does not fit
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_SupLnk_Init(char* lnk);

// Installs a settings file as KORV.SET.
//   src  a file ending in ".SET" (any case); src being KORV.SET itself counts as success
//   lnk  SRVPRD_PATH_SIZE bytes: receives src, whatever the copy gave (not for a result of -1 or -5)
// Steps: src is checked (srvPrd_File_Chk), copied onto KORV.SET with srvPrd_File_Copy, and copied into
// lnk.
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)  a null argument, or a src of 260 bytes or more
//   SRVPRD_ERR_KIND (-5)     another kind, or a name shorter than 5 bytes
//   SRVPRD_ERR_FILE (-3)     src cannot be read, or KORV.SET cannot be created
//   SRVPRD_ERR_WRITE (-2)    KORV.SET cannot be written
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_SupLnk_Open(const char* src, char* lnk);

// Installs a settings file and the display tables of its model kind.
//   src  null or empty: KORV.SET stays as it is; else copied onto KORV.SET
// Steps:
//   1. src is copied onto KORV.SET; KORV.SET is read back with srvPrd_Set_Rd.
//   2. The file of id 21 + model kind is copied onto id 20, the file of id 41 + model kind onto id 40
//      (ids of srvPrd_FullPath_Get). A copy of a file onto itself counts as success.
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)  a src of 260 bytes or more, or a table id that names no file
//   SRVPRD_ERR_FILE (-3)     a file cannot be read or created
//   SRVPRD_ERR_WRITE (-2)    a file cannot be written
//   the first failure ends the call
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_Set_Copy(const char* src);

// Records a model kind in KORV.SET: the file is rewritten with its current settings and the model kind
// in field 1, so that it still reads back as settings.
//   modelKind  0..5 as it is, any other as 0
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_FILE (-3)   the file cannot be created
//   SRVPRD_ERR_WRITE (-2)  the file cannot be written; the old file stays whole
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_SetKisyu_Wt(int modelKind);
