/*
 * Sorvin: the trace library. It opens its own links to the inverters through the parameter library
 * (with the settings of KORV.SET) and shares each serial device with it, frame by frame. A drive samples
 * on its own clock; the library either streams the samples of one or more drives into the program's
 * areas from a thread of its own (real-time) or waits for one triggered recording and reads it whole.
 *
 * Results are 16-bit. Unless a function says otherwise, 0 is success and a positive value is one of the
 * codes below, whose texts are the trace texts of the parameter library (srvPrd_ErrString_Get_Trc):
 *   1 SORVIN_ERR_START      the trace could not be started (an argument is missing or out of range)
 *   2 SORVIN_ERR_LINK       a communication error during the trace (time-out, bad frame, lost device)
 *   3 SORVIN_ERR_READ       the drive refused to hand over its samples
 *   4 SORVIN_ERR_OPEN       the link to the inverter cannot be opened
 *   5 SORVIN_ERR_IN_USE     the port or the trace lock is held
 *   6 SORVIN_ERR_STOPPED    the trace was stopped
 *   7 SORVIN_ERR_MEMORY     not enough memory for the trace data
 *   8 SORVIN_ERR_REFUSED    the drive refused the trace settings
 *   9 SORVIN_ERR_NO_ANSWER  the drive does not answer
 *   10 SORVIN_ERR_NOT_SUPPORTED  the drive has no trace
 * A real-time start that fails leaves getErrStatus at 100..104 (see TrgRealTimeTrace1).
 *
 * Threads: every function may be called from any thread; the status functions (getTrgStatus, getStatus,
 * getErrStatus) never exchange with a drive.
 */
#pragma once

#include "sorvin/tracearea.h"
#include "sorvin/tracerequest.h"

#include <cstdint>

#define SORVIN_API extern "C" __attribute__((visibility("default")))

#define SORVIN_ERR_START 1
#define SORVIN_ERR_LINK 2
#define SORVIN_ERR_READ 3
#define SORVIN_ERR_OPEN 4
#define SORVIN_ERR_IN_USE 5
#define SORVIN_ERR_STOPPED 6
#define SORVIN_ERR_MEMORY 7
#define SORVIN_ERR_REFUSED 8
#define SORVIN_ERR_NO_ANSWER 9
#define SORVIN_ERR_NOT_SUPPORTED 10

/* Real-time start errors (getErrStatus after TrgRealTimeTrace1 returned 0). */
#define SORVIN_START_ARGUMENT 100 /* a missing request or area, or no channel */
#define SORVIN_START_RUNNING 101  /* a real-time trace already runs */
#define SORVIN_START_LINK 102     /* a station's link failed */
#define SORVIN_START_REFUSED 103  /* a drive refused the set-up or the start */
#define SORVIN_START_MEMORY 104   /* the fill thread or its buffers could not be had */

/* getTrgStatus. */
#define SORVIN_TRG_FOUND 0x0001   /* triggered: the trigger fired; channel and index are valid */
#define SORVIN_TRG_WAITING 0x1000 /* real-time: no sample published yet */
#define SORVIN_TRG_REBUILT 0x2000 /* real-time: the area was full and has been rebuilt */
/* getStatus. */
#define SORVIN_STS_DONE 0x2000
#define SORVIN_STS_READ_ERROR 0x4000 /* error 3 alone */
#define SORVIN_STS_LINK_ERROR 0x8000 /* error 2 alone; both bits: getErrStatus holds the code */

/* The block file WriteTraceParameter keeps and CreTrsMem reads, in the given folder. */
#define SORVIN_BLOCK_FILE "SORVTRG.BIN"
/* Samples of a triggered recording when bytes 30..31 of the block do not hold 1..1024. */
#define SORVIN_DEFAULT_RECORD 128

/* --- Set-up --- */

/* Fills the 64-byte block from the block file in folder; without one, bytes 0..29 are the defaults
 * (byte 1 0x65, analog channels 1..3 on 15/2, 15/9, 15/11) and the rest 0. Sets byte 1 bit 7 (created).
 * kind is not read. Results: 0; SORVIN_ERR_START for a null folder or block. */
SORVIN_API short CreTrsMem(int kind, const char* folder, std::uint8_t* block);
/* Forgets the status words and the print information. Result 0. */
SORVIN_API short TrgInit(void);

/* --- Locks (taken port, trace, link; released in reverse) --- */

/* Holds the port of KORV.SET for the trace within this process (the parameter library is not blocked)
 * and writes its index into *port. Results: 0; SORVIN_ERR_START (null); SORVIN_ERR_IN_USE (held). */
SORVIN_API short TrgComPortLock(int* port);
/* Results: 0; SORVIN_ERR_START when the port is not held. */
SORVIN_API short TrgComPortUnLock(int port);
/* Takes the parameter library's trace lock (kind 1) and writes 1 into *lock.
 * Results: 0; SORVIN_ERR_START (null); SORVIN_ERR_IN_USE. */
SORVIN_API short TrgTraceLock(int* lock);
/* Results: 0; SORVIN_ERR_START when this process holds no trace lock. */
SORVIN_API short TrgTraceUnlock(void);

/* --- Links --- */

/* Opens a link to station (1..247, or 256 for the simulated drive) with KORV.SET's settings.
 * Results: 0 with *handle; SORVIN_ERR_START (null handle); SORVIN_ERR_OPEN. */
SORVIN_API short TrgNetOpen(int station, int* handle);
/* Closes a link; a blocked TrgHistoricalTrace ends with error 6. Results: 0; SORVIN_ERR_OPEN. */
SORVIN_API short TrgNetClose(int handle);

/* --- Triggered capture --- */

/* Keeps the trigger-source values of the capture for its print information. digEnable and digCond may
 * be null. Result 1. */
SORVIN_API short WriteSourceInf(int channel, std::uint16_t fullScale, std::uint16_t sign,
                                std::uint16_t levelPct, float level, std::uint16_t rising,
                                std::uint16_t position, std::uint16_t carrier, const std::uint16_t* digEnable,
                                const std::uint16_t* digCond);
/* Stops the trace of a drive and ends a blocked TrgHistoricalTrace with error 6. Station 0x100 means the
 * station of the capture. Results: 0; SORVIN_ERR_LINK; SORVIN_ERR_NO_ANSWER. */
SORVIN_API short TraceStop(int handle, int station);
/* Writes the edge of *trigEdge (1 rising, 2 falling, anything else kept) into byte 0 bit 4 of the block.
 * kind and folder are not read. Result 1; 0 for a null block. */
SORVIN_API short WriteLtrsTriggInf(int kind, const char* folder, std::uint8_t* block,
                                   const std::int16_t* trigEdge);
/* Sends the triggered set-up (bytes 0..29 of the block: sources, period nibble, trigger position and
 * level words, conditions) to the drive and keeps the block in the block file of folder. The channel
 * counts come from the sources present (analog bytes 10..17, digital bytes 18..25); the recording
 * length from bytes 30..31 (SORVIN_DEFAULT_RECORD unless 1..1024). Result 1; 0 on failure (getErrStatus
 * says why). */
SORVIN_API short WriteTraceParameter(int handle, int station, int kind, const char* folder,
                                     std::uint8_t* block);
/* command 1 arms the drive, 0 stops it (and ends a blocked TrgHistoricalTrace with error 6). *status
 * (may be null) receives the drive's trace status word. Results: 0; SORVIN_ERR_START; 2, 3, 9. */
SORVIN_API short TrgTraceCtrl(int handle, int station, int command, int reserved, std::int16_t* status);
/* Blocks until the recording of the armed drive (the station of channel 1 on the handle of slot
 * handleIndex of the request) has been read whole, polling its status; zeroes the counts of the areas
 * when it starts and writes the samples, the digital word into channel 4, only once all are read.
 * Result 1 read; 0 failed or stopped (getErrStatus: 6 after a stop by TrgTraceCtrl, TraceStop or
 * TrgNetClose from another thread). b and c may be null; spanMs is not read. */
SORVIN_API short TrgHistoricalTrace(TraceRequest* request, int reserved, TraceArea* a, TraceBitArea* b,
                                    TraceBitArea* c, std::uint16_t spanMs);

/* --- Real-time capture --- */

/* Sets up and starts every distinct station of the request's channels (the first analogCount channels
 * analog, then digitalCount digital, each on its request station and its handle slot) and one fill
 * thread that reads their rings and fills a from index 0: analog words widened to int32 with the sign
 * the drive reports, channel 4 the digital word when digital channels are traced, undelivered samples
 * flagged in the status buffer. Arguments 2, 3, 9, 10, 12 and 13 are not read; the trigger option bit
 * has no effect on the drive. A full area keeps new samples aside and sets SORVIN_TRG_REBUILT; the next
 * getTrgStatus rebuilds it on its caller's thread, the newest half first.
 * Result 1 started; 0 not (getErrStatus 100..104). */
SORVIN_API short TrgRealTimeTrace1(TraceRequest* request, int unused2, int unused3, TraceArea* a,
                                   TraceBitArea* b, TraceBitArea* c, TraceRealTimeRecord* record,
                                   int periodMs, int unused9, int unused10, int* flags, int unused12,
                                   std::int16_t unused13, int spanMs);
/* 1 stops the real-time trace: returns once the fill thread has ended and the drives are stopped; no
 * sample is written after it returns. Result 0. */
SORVIN_API short setTraceStopFlg(int flag);
/* Command word 0 stops the traces of every station of the request. Result 1; 0 when a stop failed. */
SORVIN_API short MultiInvTraceCommand(TraceRequest* request);

/* --- Status (no link I/O) --- */

/* SORVIN_TRG_ bits; channel and index (may be null) receive the trigger's channel and sample index. */
SORVIN_API std::int16_t getTrgStatus(std::uint16_t* channel, std::uint16_t* index);
SORVIN_API std::int16_t getStatus(void);
SORVIN_API std::int16_t getErrStatus(void);

/* --- Areas --- */

/* Allocates the four channel buffers of area a (channelBytes each, a multiple of 4) and sets its capacity;
 * buffers a had before are freed. id is not read. Result 1; 0 (null, size, or no memory). */
SORVIN_API short GetTraceDataArea(int id, TraceArea* a, int channelBytes);
/* Allocates the status buffer, bytes / 4 samples of uint16. Result 1; 0. */
SORVIN_API short GetBnkStsArea(int bytes);
SORVIN_API std::uint16_t* getBankBuff(void);
/* Frees every buffer the library allocated (both how 1 and 2). Result 0. */
SORVIN_API short DeleteIDTraceArea(int id, int how);
/* Splits channel `channel` (1..4) of a into one byte per sample and bit: bits 0..7 into b, 8..15 into c
 * (c may be null); the bit buffers belong to b and c. Result 1; 0 (null a or b, bad channel, memory). */
SORVIN_API short TrgDigitalMemSeparation(TraceArea* a, int channel, TraceBitArea* b, TraceBitArea* c);
/* Clears SORVIN_TRG_REBUILT. Result 0. */
SORVIN_API short ResetOffRingBuffSts(void);
/* Has no effect. Result 0. */
SORVIN_API short setMonitorKind(int tab);

/* --- Print information: kind 1 the current or loaded trace, 0 the triggered capture ---
 * A null text leaves its field; texts are cut to their field. Results 0; 1 for a kind other than 0, 1. */
SORVIN_API short setWaveInfForPrintFileName(int kind, const char* text);
SORVIN_API short setWaveInfForPrintTimeStamp(int kind, const char* text);
SORVIN_API short setWaveInfForPrintMcnType(int kind, const char* text);
/* trigEdge, trigCond: not read (the trigger texts come per channel). */
SORVIN_API short setWaveInfForPrintGraph(int kind, const char* span, const char* period,
                                         const std::int16_t* trigEdge, const std::int16_t* trigCond);
/* Channel 0..7: with trigSource, its level text and unit ("level unit") and flag; for channels 0..3 its
 * percent text; without, both flags 0 and texts empty. The trigger flag at 1686 is 1 while any channel is
 * a trigger source. */
SORVIN_API short setWaveInfForPrintTrgInf(int kind, int channel, int channelKind, int trigSource,
                                          int trigEdge, int trigCond, int trigMode, int trigOption,
                                          int percent, const char* levelText, const char* unitText);
/* Copies the print information of kind. Results 0; 1 (kind or null). */
SORVIN_API short getWaveInfForPrint(int kind, WaveInfo* info);
