// Result codes and status words of the trace library's functions. Results are 16-bit: 0 is success and a
// positive value one of the codes below. Every code has its text in the language library, the trace texts
// of the parameter library (srvPrd_ErrString_Get_Trc: string 24500 + code); the start codes have the
// program's own texts.
#pragma once

#include <cstdint>

inline constexpr short SORVIN_OK = 0;
inline constexpr short SORVIN_ERR_START = 1; // an argument is missing or out of range
inline constexpr short SORVIN_ERR_LINK =
    2; // a link fault during the trace: a bad or cut frame, a lost device
inline constexpr short SORVIN_ERR_READ = 3;           // the drive refused to hand over its samples
inline constexpr short SORVIN_ERR_OPEN = 4;           // the link to the inverter cannot be opened
inline constexpr short SORVIN_ERR_IN_USE = 5;         // the port or the trace lock is held
inline constexpr short SORVIN_ERR_STOPPED = 6;        // the trace was stopped
inline constexpr short SORVIN_ERR_MEMORY = 7;         // not enough memory for the trace data
inline constexpr short SORVIN_ERR_REFUSED = 8;        // the drive refused the trace settings
inline constexpr short SORVIN_ERR_NO_ANSWER = 9;      // the drive answered nothing within the link's time-out
inline constexpr short SORVIN_ERR_NOT_SUPPORTED = 10; // the drive has no trace

// Why a real-time start failed: getErrStatus after TrgRealTimeTrace1 returned 0. Each has a start text of
// the program's own, in this order.
inline constexpr short SORVIN_START_ARGUMENT = 100; // a missing request or area, or no channel
inline constexpr short SORVIN_START_RUNNING = 101;  // a real-time trace already runs
// An area the channels need has no buffer, or the fill thread or its buffers could not be had.
inline constexpr short SORVIN_START_MEMORY = 102;
inline constexpr short SORVIN_START_REFUSED = 103; // a drive refused the set-up or the start
inline constexpr short SORVIN_START_LINK = 104;    // a station did not answer the set-up or the start
inline constexpr short SORVIN_START_FIRST = SORVIN_START_ARGUMENT;
inline constexpr short SORVIN_START_LAST = SORVIN_START_LINK;

// getTrgStatus: the trigger word.
inline constexpr std::uint16_t SORVIN_TRG_FOUND =
    0x0001; // triggered: the trigger fired; channel, index valid
inline constexpr std::uint16_t SORVIN_TRG_ARMED = 0x0004;   // triggered: armed, the trigger has not fired yet
inline constexpr std::uint16_t SORVIN_TRG_WAITING = 0x1000; // real-time: no sample published yet
inline constexpr std::uint16_t SORVIN_TRG_REBUILT = 0x2000; // real-time: the full area has been rebuilt
inline constexpr std::uint16_t SORVIN_TRG_NO_CHANNEL = 0x8000; // triggered: the trigger channel is not valid

// getStatus: how a trace ended.
inline constexpr std::uint16_t SORVIN_STS_DONE = 0x2000;       // real-time: finished
inline constexpr std::uint16_t SORVIN_STS_READ_ERROR = 0x4000; // error SORVIN_ERR_READ alone
inline constexpr std::uint16_t SORVIN_STS_LINK_ERROR = 0x8000; // error SORVIN_ERR_LINK alone
// Both error bits: getErrStatus holds the code.
inline constexpr std::uint16_t SORVIN_STS_ERRORS = SORVIN_STS_READ_ERROR | SORVIN_STS_LINK_ERROR;
// Any bit of these: the trace has ended.
inline constexpr std::uint16_t SORVIN_STS_ENDED = SORVIN_STS_DONE | SORVIN_STS_ERRORS;

// The area channel (1..4, as TrgDigitalMemSeparation counts) that carries the digital word.
inline constexpr int SORVIN_DIGITAL_CHANNEL = 4;
// The trigger channel of a digital trigger (getTrgStatus); analog channels count from 1.
inline constexpr std::uint16_t SORVIN_TRG_DIGITAL_CHANNEL = 0;
