// The link to the inverters and the single transfers: one function code read or written, a run of
// consecutive words, up to 21 monitor items in one exchange, the model code text of a drive, and the
// mapping of a drive's response status to result codes.
//
// No link stays open between calls: every transfer that takes a station opens its own link with the
// settings of KORV.SET (read afresh each time), makes one exchange, closes the link on every path,
// failures included, and returns. The station is 1..247 for a drive on a serial line or 256 for the
// simulated drive of the link library; the link is opened with its low 16 bits.
//
// A failed exchange gives SRVPRD_ERR_INV_STATUS_FIRST (-71) .. SRVPRD_ERR_INV_STATUS_LAST (-79) when the
// drive refused it with inverter status 1..9 (SRVPRD_ERR_ABSENT (-74): it does not have the code), or a
// positive result of the link library for a fault of the link itself (LUMEQA_ERR_TIMEOUT,
// LUMEQA_ERR_FRAME, ...), passed through unchanged; the result lists below call these "an exchange
// failed". A refusal by the drive is never reported as success by a write.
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

// Opens a link to station with the settings of KORV.SET.
//   station  1..247, or 256 for the simulated drive; the link is opened with its low 16 bits
//   handle   null, or receives the handle (-1 when the open failed); the caller closes an open link with
//            the link library's Onc_Net_Close. Null: a link that opens is closed at once, so the call
//            only answers whether the link opens
// The open block: port "COM" + (port index + 1), or "COM2" for an index above 254 taken unsigned; baud
// text by index (0 "2400", 1 "4800", 2 "9600", 3 "19200", any other "38400"); the station field and the
// time-out in milliseconds as decimal texts; link options 1 and 2 from nOption[3] and nOption[4]. A
// missing KORV.SET opens with its defaults ("COM1", "19200", "2", "2").
// Results: the link library's open result unchanged: LUMEQA_OK (0) when the link is open, else its
// LUMEQA_ERR_ code (LUMEQA_ERR_STATION, LUMEQA_ERR_DEVICE_OPEN, ...).
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_Onc_Net_Open(short station, int* handle);

// The same opening for station 0, which no link can address.
//   handle  as srvPrd_Onc_Net_Open
// Results: the link library's station result, LUMEQA_ERR_STATION (3), always.
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_Onc_Net_Open_Fast(int* handle);

// Reads the word of one function code on a link of its own.
//   station        the drive
//   number, group  function number 0..255 and wire group code 0..255
//   value          null, or receives the word (for a refused read, the value word of the refusal)
//   status         null, or receives the response status word
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_LINK_OPEN (-14)   the link does not open
//   -71..-79, or a link result   the exchange failed
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_Para_OneFuncComRd(int station, int number, int group, short* value, short* status);

// Writes a record's current value (dValue) as one word to its function number and wire group code, on a
// link of its own.
//   station  the drive
//   record   only nGroupCode, nNumber, wAttribute, bSpecial and dValue are read. The attribute is one of
//            the main coding (srvPrd_wZokusei_XRd), as every set record and every record the callers
//            build carry; the value is converted with it and with the special-value flags
//   status   null, or receives the response status word (of the scale read when that one fails)
// Steps:
//   1. The value is converted; a value without a word is refused before any link opens.
//   2. For the attributes whose scale depends on the drive (19 on u98, 22 and 37 on n03) the drive's u98
//      or n03 is read first over the same link; a drive without it gives the scale of 0.
//   3. The word is written.
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)      a null record, a value that is not a finite number, or an attribute
//                                that has no word for a value (23); nothing sent
//   SRVPRD_ERR_LINK_OPEN (-14)   the link does not open
//   -71..-79, or a link result   the scale read or the write failed
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_Para_OneFuncComWt(int station, const SPrdFnc_Data* record, short* status);

// Reads consecutive words on a link of its own.
//   station        the drive
//   number, group  the first function number and its wire group code
//   count          1..127; the link library reads at most 125 words in one exchange and answers 126 and
//                  127 with its argument result
//   words          count words: the words read, 0 on any failure
//   status         null, or receives the response status word, not mapped: pass it to
//                  srvPrd_Onc_STR_ERR_Chk
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)      a count outside 1..127 or a null words; nothing sent
//   SRVPRD_ERR_LOCKED (-18)      the port lock is held
//   SRVPRD_ERR_LINK_OPEN (-14)   the link does not open
//   a link result                the exchange failed
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_Para_FuncComRd(int station, int number, int group, int count, unsigned short* words,
                                        short* status);

// Writes consecutive words on a link of its own.
//   station        the drive
//   number, group  the first function number and its wire group code
//   count          1..255; the link library writes at most 123 words in one exchange and answers more
//                  with its argument result
//   words          count words to write
//   status         null, or receives the response status word
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)      a count outside 1..255 or a null words; nothing sent
//   SRVPRD_ERR_LOCKED (-18)      the port lock is held
//   SRVPRD_ERR_LINK_OPEN (-14)   the link does not open
//   -71..-79, or a link result   the exchange failed
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_Para_FuncComWt(int station, int number, int group, int count,
                                        const unsigned short* words, short* status);

// Reads monitor items in one exchange on a link of its own.
//   station            the drive
//   n                  0..21 items; 0 sends a request without items
//   numbers, groups    n bytes: item i is function number numbers[i] of wire group code groups[i]
//   count              null, or receives the number of items answered
//   status             null, or receives the status word, not mapped
//   values             n words: the value word of each answered item
//   firstWords         n words: the item state of each answered item (128 when the drive has the code,
//                      0 when it has not)
// The outputs are cleared first.
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)      n outside 0..21 or a null array; nothing sent
//   SRVPRD_ERR_LOCKED (-18)      the port lock is held
//   SRVPRD_ERR_LINK_OPEN (-14)   the link does not open
//   a link result                the exchange failed
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_Para_MonFuncComRd(int station, int n, const unsigned char* numbers,
                                           const unsigned char* groups, int* count, short* status,
                                           unsigned short* values, unsigned short* firstWords);

// The same read on a link the caller has opened; it neither opens nor closes.
//   handle, station  the open link and its station
//   the others       as srvPrd_Para_MonFuncComRd
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)  as srvPrd_Para_MonFuncComRd
//   a link result            the exchange failed
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_Para_MonFuncComRd1(int handle, int station, int n, const unsigned char* numbers,
                                            const unsigned char* groups, int* count, short* status,
                                            unsigned short* values, unsigned short* firstWords);

// The model code text of a drive, "K" + series + voltage + capacity + "G" (type 0x2004, K50 1, u97 0,
// u98 9 give "K4500C-4T7.5G").
//   station  the drive; two links to it are held for the call
//   out      SRVPRD_MODEL_TEXT_SIZE bytes: the text; written only when the result is 0
// Steps:
//   1. The monitor items M23 (type word), u98 (capacity index), u97 (initial-value set: 4 gives
//      horsepower) and K50 (sub-series) are read in one exchange.
//   2. Series by bits 12..15 of the type word: 0 "?", 2 by K50 ("4500", "4500C", "4500", "4500" for
//      0..3, any other the first), 4 "4200", any other empty.
//   3. Voltage by bits 0..3: 0 "?", 3 "-2T", 4 "-4T", any other empty.
//   4. Capacity: "-" when bits 0..3 are 0 or u98 is 39 or more, else entry u98 of the horsepower ratings
//      ("F07" ..) when u97 is 4, else of the kilowatt capacities ("0.06" ..).
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)      a null out, or an answer with fewer items
//   SRVPRD_ERR_ABSENT (-74)      the drive lacks one of the four codes
//   SRVPRD_ERR_LOCKED (-18)      the port lock is held
//   SRVPRD_ERR_LINK_OPEN (-14)   a link does not open
//   -71..-79, or a link result   the exchange failed
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_Para_InverterType(int station, char* out);

// The result of a response's status word: the inverter status in bits 12..15.
//   response  the status word's two little-endian bytes
// Results:
//   SRVPRD_OK (0)                inverter status 0 or 10..15
//   -71..-79                     inverter status 1..9
//   SRVPRD_ERR_GENERAL (-1)      a null response
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_Onc_STR_ERR_Chk(const unsigned char* response);

// Forwards the connection type to the link library's SetConnectType.
// Results: SetConnectType's result.
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_SetConnectType(int type);

// Forward every argument to the link library's function of the same name.
// Results: that function's result.
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_Onc_Primitive_Acs(int handle, int station, int access, int op, int unit, int count,
                                           int number, int group, int reserved1, int reserved2,
                                           int writeBytes, const void* writeData, int responseBytes,
                                           void* response);
KESTROM_API short srvPrd_Onc_General_Acs(int handle, int station, int kind, const void* request,
                                         int requestBytes, void* response, int responseBytes);

// Raw exchange on a link the caller has opened, through the link library's CommExecProc.
//   handle, station  the open link and its station
//   command, length  at most 256 bytes of command (command may be null with length 0)
//   response         SRVPRD_RAW_BUFFER_SIZE bytes: the answer, its payload length in bytes 1..2
//                    (little-endian) plus 3 bytes; copied only with responseLength
//   responseLength   null: nothing is copied; else cleared first, then the answer's length
//   reserved         handed to CommExecProc
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)  a command over 256 bytes, a null command with a length, a null response
//                            with a responseLength, or an answer longer than 256 bytes (nothing copied)
//   a link result            the exchange failed
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_Primitive_Acs2(int handle, int station, const void* command, unsigned short length,
                                        void* response, short* responseLength, int reserved);

// The port lock. Links to one serial device are serialised by the link library itself, so these hold
// nothing and *lock is not written (a lock handle stays -1).
// Results: SRVPRD_OK (0), always.
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_ComPortLock(void);
KESTROM_API short srvPrd_ComPortLock_vantrex(int* lock);
KESTROM_API short srvPrd_ComPortUnlock(void);
KESTROM_API short srvPrd_ComPortUnlock_vantrex(int lock);

// The port status of the port lock, which holds none.
//   unused         not read
//   status2, flag  null, or receive 0
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_LOCKED (-18)  the lock reported itself held
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_Status_Rd(int unused, unsigned char* status2, int* flag);

// Whether the debug marker file VANTREX.ONC exists in the program folder and opens for reading and
// writing.
// Results: 1 when it does, else 0.
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_Onc_Chk(void);
