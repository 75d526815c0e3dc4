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
// Results: 0; -1 a bad argument; -3 or -5 the connection file is unreadable or the row is outside 1..32
// (-3 also for a missing KORV.SET); -14 the link does not open; -18 the port is held; -31 cancelled (the
// values read or written so far stay); -64 the inverter runs; -74 codes absent in the inverter (the
// others were transferred); -71..-79 the inverter refused an exchange; SRVPRD_ERR_PREWRITE a model-data
// write of connection type 2 failed; a positive code is the link library's own fault (no answer, a
// corrupt frame).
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

// Whole-set read.
//   rowText not null or empty: from the inverter of that connection row. The link settings must be
//     readable (-3). When reloadTable is non-zero and the set has no file name, the table at
//     szLoadTablePath is loaded first with model kind modelKind. The transfer selection is set from the
//     group options (srvPrd_Para_setMaruMflg) and srvPrd_Para_Amp_Rd reads every code in use.
//   otherwise: the parameter file file (srvPrd_Para_Rd), or, when file is null or empty, the table at
//     szLoadTablePath alone (the table's defaults).
// Then, after a result of 0 or -74, the header words are derived from the codes (not for a named
// file, whose header words are its own), the voltage class and capacity bring their limits (not for a
// voltage class of 0) and every code's display data is derived again.
// nProgressTotal, nProgressDone and nCancel start at 0; a read that counted no steps leaves both
// progress words 1 (success) or done -1 (failure).
// Returns 0, -74 (drive, table not refreshed: some codes absent), or a failure listed above; the
// failure of the table load, of the file read, of the derivations.
KESTROM_API short srvPrd_Para_ComRd(const char* file, const char* rowText, int modelKind, int reloadTable,
                                    SPrdPara_Data* set);

// Whole-set write.
//   rowText null or empty: writes the parameter file file (srvPrd_Para_Wt with level1 and level2).
//   otherwise: first every code in use takes its own value once more through srvPrd_Para_Dat_Chg, so
//     that what it decides for other codes is in place (the code itself keeps its record); then the
//     link is opened and srvPrd_Para_Amp_Wt writes in mode mode. With connection type 2 and mode 1,
//     u96, u98, K54, W87 and u97 and then the copy-target flags (srvPrd_Para_Dat_Exist) are written
//     first; a failure of any, or a set without one of those codes, gives SRVPRD_ERR_PREWRITE and the
//     bulk write does not run.
// nCancel is left to the caller. Returns 0, -74, or a failure listed above.
KESTROM_API short srvPrd_Para_ComWt(const char* file, const char* rowText, int reserved, int mode,
                                    SPrdPara_Data* set, int level1, int level2, int y97Flag, int reread);

// Bulk read on an open link (handle) to the station of rowText: every code in use, in runs of
// consecutive function numbers of one wire group code of at most 17 codes (40 when nModelKind is not
// 0), each run one exchange; no exchange when nSetKind is not 0. A run the inverter does not have marks
// its codes absent and the read goes on. Each value is converted from its word; n03, u97 and u98 give
// the scale with which the codes whose value depends on them are converted again at the end. With
// connection type 2, n03 and K54 keep the values they had. countProgress non-zero: nProgressTotal counts
// the codes in use (and, with reloadTable, the selected codes once more). reloadTable non-zero: the
// selected codes take their flags, attribute, limits, default and unit from the inverter's function
// table. On success szStation ("%03d") and szDateTime are stamped.
// Returns 0; -74 when codes were absent and reloadTable is 0; -1 for a null argument; the row's failure;
// -3; -31; the failure of an exchange or of the table refresh.
KESTROM_API short srvPrd_Para_Amp_Rd(int handle, const char* rowText, int countProgress, int reloadTable,
                                     SPrdPara_Data* set);

// Bulk write on an open link (handle) to the station of rowText, in mode 0, 1 or 2 (see the constants).
// The inverter's state word M14 is read first: a failed read refuses the write; mode 1 refuses a running
// inverter (-64), modes 0 and 2 only when a stop-only code would be written. Model kinds 0..6 keep
// read-only codes (-41), and in modes 1 and 2 protected codes (access level not 0, wire group code 7, and
// y97 unless y97Flag is set: -63), out of the write. Codes of the model's write-cancel list are left out
// with connection type 2 in mode 1; nScope limits the codes by nWriteScope (0 every class, 1 classes 0
// and 1, 2 class 0). F80 is written first. Modes 0 and 2 write one code per exchange; mode 1 writes runs
// of consecutive codes in blocks of 16 words (10 when nModelKind is not 0); after a failing block the
// rest of its run is written code by code, and a code the inverter lacks (-74) lets the write go on.
// Without connection type 2, y97Flag 1 writes y97 = 2 at the end. When the write got through (absent
// codes aside), every code without a mark takes its value as its reference value, or, with reread, the
// set is read back (srvPrd_Para_Amp_Rd with the table refreshed) and its derived data renewed.
// Returns 0; -74 when a code was absent in a retry; -1 for a null argument or another mode; the row's
// failure; -3; -31; -64; the failure of an exchange, of the y97 write or of the read back.
KESTROM_API short srvPrd_Para_Amp_Wt(int handle, const char* rowText, int mode, SPrdPara_Data* set,
                                     int y97Flag, int reread);

// Writes the copy-target flags of the set to the inverter at station: 1 to number 0 of wire group
// 247 (the link's copy-target group), then for each of the fourteen group letters the set has, its seven flag
// words (bit n mod 16 of word n / 16 for every shown code of number n below 112 that the model's
// write-cancel list does not name), then the end mark 0 to number 99. Each write opens its own link.
// After a failed write the end mark is still sent. Returns 0, -1 for a null set, or the first failure.
KESTROM_API short srvPrd_Para_Dat_Exist(int station, SPrdPara_Data* set);

// Clears the copy-target flags at station: 2 to number 0, seven zero words at each group letter's
// base (stopping at the first failure), then 0 to number 0. Returns 0 or the first failure.
KESTROM_API short srvPrd_Para_Dat_Exist2(int station);

// The task-time monitor has no use in this system: no inverter supplies its statistics block. Each
// function changes nothing and returns -1; srvPrd_Task_Time_Ctl_Onc empties out (when not null).
KESTROM_API short srvPrd_Task_Time_Ctl_init(int row);
KESTROM_API short srvPrd_Task_Time_Ctl_Onc(int handle, char* out);
KESTROM_API short srvPrd_Task_Time_Ctl_Clr(void);
KESTROM_API short srvPrd_Task_Time_Ctl_End(int handle);
