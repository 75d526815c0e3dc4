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

// Reads KORV.SET into *sup. First the defaults are filled in (model kind 0, port index 0, baud index 3,
// station field 2, time-out 2, options 0); then the settings line is taken field by field: field 1 is
// ignored; field 2 "COM<n>" gives port index n - 1 (n of 1 or more; any other text keeps the default);
// field 3 gives the baud index when it is one of the five baud texts exactly; field 4 the station field;
// field 5 the time-out: a text containing "ms" is whole milliseconds, any other text is seconds with a
// decimal fraction, truncated to the millisecond; fields 6 to 11 the options; further fields are ignored,
// missing ones keep their defaults. The file is only read, never opened for writing.
// Returns 0; -3 when KORV.SET cannot be read (the defaults stay in *sup); -1 for a null sup.
KESTROM_API short srvPrd_Set_Rd(SPrdSup_Data* sup);

// Rewrites KORV.SET from *sup: model kind 0..5 as it is, any other as 0; port index above 254 (taken as
// unsigned, so also a negative one) as "COM1", else "COM" and index + 1; baud index 0..3 its text, any
// other "38400"; station field and time-out as they are; options 0..3 taken from the current file (their
// defaults when it cannot be read), options 4 and 5 from *sup. Returns 0; -1 for a null sup; -3 when
// the file cannot be created; -2 when it cannot be written (the old file stays whole).
KESTROM_API short srvPrd_SetOnc_Wt(const SPrdSup_Data* sup);

// The path of KORV.SET into lnk (SRVPRD_PATH_SIZE bytes). Returns 0; -1 for a null lnk or a path that
// does not fit.
KESTROM_API short srvPrd_SupLnk_Init(char* lnk);

// Installs the settings file src as KORV.SET: src must end in ".SET" (any case), else -5; it is copied
// onto KORV.SET with srvPrd_File_Copy, where src being KORV.SET itself counts as success; then src is
// copied into lnk (SRVPRD_PATH_SIZE bytes), whatever the copy gave. Returns 0; -1 for a null argument or
// a src of 260 bytes or more (lnk untouched); -5 for another kind or a name shorter than 5 bytes; the
// copy's failure otherwise (-3 src unreadable or KORV.SET not creatable, -2 not writable).
KESTROM_API short srvPrd_SupLnk_Open(const char* src, char* lnk);

// Copies src (when not null or empty) onto KORV.SET, reads it back with srvPrd_Set_Rd, then copies the
// file of id 21 + model kind onto id 20 and the file of id 41 + model kind onto id 40 (ids of
// srvPrd_FullPath_Get). A copy of a file onto itself counts as success. Returns the first failure, else 0.
KESTROM_API short srvPrd_Set_Copy(const char* src);

// Records model kind modelKind in KORV.SET: the file is rewritten with its current settings and the
// model kind in field 1 (0..5 as it is, any other as 0), so that it still reads back as settings.
// Returns 0; -3 when the file cannot be created; -2 when it cannot be written.
KESTROM_API short srvPrd_SetKisyu_Wt(int modelKind);
