// Texts of result codes, the fixed file table and the small common services.
//
// The text functions load the language library (resENG.DLL or resCHS.DLL in the program folder, as
// TevraINV.ini [Language] Language chooses) for the call and free it again. Output buffers belong to the
// caller; nothing is written past size bytes and a text is cut on a UTF-8 character boundary.
#pragma once

#include "kestrom/api.h"

// Text of a result code of this library into buf (size bytes with the NUL).
// A code above 0 takes language string 24000 + code, a code of 0 or below string 23000 + |code| (so the
// 16-bit result -22509 takes 45509). A code without a text gives "<label> = 0x%04X" (label string 27008)
// above 0 and "<label> = %d" (label string 27009) otherwise; the label is empty when the library cannot
// be loaded. SRVPRD_ERR_CANCEL has a text like any code.
// Returns 0; -1 when buf is null or size is below 1. Callable from several threads at once.
KESTROM_API short srvPrd_ErrString_Get(int code, int size, char* buf);

// As srvPrd_ErrString_Get for a code other than 0. For code 0, the text of the inverter status word
// status: 8192 and above takes string 18900 + status / 8192 (bits 13..15), else bit 2 takes string
// 18910; any other status empties buf and returns -1.
// Returns 0; -1 for a null buf, a size below 1 or a status without a text. Callable from several threads.
KESTROM_API short srvPrd_ErrStringGet(int code, unsigned short status, int size, char* buf);

// Text of a trace result code: -1 takes string 28039, any other code string 24500 + |code|; a code
// without a text gives "<label> = %d" with label string 27009.
// Returns 0; -1 when buf is null or size is below 1. Callable from several threads at once.
KESTROM_API short srvPrd_ErrString_Get_Trc(int code, int size, char* buf);

// Full path of a fixed file by its file id into out (SRVPRD_PATH_SIZE bytes). Ids 0 (KORV.SET) and
// 103 (BREXO_TR.IL) lie in Kestrom's own folder, every other id in the program folder; 3000 gives the
// program folder itself with a trailing '/'. Ids 90, 91 and 92 give a new file, created empty so that
// its unique name stays taken, named SdpTemp/SypTemp/PldTemp + six characters + .fpc/.syp/.pld.
// Returns 0; -1 for an id without a file, a null out, or a path that does not fit 259 bytes (out is
// then not written: a path is never cut). Callable from several threads at once.
KESTROM_API short srvPrd_FullPath_Get(int fileId, char* out);

// The system-condition texts of an inverter. No transfer of this library reads the record they come
// from, so the ten texts of 40 bytes are cleared and the call returns -1 (also for a null out).
KESTROM_API short srvPrd_SysCondition_Rd(int unused, char out[10][40]);

// Kept for callers that bind them; they do nothing and return 0.
KESTROM_API short srvPrd_ItiDatRunStatus_Rd(void);
KESTROM_API short srvPrd_Mon_fprintf(void);
