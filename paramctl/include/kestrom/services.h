// Texts of result codes, the fixed file table and the small common services.
//
// The text functions load the language library (resENG.DLL or resCHS.DLL in the program folder, as
// TevraINV.ini [Language] Language chose when Kestrom was loaded) for the call and free it again: like
// the program, Kestrom keeps its language until it is started again. Output buffers belong to the
// caller; nothing is written past size bytes and a text is cut on a UTF-8 character boundary.
#pragma once

#include "kestrom/api.h"

// The text of a result code of this library.
//   code  a result: above 0 language string 24000 + code, 0 or below string 23000 + |code| (the 16-bit
//         result -22509 takes 45509). A code without a text gives "<label> = 0x%04X" (label string 27008)
//         above 0 and "<label> = %d" (label string 27009) otherwise; the label is empty when the library
//         cannot be loaded. SRVPRD_ERR_CANCEL has a text like any code
//   size  bytes of buf, the NUL included
//   buf   receives the text
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)  a null buf, or a size below 1
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_ErrString_Get(int code, int size, char* buf);

// The text of a result code, or of an inverter status word.
//   code    not 0: as srvPrd_ErrString_Get
//   status  with code 0: 8192 and above takes string 18900 + status / 8192 (bits 13..15), else the busy
//           bit (bit 2) takes string 18910; any other status empties buf
//   size, buf  as srvPrd_ErrString_Get
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)  a null buf, a size below 1, or a status without a text
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_ErrStringGet(int code, unsigned short status, int size, char* buf);

// The text of a trace result code.
//   code       -1 takes string 28039, any other code string 24500 + |code|; a code without a text gives
//              "<label> = %d" with label string 27009
//   size, buf  as srvPrd_ErrString_Get
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)  a null buf, or a size below 1
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_ErrString_Get_Trc(int code, int size, char* buf);

// The full path of a fixed file.
//   fileId  0 (KORV.SET) and 103 (BREXO_TR.IL) lie in Kestrom's own folder, every other id in the
//           program folder; 3000 gives the program folder itself with a trailing '/'. Ids 90, 91 and 92
//           give a new file, created empty so that its unique name stays taken, named
//           SdpTemp/SypTemp/PldTemp + six characters + .fpc/.syp/.pld
//   out     SRVPRD_PATH_SIZE bytes: receives the path; not written on a failure (a path is never cut)
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_GENERAL (-1)  an id without a file, a null out, or a path that does not fit 259 bytes
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_FullPath_Get(int fileId, char* out);

// The system-condition texts of an inverter. No transfer of this library reads the record they come
// from, so the ten texts are cleared.
//   unused  not read
//   out     null, or ten texts of 40 bytes
// Results: SRVPRD_ERR_GENERAL (-1), always.
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_SysCondition_Rd(int unused, char out[10][40]);

// Kept for callers that bind them; they do nothing.
// Results: SRVPRD_OK (0), always.
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_ItiDatRunStatus_Rd(void);
KESTROM_API short srvPrd_Mon_fprintf(void);
