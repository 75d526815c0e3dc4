// CGetInverterData: the drive-access gate. Every drive-data object of the monitor windows, the trial run
// and the custom-parameter tool derives from it or holds one, and makes all its transfers through it, so
// that the window's worker and the user-interface thread take turns: one transfer of an object at a time.
//
// Who holds the gate: nobody (open), a gated call for the length of its transfer, or a Lock(true) from
// its return until Lock(false) or Resume. A Lock(true) that arrives while a call runs marks the gate as
// wanted; the call hands it over to the lock when it ends, so no other call slips in between.
//
// - Reads and PrimitiveWrite are gated calls: they wait (without a time limit; the link's own time-out
//   bounds each transfer) until the gate is open, hold it for the transfer and open it again.
// - A write runs with the gate held: Lock(true), WriteOneFunction, Lock(false). A WriteOneFunction on a
//   thread that does not hold the lock takes the gate itself, as a gated call does.
// - Lock(true) and Resume wait for a transfer in progress and pump no messages: they are for workers and
//   for a thread that may block. The user-interface thread uses openGate(), which returns at once.
//
// Results are the 16-bit results of the transfer unchanged (DriveAccess). Different objects do not
// serialise against each other; the link serialises the frames to one serial device.
//
// Threads: every operation may be called from any thread; the object must outlive every call on it.
#pragma once

#include "drive/driveaccess.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class CGetInverterData {
public:
    // The transfers go through access, which outlives the object; by default Kestrom's.
    explicit CGetInverterData(drovane::DriveAccess& access = drovane::kestromDriveAccess());
    CGetInverterData(const CGetInverterData&) = delete;
    CGetInverterData& operator=(const CGetInverterData&) = delete;
    virtual ~CGetInverterData();

    // Gated one-word read: the word of (number, group) into value, the response status word into status.
    short ReadOneFunction(int station, int number, int group, short* value, short* status);
    // Gated monitor read of count items (at most 21; more gives -1 without an exchange).
    short ReadMonitorFunctions(int station, int count, const unsigned char* numbers,
                               const unsigned char* groups, int* countOut, short* status,
                               unsigned short* values, unsigned short* firstWords);
    // Gated direct write of *word to (number, group): opens a link (its failure is the result; nothing is
    // closed then), writes one word, maps the response status into response (2 bytes at least) to 0 or
    // -71..-79, and closes the link on every path after the open.
    short PrimitiveWrite(short station, int number, int group, const unsigned short* word,
                         unsigned char* response);
    // One-word write of the record's value, for a caller that holds the gate with Lock(true); otherwise it
    // takes the gate itself.
    short WriteOneFunction(int station, const SPrdFnc_Data& record, short* status);

    // true: closes the gate and waits until no transfer runs; the calling thread holds it from then on.
    // false: opens it. Returns 0.
    short Lock(bool close);
    // Opens the gate if a lock holds it, then waits until no transfer runs. Returns 0.
    short Resume();
    // Opens the gate if a lock holds it, and returns at once (a running transfer goes on to its end).
    void openGate();

    // The station of the selected row of the connection file of connectTarget (2: REZ.CON), read afresh,
    // into *station: 0; -1 and *station unchanged when the file cannot be read or no row is selected.
    static short GetCurrentStation(short* station, int connectTarget);

    // True while a transfer of this object runs.
    [[nodiscard]] bool inCall() const noexcept { return inCall_.load(); }
    // Threads waiting at the gate or for a transfer to end (a hint for tests and diagnostics).
    [[nodiscard]] int waitingCount() const noexcept { return waiting_.load(); }

private:
    enum class Gate { Open, HeldByCall, HeldByLock, LockPending };

    // Runs transfer as a gated call.
    template <class Transfer>
    short gated(Transfer&& transfer);
    void enterCall(std::unique_lock<std::mutex>& lock);
    void leaveCall();
    void waitNoCall(std::unique_lock<std::mutex>& lock);
    [[nodiscard]] short primitiveWrite(short station, int number, int group, const unsigned short* word,
                                       unsigned char* response);

    drovane::DriveAccess& access_;
    mutable std::mutex lock_;
    std::condition_variable changed_;
    Gate gate_ = Gate::Open;
    std::thread::id lockOwner_;
    std::atomic<bool> inCall_{false};
    std::atomic<int> waiting_{0};
};
