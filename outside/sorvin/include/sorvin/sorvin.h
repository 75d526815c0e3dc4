/*
 * Sorvin: the trace library. It opens its own links to the inverters through the parameter library
 * (with the settings of KORV.SET) and shares each serial device with it, frame by frame. A drive samples
 * on its own clock; the library either streams the samples of one or more drives into the program's
 * areas from a thread of its own (real-time) or waits for one triggered recording and reads it whole.
 *
 * Results are 16-bit: SORVIN_OK or one of the codes of sorvin/result.h, whose texts are the trace texts of
 * the parameter library (srvPrd_ErrString_Get_Trc). Each function names the codes it gives.
 *
 * Threads: every function may be called from any thread; the status functions (getTrgStatus, getStatus,
 * getErrStatus) never exchange with a drive.
 */
#pragma once

#include "sorvin/result.h"
#include "sorvin/tracearea.h"
#include "sorvin/tracerequest.h"

#include <cstdint>

#define SORVIN_API extern "C" __attribute__((visibility("default")))

/* The block file WriteTraceParameter keeps and CreTrsMem reads, in the given folder. */
inline constexpr const char* SORVIN_BLOCK_FILE = "SORVTRG.BIN";
/* Samples of a triggered recording when bytes 30..31 of the block do not hold 1..1024. */
inline constexpr int SORVIN_DEFAULT_RECORD = 128;

/* --- Set-up --- */

/* Fills the 64-byte block from the block file in folder; without one, bytes 0..29 are the defaults
 * (byte 1 0x65, analog channels 1..3 on 15/2, 15/9, 15/11) and the rest 0. Sets byte 1 bit 7 (created).
 * kind is not read. Results: SORVIN_OK; SORVIN_ERR_START for a null folder or block. */
SORVIN_API short CreTrsMem(int kind, const char* folder, std::uint8_t* block);
/* Forgets the status words and the print information. Result SORVIN_OK. */
SORVIN_API short TrgInit(void);

/* --- Locks (taken port, trace, link; released in reverse) --- */

/* Holds the port of KORV.SET for the trace within this process (the parameter library is not blocked)
 * and writes its index into *port. Results: SORVIN_OK; SORVIN_ERR_START (null); SORVIN_ERR_IN_USE (held).
 */
SORVIN_API short TrgComPortLock(int* port);
/* Results: SORVIN_OK; SORVIN_ERR_START when the port is not held. */
SORVIN_API short TrgComPortUnLock(int port);
/* Takes the parameter library's trace lock (kind 1) and writes 1 into *lock.
 * Results: SORVIN_OK; SORVIN_ERR_START (null); SORVIN_ERR_IN_USE. */
SORVIN_API short TrgTraceLock(int* lock);
/* Results: SORVIN_OK; SORVIN_ERR_START when this process holds no trace lock. */
SORVIN_API short TrgTraceUnlock(void);

/* --- Links --- */

/* Opens a link to station (1..247, or 256 for the simulated drive) with KORV.SET's settings.
 * Results: SORVIN_OK with *handle; SORVIN_ERR_START (null handle); SORVIN_ERR_OPEN. */
SORVIN_API short TrgNetOpen(int station, int* handle);
/* Closes a link; a blocked TrgHistoricalTrace ends with SORVIN_ERR_STOPPED. Results: SORVIN_OK;
 * SORVIN_ERR_OPEN. */
SORVIN_API short TrgNetClose(int handle);

/* --- Triggered capture --- */

/* Keeps the trigger-source values of the capture for its print information. digEnable and digCond may
 * be null. Result 1. */
SORVIN_API short WriteSourceInf(int channel, std::uint16_t fullScale, std::uint16_t sign,
                                std::uint16_t levelPct, float level, std::uint16_t rising,
                                std::uint16_t position, std::uint16_t carrier, const std::uint16_t* digEnable,
                                const std::uint16_t* digCond);
/* Stops the trace of a drive and ends a blocked TrgHistoricalTrace with SORVIN_ERR_STOPPED. Station 0x100
 * means the station of the capture. Results: SORVIN_OK; SORVIN_ERR_LINK; SORVIN_ERR_NO_ANSWER;
 * SORVIN_ERR_REFUSED (the drive refused the stop); SORVIN_ERR_NOT_SUPPORTED. */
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
/* command 1 arms the drive and clears the trigger word of the capture before (getTrgStatus gives 0 until
 * the next TrgHistoricalTrace polls), 0 stops it (and ends a blocked TrgHistoricalTrace with
 * SORVIN_ERR_STOPPED).
 * *status (may be null) receives the drive's trace status word. Results: SORVIN_OK; SORVIN_ERR_START (a
 * command other than 0 and 1); SORVIN_ERR_LINK; SORVIN_ERR_NO_ANSWER; SORVIN_ERR_REFUSED;
 * SORVIN_ERR_NOT_SUPPORTED. */
SORVIN_API short TrgTraceCtrl(int handle, int station, int command, int reserved, std::int16_t* status);
/* Blocks until the recording of the armed drive (the station of channel 1 on the handle of slot
 * handleIndex of the request) has been read whole, polling its status; zeroes the counts of the areas
 * when it starts and writes the samples, the digital word into channel 4, only once all are read.
 * While it polls, getTrgStatus gives SORVIN_TRG_ARMED until the trigger fires, then SORVIN_TRG_FOUND with
 * the trigger's sample index and channel: analog channel n of the set-up as n (1..4), a digital trigger
 * as SORVIN_TRG_DIGITAL_CHANNEL. Result 1 read; 0 failed or stopped (getErrStatus: SORVIN_ERR_STOPPED
 * after a stop by TrgTraceCtrl, TraceStop or TrgNetClose from another thread; SORVIN_ERR_READ, the
 * recording failed; SORVIN_ERR_MEMORY, a lacks the room; a link's code). b and c may be null; spanMs is
 * not read. */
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
 * A ring read whose answer is lost (late, cut or bad) is made again from the first sample the station
 * still owes, which the drive keeps in its ring (1,024 samples) until a later read: nothing is lost to it,
 * and only samples the drive's ring dropped are flagged undelivered. A station that answers nothing for
 * the link's time-out since its first failed read ends the trace with SORVIN_ERR_NO_ANSWER, one whose
 * answers stay bad that long with SORVIN_ERR_LINK (getStatus both error bits, getErrStatus the code).
 * Result 1 started; 0 not (getErrStatus SORVIN_START_ARGUMENT .. SORVIN_START_LINK).
 */
SORVIN_API short TrgRealTimeTrace1(TraceRequest* request, int unused2, int unused3, TraceArea* a,
                                   TraceBitArea* b, TraceBitArea* c, TraceRealTimeRecord* record,
                                   int periodMs, int unused9, int unused10, int* flags, int unused12,
                                   std::int16_t unused13, int spanMs);
/* 1 stops the real-time trace: returns once the fill thread has ended and the drives are stopped; no
 * sample is written after it returns. Result SORVIN_OK. */
SORVIN_API short setTraceStopFlg(int flag);
/* Command word 0 stops the traces of every station of the request. Result 1; 0 when a stop failed. */
SORVIN_API short MultiInvTraceCommand(TraceRequest* request);

/* --- Status (no link I/O) --- */

/* SORVIN_TRG_ bits; channel and index (may be null) receive the trigger's channel and sample index.
 * Bits change in one atomic step each: a bit one thread sets is never lost to another's change. */
SORVIN_API std::int16_t getTrgStatus(std::uint16_t* channel, std::uint16_t* index);
SORVIN_API std::int16_t getStatus(void);
SORVIN_API std::int16_t getErrStatus(void);

/* --- Areas --- */

/* Allocates the four channel buffers of area a (channelBytes each, a multiple of 4) and sets its capacity;
 * buffers a had before are freed: no read may still fill them. id is not read. Result 1; 0 (null, size,
 * or no memory). */
SORVIN_API short GetTraceDataArea(int id, TraceArea* a, int channelBytes);
/* GetTraceDataArea for a caller that writes samples 0 .. written[c] - 1 of each channel c (four counts;
 * null: none) itself before anything reads them: only the samples from written[c] on are cleared. */
SORVIN_API short GetTraceDataAreaToFill(int id, TraceArea* a, int channelBytes, const std::uint32_t* written);
/* Allocates the status buffer, bytes / 4 samples of uint16, cleared. Result 1; 0. */
SORVIN_API short GetBnkStsArea(int bytes);
/* GetBnkStsArea for a caller that writes the first `written` status words itself before anything reads
 * them: only the words from there on are cleared. */
SORVIN_API short GetBnkStsAreaToFill(int bytes, std::uint32_t written);
SORVIN_API std::uint16_t* getBankBuff(void);
/* Releases every buffer the library allocated (both how 1 and 2): none is handed out again as it was, but
 * the library keeps the buffers of its last release for the next area of the same size, so their memory
 * stays with the process until then. Result 0. */
SORVIN_API short DeleteIDTraceArea(int id, int how);
/* Splits channel `channel` (1..4) of a into one byte per sample and bit: bits 0..7 into b, 8..15 into c
 * (c may be null), up to a's published count, which b and c then publish; the bit buffers belong to b and
 * c. On the area of the running real-time trace only the samples published since the last call with the
 * same b and c are split (all of them after a rebuild); any other area is split whole. Result 1; 0 (null a
 * or b, bad channel, memory). */
SORVIN_API short TrgDigitalMemSeparation(TraceArea* a, int channel, TraceBitArea* b, TraceBitArea* c);
/* Clears SORVIN_TRG_REBUILT. Result SORVIN_OK. */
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
