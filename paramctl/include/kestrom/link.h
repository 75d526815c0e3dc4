// The link to the inverters and the single transfers: one function code read or written, a run of
// consecutive words, up to 21 monitor items in one exchange, the model code text of a drive, and the
// mapping of a drive's response status to result codes.
//
// No link stays open between calls: every transfer that takes a station opens its own link with the
// settings of KORV.SET (read afresh each time), makes one exchange, closes the link on every path,
// failures included, and returns. The station is 1..247 for a drive on a serial line or 256 for the
// simulated drive of the link library; the link is opened with its low 16 bits.
//
// Results: 0 success; -1 a bad argument (nothing sent); -14 the link does not open; -71..-79 the drive
// refused with inverter status 1..9 (-74: it does not have the code); a positive code is the link
// library's own fault (time-out, bad frame, ...) passed through unchanged. A refusal by the drive is
// never reported as success by a write.
//
// Outputs are cleared before the exchange, so a failed transfer leaves zeros in them. Every function
// keeps no state and may be called from several threads at once; the link library serialises the
// frames of all links to one serial device.
#pragma once

#include "kestrom/api.h"
#include "kestrom/linksettings.h"
#include "kestrom/paramset.h"

inline constexpr int SRVPRD_MAX_MONITOR_ITEMS = 21; // items of one monitor read
inline constexpr int SRVPRD_MAX_RUN_READ = 127;     // words of one run read
inline constexpr int SRVPRD_MAX_RUN_WRITE = 255;    // words of one run write
inline constexpr int SRVPRD_RAW_BUFFER_SIZE = 256;  // bytes of a raw command and of its answer
inline constexpr int SRVPRD_MODEL_TEXT_SIZE = 16;   // bytes of the model code text, NUL included

// Opens a link to station with the settings of KORV.SET: port "COM" + (port index + 1), or "COM2" for
// an index above 254 taken unsigned; baud text by index (0 "2400", 1 "4800", 2 "9600", 3 "19200",
// any other "38400"); the station field and the time-out in milliseconds as decimal texts; link
// options 1 and 2 from nOption[3] and nOption[4]. A missing KORV.SET opens with its defaults ("COM1",
// "19200", "2", "2"). The handle (-1 when the open failed) is stored into *handle; the caller closes an
// open link with the link library's Onc_Net_Close. With a null handle a link that opens is closed at
// once, so the call only answers whether the link opens.
// Returns the link library's open result unchanged (0 open).
KESTROM_API short srvPrd_Onc_Net_Open(short station, int* handle);

// The same opening for station 0, which no link can address: it always fails with the link library's
// station result.
KESTROM_API short srvPrd_Onc_Net_Open_Fast(int* handle);

// Reads the word of one function code (function number 0..255, wire group code 0..255) into *value and
// the response status word into *status (either may be null). Returns 0, -14, the link library's
// result, or -71..-79 for a refused read (the value is then the value word of the refusal).
KESTROM_API short srvPrd_Para_OneFuncComRd(int station, int number, int group, short* value, short* status);

// Writes the record's current value (dValue) as one word to its function number and wire group code.
// The record carries an attribute of the main coding (srvPrd_wZokusei_XRd), as every set record and
// every record the callers build do; the value is converted with it and with the record's special-value
// flags. For the attributes whose scale depends on the drive (19 on u98, 22 and 37 on n03) the drive's
// u98 or n03 is read first over the same link (a drive without it gives the scale of 0). Only
// nGroupCode, nNumber, wAttribute, bSpecial and dValue are read. *status (may be null) receives the
// response status word (of the scale read when that one fails). Returns 0; -1 for a null record, a value that
// is not a finite number or an attribute that has no word for a value (23), nothing sent; -14; the link
// library's result; -71..-79 for a refused write.
KESTROM_API short srvPrd_Para_OneFuncComWt(int station, const SPrdFnc_Data* record, short* status);

// Reads count (1..127) consecutive words from the address into words[0..count-1] and the response
// status word into *status (may be null); the words are 0 on any failure. The status is not mapped:
// pass it to srvPrd_Onc_STR_ERR_Chk. The link library reads at most 125 words in one exchange and
// answers 126 and 127 with its argument result. Returns 0; -1 for a count outside 1..127 or a null
// words; -14; the link library's result.
KESTROM_API short srvPrd_Para_FuncComRd(int station, int number, int group, int count, unsigned short* words,
                                        short* status);

// Writes count (1..255) consecutive words from words to the address; *status (may be null) receives the
// response status word. The link library writes at most 123 words in one exchange and answers more
// with its argument result. Returns 0; -1 for a count outside 1..255 or a null words; -14; the link
// library's result; -71..-79 for a refused write.
KESTROM_API short srvPrd_Para_FuncComWt(int station, int number, int group, int count,
                                        const unsigned short* words, short* status);

// Reads n (0..21) monitor items, item i being function number numbers[i] of wire group code groups[i],
// in one exchange on a link of its own. On success *count (when not null) is the number of items
// answered, *status (when not null) the status word, and for each answered item values[i] its value
// word and firstWords[i] its item state (128 when the drive has the code, 0 when it has not). The
// status is not mapped. n of 0 sends a request without items. values and firstWords hold n words.
// Returns 0; -1 for n outside 0..21 or a null array (nothing sent); -14; the link library's result.
KESTROM_API short srvPrd_Para_MonFuncComRd(int station, int n, const unsigned char* numbers,
                                           const unsigned char* groups, int* count, short* status,
                                           unsigned short* values, unsigned short* firstWords);

// The same read on a link the caller has opened (handle, and its station); it neither opens nor closes.
// Returns 0; -1 as above; the link library's result.
KESTROM_API short srvPrd_Para_MonFuncComRd1(int handle, int station, int n, const unsigned char* numbers,
                                            const unsigned char* groups, int* count, short* status,
                                            unsigned short* values, unsigned short* firstWords);

// The model code text of the drive at station, "K" + series + voltage + capacity + "G", into out
// (SRVPRD_MODEL_TEXT_SIZE bytes), from the monitor items M23 (type word), u98 (capacity index), u97
// (initial-value set: 4 gives horsepower) and K50 (sub-series). Series by bits 12..15 of the type word:
// 0 "?", 2 by K50 ("4500", "4500C", "4500", "4500" for 0..3, any other the first), 4 "4200", any other
// empty. Voltage by bits 0..3: 0 "?", 3 "-2T", 4 "-4T", any other empty. Capacity: "-" when bits 0..3
// are 0 or u98 is 39 or more, else entry u98 of the horsepower ratings ("F07" ..) when u97 is 4, else of
// the kilowatt capacities ("0.06" ..). Example: type 0x2004, K50 1, u97 0, u98 9 give "K4500C-4T7.5G".
// The text is built only from a complete read: out is written only when the result is 0.
// Holds two links to the station for the call. Returns 0; -1 for a null out or an answer with fewer
// items; -14; the link library's result; -71..-79 when the drive refused the read; -74 when it lacks
// one of the four codes.
KESTROM_API short srvPrd_Para_InverterType(int station, char* out);

// The result of a response's status word (response points at its two little-endian bytes): the
// inverter status in bits 12..15, 1..9, gives -71..-79; 0 and 10..15 give 0. A null response gives -1.
KESTROM_API short srvPrd_Onc_STR_ERR_Chk(const unsigned char* response);

// Forwards the connection type to the link library's SetConnectType and returns its result.
KESTROM_API short srvPrd_SetConnectType(int type);

// Forward every argument to the link library's function of the same name and return its result.
KESTROM_API short srvPrd_Onc_Primitive_Acs(int handle, int station, int access, int op, int unit, int count,
                                           int number, int group, int reserved1, int reserved2,
                                           int writeBytes, const void* writeData, int responseBytes,
                                           void* response);
KESTROM_API short srvPrd_Onc_General_Acs(int handle, int station, int kind, const void* request,
                                         int requestBytes, void* response, int responseBytes);

// Raw exchange on a link the caller has opened: length (at most 256) bytes of command go to the link
// library's CommExecProc. On success with responseLength not null, the answer (its payload length in
// bytes 1..2, little-endian, plus 3 bytes) is copied to response, which holds SRVPRD_RAW_BUFFER_SIZE
// bytes, and its length stored into *responseLength (cleared first); with responseLength null nothing
// is copied. Returns CommExecProc's result; -1 for a command over 256 bytes, a null command with a
// length, a null response with a responseLength, or an answer longer than 256 bytes (nothing copied).
KESTROM_API short srvPrd_Primitive_Acs2(int handle, int station, const void* command, unsigned short length,
                                        void* response, short* responseLength, int reserved);

// The port lock. Links to one serial device are serialised by the link library itself, so these hold
// nothing: each returns 0, and *lock is not written (a lock handle stays -1).
KESTROM_API short srvPrd_ComPortLock(void);
KESTROM_API short srvPrd_ComPortLock_vantrex(int* lock);
KESTROM_API short srvPrd_ComPortUnlock(void);
KESTROM_API short srvPrd_ComPortUnlock_vantrex(int lock);

// The port status of the port lock, which holds none: *status2 and *flag (each when not null) are 0.
// Returns 0, or -18 if the lock reported itself held.
KESTROM_API short srvPrd_Status_Rd(int unused, unsigned char* status2, int* flag);

// 1 when the debug marker file VANTREX.ONC exists in the program folder and opens for reading and
// writing, else 0.
KESTROM_API short srvPrd_Onc_Chk(void);
