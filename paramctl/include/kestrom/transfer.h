// Whole-set transfers: a parameter set read from or written to the inverter of a connection row, the
// bulk read and write on an open link, the copy-target flags of a copy adapter (connection type 2) and
// the task-time monitor.
//
// A connection row is named by its decimal text "1".."32"; Kestrom resolves it to a station through the
// connection file (srvPrd_AmpData_Rd) and opens one link for the whole transfer with the settings of
// KORV.SET. The read refreshes the selected codes' limits, defaults and units from the inverter's own
// function table over a second link to the same station.
//
// Progress and cancel travel inside the set: nProgressTotal is raised to the number of steps and
// nProgressDone as runs of words complete (-1 after a failure before any step was counted); another
// thread may store SRVPRD_ERR_CANCEL (-31) into nCancel, which the transfer checks after every exchange.
// These three words go through kestrom::cancelWord() and friends. Apart from them a set is used by one
// thread at a time; different sets may be transferred from several threads at once.
//
// nTransferMark of each code after a bulk read: 1 the inverter does not have the code, else 0. After a
// bulk write: 0 written, -43 not written because it is stop-only and the inverter runs, -41 or -63 not
// written because it is read-only or protected, or the failure the inverter gave for it alone.
//
// A failed exchange gives SRVPRD_ERR_INV_STATUS_FIRST (-71) .. SRVPRD_ERR_INV_STATUS_LAST (-79) when the
// inverter refused it, or a positive result of the link library for a fault of the link itself (no
// answer, a corrupt frame: LUMEQA_ERR_TIMEOUT, LUMEQA_ERR_FRAME, ...); the result lists below call these
// "an exchange failed".
#pragma once

#include "kestrom/api.h"
#include "kestrom/paramset.h"

// Write modes of srvPrd_Para_ComWt and srvPrd_Para_Amp_Wt.
inline constexpr int SRVPRD_WRITE_CHANGED = 0;     // the codes changed since they were read or loaded
inline constexpr int SRVPRD_WRITE_ALL = 1;         // every code in use, in blocks of words
inline constexpr int SRVPRD_WRITE_NOT_DEFAULT = 2; // the codes whose value differs from their default

// Task-time monitor: characters of out per item (three texts of 10) and its seven items.
inline constexpr int SRVPRD_TASK_TIME_ITEMS = 7;
inline constexpr int SRVPRD_TASK_TIME_ITEM_CHARS = 30;

// Reads a whole set from the inverter of a connection row, or from a parameter file, and derives its
// display data again.
//   file         with no rowText: the parameter file to read (srvPrd_Para_Rd); null or empty: the table
//                at szLoadTablePath alone (the table's defaults)
//   rowText      the connection row "1".."32"; null or empty: no inverter
//   modelKind    the model kind of a table that is loaded
//   reloadTable  non-zero with rowText: when the set has no file name the table at szLoadTablePath is
//                loaded first, and the selected codes are refreshed from the inverter's function table
//   set          the set to fill
// Steps with rowText:
//   1. The row names the station (srvPrd_AmpData_Rd); the port lock is taken and one link opened.
//   2. KORV.SET is read; the table is loaded when reloadTable asks for it.
//   3. The transfer selection is set from the group options (srvPrd_Para_setMaruMflg) and
//      srvPrd_Para_Amp_Rd reads every code in use.
// Then, after a result of 0 or -74, the header words are derived from the codes (not for a named file,
// whose header words are its own), the voltage class and capacity bring their limits (not for a voltage
// class of 0) and every code's display data is derived again.
// nProgressTotal, nProgressDone and nCancel start at 0; a read that counted no steps leaves both progress
// words 1 (success) or done -1 (failure).
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_ABSENT (-74)      from an inverter: codes it does not have (the table was not refreshed)
//   SRVPRD_ERR_GENERAL (-1)      a null set
//   SRVPRD_ERR_FILE (-3)         the connection file or KORV.SET cannot be read
//   SRVPRD_ERR_KIND (-5)         the row is outside 1..32
//   SRVPRD_ERR_LOCKED (-18)      the port lock is held
//   SRVPRD_ERR_LINK_OPEN (-14)   the link does not open
//   SRVPRD_ERR_CANCEL (-31)      cancelled; the values read so far stay
//   -71..-79, or a link result   an exchange failed
//   and the failures of srvPrd_Para_Rd, of the table load and of the derivations
// Threads: a set is used by one thread at a time, nCancel aside; different sets may be transferred from
// several threads at once.
KESTROM_API short srvPrd_Para_ComRd(const char* file, const char* rowText, int modelKind, int reloadTable,
                                    SPrdPara_Data* set);

// Writes a whole set to the inverter of a connection row, or to a parameter file.
//   file      with no rowText: the file to write (srvPrd_Para_Wt with level1 and level2)
//   rowText   the connection row "1".."32"; null or empty: no inverter
//   reserved  not read
//   mode      SRVPRD_WRITE_CHANGED, SRVPRD_WRITE_ALL or SRVPRD_WRITE_NOT_DEFAULT (with rowText)
//   set       the set to write
//   level1, level2  the access levels of a file write (srvPrd_Para_Wt)
//   y97Flag, reread as srvPrd_Para_Amp_Wt
// Steps with rowText:
//   1. Every code in use takes its own value once more through srvPrd_Para_Dat_Chg, so that what it
//      decides for other codes is in place; the code itself keeps its record.
//   2. The row names the station; the port lock is taken and one link opened.
//   3. With connection type 2 and mode 1: u96, u98, K54, W87 and u97 and then the copy-target flags
//      (srvPrd_Para_Dat_Exist) are written; a failure of any, or a set without one of those codes, ends
//      the write before the bulk write.
//   4. srvPrd_Para_Amp_Wt writes in mode mode.
// nProgressTotal and nProgressDone start at 0 (a write that counted no steps leaves both 1, or done -1);
// nCancel is left to the caller.
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_ABSENT (-74)       codes the inverter does not have (the others were written)
//   SRVPRD_ERR_GENERAL (-1)       a null set, or with rowText a mode outside 0..2
//   SRVPRD_ERR_FILE (-3)          the connection file or KORV.SET cannot be read
//   SRVPRD_ERR_KIND (-5)          the row is outside 1..32
//   SRVPRD_ERR_LOCKED (-18)       the port lock is held
//   SRVPRD_ERR_LINK_OPEN (-14)    the link does not open
//   SRVPRD_ERR_PREWRITE (-22509)  a model-data write of connection type 2 failed (message 43027)
//   and the results of srvPrd_Para_Amp_Wt, or of srvPrd_Para_Wt for a file
// Threads: a set is used by one thread at a time, nCancel aside; different sets may be transferred from
// several threads at once.
KESTROM_API short srvPrd_Para_ComWt(const char* file, const char* rowText, int reserved, int mode,
                                    SPrdPara_Data* set, int level1, int level2, int y97Flag, int reread);

// Bulk read of every code in use on an open link.
//   handle         an open link to the station of rowText
//   rowText        the connection row "1".."32"
//   countProgress  non-zero: nProgressTotal counts the codes in use (and, with reloadTable, the selected
//                  codes once more)
//   reloadTable    non-zero: the selected codes take their flags, attribute, limits, default and unit
//                  from the inverter's function table (srvPrd_Para_ComRd's second link)
//   set            the set to fill
// Steps:
//   1. No exchange when nSetKind is not 0. Otherwise the codes are read in runs of consecutive function
//      numbers of one wire group code, at most 17 codes (40 when nModelKind is not 0), each run one
//      exchange. A run the inverter does not have marks its codes absent and the read goes on.
//   2. Each value is converted from its word; n03, u97 and u98 give the scale with which the codes whose
//      value depends on them are converted again at the end. With connection type 2, n03 and K54 keep
//      the values they had.
//   3. With reloadTable the selected codes are refreshed from the function table.
//   4. On success szStation ("%03d") and szDateTime are stamped.
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_ABSENT (-74)      codes were absent and reloadTable is 0
//   SRVPRD_ERR_GENERAL (-1)      a null set or rowText
//   SRVPRD_ERR_FILE (-3)         the connection file or KORV.SET cannot be read
//   SRVPRD_ERR_KIND (-5)         the row is outside 1..32
//   SRVPRD_ERR_CANCEL (-31)      cancelled; the runs read before stay
//   SRVPRD_ERR_LOCKED (-18)      the table refresh finds the port lock held
//   SRVPRD_ERR_LINK_OPEN (-14)   the table refresh's link does not open
//   -71..-79, or a link result   an exchange failed
// Threads: a set is used by one thread at a time, nCancel aside; different sets may be transferred from
// several threads at once.
KESTROM_API short srvPrd_Para_Amp_Rd(int handle, const char* rowText, int countProgress, int reloadTable,
                                     SPrdPara_Data* set);

// Bulk write of the codes a write mode picks on an open link.
//   handle    an open link to the station of rowText
//   rowText   the connection row "1".."32"
//   mode      SRVPRD_WRITE_CHANGED (0), SRVPRD_WRITE_ALL (1) or SRVPRD_WRITE_NOT_DEFAULT (2)
//   set       the set to write
//   y97Flag   1: y97 may be written, and without connection type 2 y97 = 2 is written at the end
//   reread    non-zero: the set is read back after the write
// Steps:
//   1. The inverter's state word M14 is read first: a failed read refuses the write; mode 1 refuses a
//      running inverter, modes 0 and 2 only when a stop-only code would be written.
//   2. Model kinds 0..6 keep read-only codes (-41), and in modes 1 and 2 protected codes (access level
//      not 0, wire group code 7, and y97 unless y97Flag is set: -63), out of the write. Codes of the
//      model's write-cancel list are left out with connection type 2 in mode 1; nScope limits the codes
//      by nWriteScope (0 every class, 1 classes 0 and 1, 2 class 0).
//   3. F80 is written first. Modes 0 and 2 write one code per exchange; mode 1 writes runs of
//      consecutive codes in blocks of 16 words (10 when nModelKind is not 0); after a failing block the
//      rest of its run is written code by code, and a code the inverter lacks (-74) lets the write go on.
//   4. Without connection type 2, y97Flag 1 writes y97 = 2 at the end.
//   5. When the write got through (absent codes aside), every code without a mark takes its value as its
//      reference value, or, with reread, the set is read back (srvPrd_Para_Amp_Rd with the table
//      refreshed) and its derived data renewed.
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_ABSENT (-74)      a code was absent in a retry (the others were written)
//   SRVPRD_ERR_GENERAL (-1)      a null set or rowText, or another mode
//   SRVPRD_ERR_FILE (-3)         the connection file or KORV.SET cannot be read
//   SRVPRD_ERR_KIND (-5)         the row is outside 1..32
//   SRVPRD_ERR_RUNNING (-64)     the inverter runs
//   SRVPRD_ERR_CANCEL (-31)      cancelled; the codes written before stay written
//   -71..-79, or a link result   an exchange failed
//   and the failure of the y97 write or of the read back
// Threads: a set is used by one thread at a time, nCancel aside; different sets may be transferred from
// several threads at once.
KESTROM_API short srvPrd_Para_Amp_Wt(int handle, const char* rowText, int mode, SPrdPara_Data* set,
                                     int y97Flag, int reread);

// Writes the copy-target flags of a set to the inverter at station (wire group code 247, the link's
// copy-target group). Each write opens its own link.
//   station  the inverter
//   set      the set whose shown codes the flags name
// Steps:
//   1. 1 is written to number 0.
//   2. For each of the fourteen group letters F E C P H A J y o L b d r U that the set has, its seven
//      flag words from number 1 + 7 * (its place in that order): bit n mod 16 of word n / 16 for every
//      shown code of number n below 112 that the model's write-cancel list does not name.
//   3. The end mark 0 is written to number 99, after a failed write as well.
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)  a null set
//   and the first failure of the writes (srvPrd_Para_FuncComWt)
// Threads: callable from several threads at once for different sets.
KESTROM_API short srvPrd_Para_Dat_Exist(int station, SPrdPara_Data* set);

// Clears the copy-target flags at station: 2 to number 0, seven zero words at each group letter's base
// (stopping at the first failure), then 0 to number 0. Each write opens its own link.
//   station  the inverter
// Results:
//   SRVPRD_OK (0)
//   and the first failure of the writes (srvPrd_Para_FuncComWt)
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_Para_Dat_Exist2(int station);

// The task-time monitor has no use in this system: no inverter supplies its statistics block. Each
// function changes nothing; srvPrd_Task_Time_Ctl_Onc empties out (when not null).
//   row, handle  not read
//   out          null, or SRVPRD_TASK_TIME_ITEMS * SRVPRD_TASK_TIME_ITEM_CHARS bytes
// Results:
//   SRVPRD_ERR_GENERAL (-1)  always
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_Task_Time_Ctl_init(int row);
KESTROM_API short srvPrd_Task_Time_Ctl_Onc(int handle, char* out);
KESTROM_API short srvPrd_Task_Time_Ctl_Clr(void);
KESTROM_API short srvPrd_Task_Time_Ctl_End(int handle);
