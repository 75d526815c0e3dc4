// The connection table: the 32 numbered connection rows of the drives the system can reach (enable
// flag, station, name, probed state), the selected row and the DP-NET row, kept in the connection file
// KORV.CST (or REZ.CON) in the running program's folder.
//
// File form, lines ending with CR LF (LF accepted):
//   INV:FLAG:CONNECTED SETTING:0001,<selected row>,<DP-NET row>,<DP-NET connect>,<reading first time>
//   <title line>                                                  (skipped when read)
//   <row>,<enable>,<station>,<station 2>,<flag>,<name>,<state>    (one line per row, any order)
//
// Stations: 1..255 a drive on the line, 256 the link library's simulated drive, 0 none. States: 0 not
// probed, 1 absent, 2 present.
//
// The class is exported with its members, so callers share this layout. No lock: an object belongs to
// one thread, except Cancellation, which may be called from any thread while a probe runs.
#pragma once

#include "kestrom/api.h"

#include <atomic>
#include <cstdint>
#include <sys/stat.h>

inline constexpr int SRVPRD_CONNECTION_ROWS = 32;
inline constexpr int SRVPRD_CONNECTION_NAME_SIZE = 65; // 64 bytes of name and the NUL
inline constexpr int SRVPRD_STATION_SIMULATOR = 256;
// A row's nState.
inline constexpr int SRVPRD_ROW_NOT_PROBED = 0;
inline constexpr int SRVPRD_ROW_ABSENT = 1;
inline constexpr int SRVPRD_ROW_PRESENT = 2;

#pragma pack(push, 1)
// One connection row.
struct stConnectedSet {
    int nEnable;   // 0/1
    int nStation;  // 1..255, 256 the simulated drive, 0 none
    int nStation2; // same range; kept and written only
    int nFlag;     // 0/1; kept and written only
    int nState;    // SRVPRD_ROW_NOT_PROBED, SRVPRD_ROW_ABSENT or SRVPRD_ROW_PRESENT
    char szName[SRVPRD_CONNECTION_NAME_SIZE];
};
#pragma pack(pop)

class KESTROM_CLASS CConnectedSetData {
public:
    CConnectedSetData();
    CConnectedSetData(const CConnectedSetData& other);
    CConnectedSetData& operator=(const CConnectedSetData& other);
    virtual ~CConnectedSetData();

    // Reads the connection file (null: the program folder's KORV.CST) without changing it. Clears the
    // table first (not the cancel flag). A file with fewer than 32 row lines reads without failing, its
    // missing rows empty, and writeData writes back only the rows it had (and those set since).
    // Returns 0; -1 no file or not a connection file; -3 a bad row line (reading stops there; the rows
    // before it stay). The file's status is kept for IsChange.
    int readData(char* path);
    // Replaces the connection file (null: as readData) in one step with the header, the title line and
    // the rows. Refuses with -1, leaving the file as it is, while the last readData failed on a
    // connection file (the table would hold only part of it); a missing or foreign file does not block.
    // Returns 0, -1 (refused, or the file cannot be created or written).
    int writeData(char* path);
    // 1 when the file last read cannot be examined or its modification time (to the nanosecond) or size
    // differs from when it was read; else 0.
    int IsChange();

    // Row 1..32 into *out; -1 for another row or a null out.
    int getInformation(int row, stConnectedSet* out);
    // Row 1..32 from in: station 1..255 stores every field (the name cut to 64 bytes); station -1 clears
    // the row but keeps the name; any other station, another row or a null in gives -1. The third
    // argument is not used.
    int setConntectionInf(int row, const stConnectedSet* in, int ignored);
    int getConnectionNo();  // the selected row, 0 none
    int getConnectionKNo(); // its station, 0 when none is selected
    // Row 0..32 with a station (0 always) becomes the selected row; else -1.
    int setConnectionNo(int row);
    int getDPNetConnectionNo();
    int setDPNetConnectionNo(int row); // the rule of setConnectionNo
    int getDP_NET_Connect();
    void setDP_NET_Connect(int connect);
    int IsReadingFirstTime(); // 1 when the header's reading-first-time flag is set
    int getConnectionNum();   // always 32
    // Copies the model kind of every row as the last probe found it (3 until probed); nothing for null.
    void getInvType(short out[SRVPRD_CONNECTION_ROWS]);

    // Model kind of the drive at station from its M23 type word: bits 12..15 of 4 give 2, 5 give 0,
    // 7 give 5, 9 give 6, 11 give 1, 14 give 4, any other 3; station 256 gives 3; -1 when M23 cannot be
    // read.
    int getInvInf(int station);
    // 1 when the drive at station (-1: the selected row's) reports bit 2 in the status of reading r67;
    // 0 for station 0 or 256 or a failed read.
    int IsProcessing(int station);
    // Probes rows 1..32 until cancelled: a disabled row is absent (model kind 3); an enabled row without
    // station is absent; station 256 is present (3); another station is present with its model kind
    // when that is 2 or 3, else absent (3). Returns 0; the file is not written.
    int readStateFromAmp();
    // Without a link: every enabled row with a station present, every other absent, until cancelled.
    int setnState();
    void resetnState(int row); // row 1..32 becomes absent
    // Stops a running probe before its next row; may be called from any thread. Returns 0.
    int Cancellation();

    // The running program's folder with a trailing separator into out (SRVPRD_PATH_SIZE bytes); 0.
    int getPath(char* out);
    // Station text of a list entry: 1..255 "%d", 256 "S", 0 empty (0); any other -1 (out empty).
    int getStringOfIDNumber(int station, char* out);
    int initMember(); // clears the table as the default constructor; 0

private:
    int IsConnectionFile(char* line);
    int setDataToMember(char* line);
    void clearTable();

public:
    int m_nConnectionNo;
    int m_nReadingFirstTime;
    int m_nDPNetConnectionNo;
    int m_nDPNetConnect;
    stConnectedSet m_Row[SRVPRD_CONNECTION_ROWS];
    struct stat m_FileStat;
    char m_szPath[SRVPRD_PATH_SIZE];
    std::atomic<int> m_nCancel;
    short m_nInvType[SRVPRD_CONNECTION_ROWS];

private:
    // Rows the file had when read and rows set since (bit row-1); what writeData writes.
    std::uint32_t m_nRowsKept;
    // The last readData failed after the file proved to be a connection file.
    int m_nReadFailed;
};

// Flat functions; each reads the connection file of the link library's selection type (2: REZ.CON,
// any other KORV.CST) into a table of its own.

// One row of the connection file.
//   row      1..32
//   probe    1: the drives are probed first (the file is not written); the outputs still give the row as
//            the file gave it
//   rows     null, or receives 32
//   station  null, or receives the row's station
//   name     null, or SRVPRD_CONNECTION_NAME_SIZE bytes: receives the row's name
//   state    null, or receives the row's state
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_FILE (-3)  the file cannot be read
//   SRVPRD_ERR_KIND (-5)  the row is outside 1..32
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_AmpData_Rd(short row, int probe, int* rows, int* station, char* name, int* state);

// The selected row of the connection file.
//   row  null, or receives the row
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_FILE (-3)  the file cannot be read
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_Amp_Rd(short* row);

// The station of the connection file's selected row.
//   station  null, or receives the station
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_FILE (-3)  the file cannot be read
//   SRVPRD_ERR_KIND (-5)  no row is selected
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_TargetAmpKyoku_Rd(int* station);

// Link test: opens and closes a link to the station of the selected row.
//   unused  not read
// Results:
//   SRVPRD_OK (0)
//   SRVPRD_ERR_FILE (-3), SRVPRD_ERR_KIND (-5)  as srvPrd_TargetAmpKyoku_Rd
//   a link result                               the link does not open (srvPrd_Onc_Net_Open)
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_Open_SysCondition_Rd_Close(int unused);

// Counts the rows of the connection file whose station is not 999.
//   count                      null, or receives the number of such rows among those read
//   row, station, name, state  null, or receive the first such row as srvPrd_AmpData_Rd gives it
// Results: the result of reading the last row (srvPrd_AmpData_Rd).
// Threads: callable from several threads at once.
KESTROM_API short srvPrd_Yukou_AmpData_Rd(int* count, int* row, int* station, char* name, int* state);
