// Result codes of Kestrom's functions: 16-bit signed, 0 for success, negative for a failure. The link
// library's own results pass through unchanged. Every code has its text in the language library
// (srvPrd_ErrString_Get); SRVPRD_ERR_CANCEL is the user's own cancel and is not shown as an error.
#pragma once

inline constexpr short SRVPRD_OK = 0;
inline constexpr short SRVPRD_ERR_GENERAL = -1;     // bad argument, an item without data, a general failure
inline constexpr short SRVPRD_ERR_WRITE = -2;       // a line cannot be written, or a file lacks a line
inline constexpr short SRVPRD_ERR_FILE = -3;        // a file cannot be opened or created, or a line is bad
inline constexpr short SRVPRD_ERR_KIND = -5;        // wrong file kind or contents, a row out of range
inline constexpr short SRVPRD_ERR_NO_SUBTITLE = -6; // the function code is not in use
inline constexpr short SRVPRD_ERR_NO_TARGET = -7;   // neither a path nor a file name to write to
inline constexpr short SRVPRD_ERR_SAME_FILE = -8;   // copy source and target are the same file
inline constexpr short SRVPRD_ERR_LINK_OPEN = -14;  // the link to the inverter does not open
inline constexpr short SRVPRD_ERR_RANGE = -15;      // a value refused, or a dependent change failed
inline constexpr short SRVPRD_ERR_LOCKED = -18;     // the port lock or the trace lock is held
inline constexpr short SRVPRD_ERR_CREATE = -24;     // a parameter file cannot be created
inline constexpr short SRVPRD_ERR_BCD_DIGITS = -26; // a BCD number with bad digits or too many decimals
inline constexpr short SRVPRD_ERR_CANCEL = -31;     // cancelled by the user
inline constexpr short SRVPRD_ERR_NO_MEMORY = -40;  // no memory for a work block
inline constexpr short SRVPRD_ERR_READ_ONLY = -41;  // the function code is read-only
inline constexpr short SRVPRD_ERR_STOP_ONLY = -43;  // a stop-only code not written while the inverter runs
inline constexpr short SRVPRD_ERR_PROTECTED = -63;  // a protected code refused by the write
inline constexpr short SRVPRD_ERR_RUNNING = -64;    // the inverter runs

// The transfer mark (nTransferMark) of a code whose value in a parameter file was no number or lay outside
// the code's range: the code kept the value of its table. Only the read that refused the value sets it; a
// parameter file never keeps it.
inline constexpr short SRVPRD_MARK_FILE_VALUE = SRVPRD_ERR_KIND;

// Inverter status 1..9 of a failed exchange: -71..-79. Status 4 means the inverter lacks the code.
inline constexpr short SRVPRD_ERR_INV_STATUS_FIRST = -71;
inline constexpr short SRVPRD_ERR_ABSENT = -74;
inline constexpr short SRVPRD_ERR_INV_STATUS_LAST = -79;

// The model data written before a whole-set write (connection type 2) failed: 43027, which the 16-bit
// result carries as -22509.
inline constexpr short SRVPRD_ERR_PREWRITE = -22509;
inline constexpr int SRVPRD_PREWRITE_MESSAGE = 43027;

// The result for inverter status 1..9.
[[nodiscard]] constexpr short srvPrdInverterStatusResult(int status) noexcept {
    return static_cast<short>(-70 - status);
}
