/*
 * Lumeqa: the link to the inverters.
 *
 * Every function has C linkage and returns a 16-bit result: 0 for success, a positive LUMEQA_ERR_ code
 * for a link fault. A refusal by the drive is not a link fault: the exchange returns 0 and the drive's
 * inverter status is in bits 12..15 of the response status word (see "Status word" below). All words
 * in the callers' buffers are 16-bit little-endian; the blocks are packed.
 *
 * Stations
 *   1..247  a drive on a serial line, spoken to with Modbus RTU. The port text "COMn" of the open block
 *           names the serial device through the settings file LUMEQA.INI in the program folder:
 *               [COM1]
 *               ; default /dev/ttyS<n-1>; any serial device or pseudo-terminal
 *               Device=/dev/ttyUSB0
 *               ; N, E or O; default E
 *               Parity=E
 *               ; 1 or 2; default 1
 *               StopBits=1
 *           A value runs to the end of its line: a comment stands on a line of its own.
 *           A pseudo-terminal cannot keep a parity setting: on one the line always runs 8N2, which has
 *           the same 11-bit characters as the default 8E1.
 *   256     the simulated drive inside this library (no port); Onc_SIM_FuncTable_init feeds it.
 *   0 and 248..255 cannot be addressed on Modbus RTU (0 would be a broadcast): the open fails with
 *           LUMEQA_ERR_STATION and nothing is sent. Nothing is ever broadcast.
 *
 * Time-out
 *   The time-out text of the open block, in milliseconds, bounds the wait for the first byte of an
 *   answer after the request has left; it is raised to at least LUMEQA_TIMEOUT_FLOOR_MS, which a real
 *   line with a USB adapter and a drive's own turnaround can meet. Within an answer the bytes may not
 *   pause for longer than 50 ms.
 *
 * One serial device, many links
 *   All links to one device share it: their exchanges are serialised, so links of several threads
 *   never interleave frames, and a second link to a station opens and works while the first is open.
 *   The device is opened with the first link and closed with the last; it is locked against other
 *   programs while open. After any failed exchange the line is drained before the next request: input
 *   is dropped until at least the time-out has passed since the failure and the line has been quiet
 *   for 20 ms, so that an answer up to about twice the time-out late is never taken for the next one.
 *   The device owes that drain, not the link: it holds through the close of every link and the device's
 *   reopening, so a caller that opens a link for each exchange is kept from a late answer as well.
 *   A device that goes away gives LUMEQA_ERR_DEVICE_LOST on every exchange of the links that use it;
 *   the next Onc_Net_Open_General opens it again (once; it does not retry).
 *
 * Status word (word 0 of a response, and the status of Onc_Mon_Rd and Onc_FuncTable_Rd)
 *   Bits 12..15, the inverter status, are 0 when the drive did what was asked. A Modbus exception
 *   answer becomes:
 *       exception 1 illegal function       0x1000  status 1: the drive does not know the request
 *       exception 2 illegal data address   0x4000  status 4: the drive does not have the code
 *       exception 3 illegal data value     0x3000  status 3: the drive refused the request or value
 *       exception 4 device failure         0x9000  status 9: the drive failed
 *       exception 6 device busy            0x7004  status 7 with bit 2: the drive is busy
 *       exception 8 memory parity error    0x8000  status 8: the drive's memory failed its check
 *       any other exception                0x9000
 *   The drive's own bits below 12 come with one-word reads, monitor reads and function-table reads;
 *   runs of two or more words carry only the bits of an exception. With status 0 they say:
 *       bit 0  LUMEQA_STATUS_ALARM           the drive has an alarm (it has tripped)
 *       bit 1  LUMEQA_STATUS_WRITE_REFUSED   the drive takes no whole-set write now
 *       bit 2  LUMEQA_STATUS_BUSY            the drive is busy (for example while it initialises its
 *                                            data)
 *       bit 3  LUMEQA_STATUS_LINK_RUN        the run command comes from the link (H30 bit 1)
 *       bit 4  LUMEQA_STATUS_LINK_FREQUENCY  the frequency command comes from the link (H30 bit 0)
 *
 * Thread safety
 *   Every function may be called from several threads at once. A handle may be closed while another
 *   thread still exchanges on it: that exchange ends normally, later ones get LUMEQA_ERR_HANDLE.
 */
#ifndef LUMEQA_LUMEQA_H
#define LUMEQA_LUMEQA_H

#include <stdint.h>

#ifdef __cplusplus
#define LUMEQA_API extern "C" __attribute__((visibility("default")))
#else
#define LUMEQA_API __attribute__((visibility("default")))
#endif

/* Results. */
#define LUMEQA_OK 0
#define LUMEQA_ERR_ARGUMENT 1 /* an argument is missing or outside its range; nothing was sent */
#define LUMEQA_ERR_HANDLE 2   /* the handle names no open link */
#define LUMEQA_ERR_STATION 3  /* the station cannot be addressed: open refused, nothing sent */
#define LUMEQA_ERR_LINK_SETTINGS                                                                             \
    4                            /* unreadable port, baud or time-out text or settings-file value, or        \
                                    the device is already open with other line settings */
#define LUMEQA_ERR_DEVICE_OPEN 5 /* the serial device cannot be opened (missing, no permission) */
#define LUMEQA_ERR_PORT_IN_USE 6 /* another program holds the serial device */
#define LUMEQA_ERR_DEVICE_LOST 7 /* the device went away; the next link opens it again */
#define LUMEQA_ERR_TIMEOUT 8     /* no answer, or no whole answer, within the time-out */
#define LUMEQA_ERR_FRAME                                                                                     \
    9                                /* an answer with a bad CRC, from another station, of a wrong length    \
                                        or content, or a line that would not fall quiet */
#define LUMEQA_ERR_TOO_MANY_LINKS 10 /* LUMEQA_MAX_LINKS links are open */
#define LUMEQA_ERR_NOT_SUPPORTED 11  /* the link has no such service */
#define LUMEQA_ERR_INTERNAL 12       /* the link could not do its work (out of memory) */

#define LUMEQA_TIMEOUT_FLOOR_MS 100
#define LUMEQA_MAX_LINKS 1024
#define LUMEQA_SIMULATOR_STATION 256

/* Fixed arguments of Onc_Primitive_Acs. */
#define LUMEQA_ACCESS_FUNCTION_CODE 99 /* access: function codes by number and wire group code */
#define LUMEQA_UNIT_WORD 3             /* unit: 16-bit words */
#define LUMEQA_OP_READ 0
#define LUMEQA_OP_WRITE 17
#define LUMEQA_MAX_READ_WORDS 125
#define LUMEQA_MAX_WRITE_WORDS 123

/* Onc_Mon_Rd. */
#define LUMEQA_MONITOR_ITEM_READ 0x0103 /* item kind: read one word */
#define LUMEQA_MAX_MONITOR_ITEMS 21
#define LUMEQA_ITEM_VALID 0x0080 /* item state of an item the drive answered */

/* Onc_FuncTable_Rd. */
#define LUMEQA_TABLE_REQUEST 3
#define LUMEQA_MAX_TABLE_ENTRIES 5
#define LUMEQA_TABLE_ENTRY_BYTES 14
/* Flag bits of an entry's first word. */
#define LUMEQA_ENTRY_VISIBLE 0x0001             /* the code is shown */
#define LUMEQA_ENTRY_WRITABLE 0x0004            /* clear: the code is read-only */
#define LUMEQA_ENTRY_WRITABLE_RUNNING 0x0100    /* clear: the code is written only while stopped */
#define LUMEQA_ENTRY_KEEP_SPECIAL 0x0400        /* the code keeps its special values (OFF, 999) */
#define LUMEQA_ENTRY_ZERO_OUTSIDE_LIMITS 0x0800 /* 0 is allowed outside the code's limits */

/* Bits below 12 of a status word that the drive sets itself (see "Status word"). */
#define LUMEQA_STATUS_ALARM 0x0001
#define LUMEQA_STATUS_WRITE_REFUSED 0x0002
#define LUMEQA_STATUS_BUSY 0x0004
#define LUMEQA_STATUS_LINK_RUN 0x0008
#define LUMEQA_STATUS_LINK_FREQUENCY 0x0010

/*
 * Codes that every drive keeps at the same address whatever its model, as function number and wire
 * group code: the callers of this link read them without a function-code table.
 */
#define LUMEQA_M14_NUMBER 14 /* M14, the run state: bit 0 forward, bit 1 reverse */
#define LUMEQA_M14_GROUP 8
#define LUMEQA_M23_NUMBER 23 /* M23, the type word: the series in bits 12..15 */
#define LUMEQA_M23_GROUP 8
#define LUMEQA_R67_NUMBER 67 /* r67: the status word of its read has LUMEQA_STATUS_BUSY */
#define LUMEQA_R67_GROUP 10
#define LUMEQA_N03_NUMBER 3 /* n03, which scales the speed codes */
#define LUMEQA_N03_GROUP 251
#define LUMEQA_U97_NUMBER 97 /* u97, the initial-value set */
#define LUMEQA_U97_GROUP 250
#define LUMEQA_U98_NUMBER 98 /* u98, the capacity */
#define LUMEQA_U98_GROUP 250
#define LUMEQA_K50_NUMBER 50 /* K50, the sub-series */
#define LUMEQA_K50_GROUP 253

/*
 * The copy-target flags of a drive behind a copy adapter: wire group code 247; function number 0 is the
 * control word, 1..98 hold the flag words, 99 takes the end mark.
 */
#define LUMEQA_COPY_TARGET_GROUP 247
#define LUMEQA_COPY_TARGET_CONTROL 0
#define LUMEQA_COPY_TARGET_FIRST_FLAGS 1
#define LUMEQA_COPY_TARGET_END_MARK 99

/* CommExecProc. */
#define LUMEQA_MAX_RAW_COMMAND 250
#define LUMEQA_MAX_RAW_RESPONSE 250

/* The open block, 96 bytes. The texts need no terminating zero when they fill their field. */
#pragma pack(push, 1)
typedef struct OncOpenBlock {
    char szPort[20];         /* "COM" and the port number 1..255 ("COM1") */
    char szBaud[20];         /* "2400", "4800", "9600", "19200" or "38400" */
    char szStationField[20]; /* accepted and not used */
    char szTimeOut[20];      /* time-out in milliseconds, decimal, 0 or more */
    int32_t nOption1;        /* link option 1: accepted and not used */
    int32_t nOption2;        /* link option 2: accepted and not used */
    int32_t nStation;        /* 1..247, or 256 for the simulated drive */
    int32_t nHandle;         /* written: the link's handle, or -1 when the open failed */
} OncOpenBlock;
#pragma pack(pop)

#ifdef __cplusplus
static_assert(sizeof(OncOpenBlock) == 96, "the open block is 96 bytes");
#endif

/* The parameter set of Kestrom; only its address passes through here. */
struct SPrdPara_Data;

/*
 * Opens a link to block->nStation with the block's settings and writes its handle into block->nHandle.
 * For station 256 the port and baud texts are not read. Station 1..247: the serial device that the
 * port text names is opened (or shared, when a link to it is open).
 * Results: 0; LUMEQA_ERR_ARGUMENT (null block); LUMEQA_ERR_STATION; LUMEQA_ERR_LINK_SETTINGS;
 * LUMEQA_ERR_DEVICE_OPEN; LUMEQA_ERR_PORT_IN_USE; LUMEQA_ERR_TOO_MANY_LINKS. On failure nHandle is -1.
 */
LUMEQA_API short Onc_Net_Open_General(OncOpenBlock* block);

/*
 * Closes a link. The last link to a serial device closes the device.
 * Results: 0; LUMEQA_ERR_HANDLE for an unknown or already closed handle.
 */
LUMEQA_API short Onc_Net_Close(int handle);

/*
 * Reads or writes `count` consecutive words from the function code (number, group): one Modbus read
 * (function 03) or write (function 16) of the holding registers (group << 8) | number onward. A
 * one-word read goes as a monitor read of one item, so that the drive's own status bits come with it.
 *   access  LUMEQA_ACCESS_FUNCTION_CODE (99);  unit  LUMEQA_UNIT_WORD (3)
 *   op      LUMEQA_OP_READ (0): count 1..125, writeBytes and writeData not read,
 *           responseBytes at least 2 + 2 * count;
 *           LUMEQA_OP_WRITE (17): count 1..123, writeBytes at least 2 * count, responseBytes at least 2
 *   station the link's station;  number, group 0..255; the run may not go past register 0xFFFF
 *   reserved1, reserved2  not read
 * The response gets the status word and, for a read, the count words read; on a non-zero result those
 * bytes are zero. A drive that does not have one of the codes answers the whole run with status 4 and
 * writes none of it.
 * Results: 0; LUMEQA_ERR_ARGUMENT; LUMEQA_ERR_HANDLE; LUMEQA_ERR_TIMEOUT; LUMEQA_ERR_FRAME;
 * LUMEQA_ERR_DEVICE_LOST.
 */
LUMEQA_API short Onc_Primitive_Acs(int handle, int station, int access, int op, int unit, int count,
                                   int number, int group, int reserved1, int reserved2, int writeBytes,
                                   const void* writeData, int responseBytes, void* response);

/*
 * Reads up to 21 monitor items in one exchange.
 *   request   word n (0..21), then per item: word LUMEQA_MONITOR_ITEM_READ (0x0103), byte function
 *             number, byte wire group code
 *   status    null, or receives the status word
 *   response  room for 2 + 4 * n bytes: word k, the number of items answered (n), then per item its
 *             state word (LUMEQA_ITEM_VALID, or 0 for a code the drive does not have, whose value is 0)
 *             and its value word
 * On a non-zero result *status and those response bytes are zero.
 * Results: as Onc_Primitive_Acs.
 */
LUMEQA_API short Onc_Mon_Rd(int handle, int station, const void* request, short* status, void* response);

/*
 * Reads 1..5 consecutive function-table entries in one exchange.
 *   request   byte LUMEQA_TABLE_REQUEST (3), byte n (1..5), byte first function number, byte wire
 *             group code, word response length (at least 2 + 14 * n; first number + n at most 256)
 *   status    null, or receives the status word
 *   response  the status word again, then n entries of LUMEQA_TABLE_ENTRY_BYTES (14): u16 flags
 *             (LUMEQA_ENTRY_ bits), u16 unit (its high byte numbers the unit name), u16 0, byte
 *             attribute, byte 0, u16 default, u16 upper limit, u16 lower limit. A code the drive does
 *             not have gives an all-zero entry.
 * On a non-zero result *status and those response bytes are zero.
 * Results: as Onc_Primitive_Acs.
 */
LUMEQA_API short Onc_FuncTable_Rd(int handle, int station, const void* request, short* status,
                                  void* response);

/*
 * Raw exchange: sends `length` (1..250) command bytes to the link's station and writes the drive's
 * answer to response: byte 0 the drive's result, bytes 1..2 the payload length p, then p bytes; the
 * answer is p + 3 bytes, at most 250. The simulated drive echoes the command as the payload. When the
 * drive answers with a Modbus exception, byte 0 is the inverter status of the exception (see "Status
 * word") and the payload is empty.
 *   handle, station  the link and its station;  reserved  not read
 * On a non-zero result the first 3 response bytes are zero.
 * Results: as Onc_Primitive_Acs.
 */
LUMEQA_API short CommExecProc(int handle, int station, const void* command, unsigned short length,
                              void* response, int reserved);

/*
 * The general access of the link. This link has none to offer: after checking the handle it returns
 * LUMEQA_ERR_NOT_SUPPORTED (LUMEQA_ERR_HANDLE for an unknown handle) and touches no buffer.
 */
LUMEQA_API short Onc_General_Acs(int handle, int station, int kind, const void* request, int requestBytes,
                                 void* response, int responseBytes);

/*
 * The connection type: 0 at load, changed only here; any value is kept. GetConnectSelType returns the
 * same value: the connection selection follows the connection type. Results: SetConnectType 0.
 */
LUMEQA_API short SetConnectType(int type);
LUMEQA_API int GetConnectType(void);
LUMEQA_API int GetConnectSelType(void);

/*
 * Hands the simulated drive (station 256) a freshly loaded parameter set. The drive takes from it, for
 * every code in use, the wire group code, function number, attribute, flags, unit, default and limits
 * as transfer words, and its current value as the code's word; it keeps no pointer to the set. Until
 * the reader of parameter sets is installed (see lumeqa/simulator.h) the drive keeps its built-in table
 * and the result is LUMEQA_ERR_NOT_SUPPORTED.
 * Results: 0; LUMEQA_ERR_ARGUMENT (null set, or a set the reader cannot use);
 * LUMEQA_ERR_NOT_SUPPORTED.
 */
LUMEQA_API short Onc_SIM_FuncTable_init(struct SPrdPara_Data* set);

#endif
