/*
 * Makes the transfers of one object take turns by a state, gate_, that the mutex lock_ guards and
 * changed_ signals. Gated calls enter through enterCall(), run the transfer without the mutex and
 * leave through leaveCall(); Lock() keeps the gate across several writes of its thread. inCall_
 * tells apart a gate that is merely held from one with a transfer running. The waiters wait for
 * different conditions, so changes are announced with notify_all().
 */
#include "drive/getinverterdata.h"

#include "kestrom/connectedset.h"
#include "kestrom/link.h"
#include "kestrom/result.h"
#include "lumeqa/lumeqa.h"
#include "ui/controls/connectionlist.h"

namespace {

// Counts a thread as waiting while it lives.
class WaitingMark {
public:
    explicit WaitingMark(std::atomic<int>& count) : count_(count) { ++count_; }
    WaitingMark(const WaitingMark&) = delete;
    WaitingMark& operator=(const WaitingMark&) = delete;
    ~WaitingMark() { --count_; }

private:
    // Atomic because waitingCount() reads it without the mutex.
    std::atomic<int>& count_;
};

} // namespace

CGetInverterData::CGetInverterData(drovane::DriveAccess& access) : access_(access) {}

CGetInverterData::~CGetInverterData() = default;

void CGetInverterData::enterCall(std::unique_lock<std::mutex>& lock) {
    {
        const WaitingMark mark(waiting_);
        changed_.wait(lock, [this] { return gate_ == Gate::Open; });
    }
    gate_ = Gate::HeldByCall;
    inCall_ = true;
}

void CGetInverterData::leaveCall() {
    {
        const std::lock_guard lock(lock_);
        inCall_ = false;
        if (gate_ == Gate::LockPending) {
            gate_ = Gate::HeldByLock;
        } else if (gate_ == Gate::HeldByCall) {
            gate_ = Gate::Open;
        }
    }
    changed_.notify_all();
}

// Looks at inCall_ and not at gate_, so it also waits for a write that runs under a lock, where
// gate_ stays HeldByLock.
void CGetInverterData::waitNoCall(std::unique_lock<std::mutex>& lock) {
    const WaitingMark mark(waiting_);
    changed_.wait(lock, [this] { return !inCall_; });
}

template <class Transfer>
short CGetInverterData::gated(Transfer&& transfer) {
    {
        // The mutex is held only to take the gate. Kept during the transfer, it would block
        // openGate() for the whole exchange.
        std::unique_lock lock(lock_);
        enterCall(lock);
    }
    // The gate and the flag are given back on every path, an exception included.
    struct Leave {
        CGetInverterData& gate;
        ~Leave() { gate.leaveCall(); }
    } const leave{*this};
    return transfer();
}

short CGetInverterData::ReadOneFunction(int station, int number, int group, short* value, short* status) {
    return gated([&] { return access_.readOne(station, number, group, value, status); });
}

short CGetInverterData::ReadMonitorFunctions(int station, int count, const unsigned char* numbers,
                                             const unsigned char* groups, int* countOut, short* status,
                                             unsigned short* values, unsigned short* firstWords) {
    return gated([&] {
        return access_.readMonitor(station, count, numbers, groups, countOut, status, values, firstWords);
    });
}

short CGetInverterData::PrimitiveWrite(short station, int number, int group, const unsigned short* word,
                                       unsigned char* response) {
    return gated([&] { return primitiveWrite(station, number, group, word, response); });
}

short CGetInverterData::primitiveWrite(short station, int number, int group, const unsigned short* word,
                                       unsigned char* response) {
    if (word == nullptr || response == nullptr) {
        return SRVPRD_ERR_GENERAL;
    }
    int link = -1;
    if (const short opened = access_.openLink(station, &link); opened != 0) {
        return opened;
    }
    constexpr int kWordBytes = 2;
    short result =
        access_.primitiveAccess(link, station, LUMEQA_ACCESS_FUNCTION_CODE, LUMEQA_OP_WRITE, LUMEQA_UNIT_WORD,
                                1, number, group, 0, 0, kWordBytes, word, kWordBytes, response);
    // The drive's status counts only when the exchange itself succeeded; otherwise the link's own
    // code is kept. A status nibble of 4 turns a result of 0 into SRVPRD_ERR_ABSENT. The result of
    // closing the link is dropped, so it cannot hide that of the write.
    if (result == 0) {
        result = srvPrd_Onc_STR_ERR_Chk(response);
    }
    (void)access_.closeLink(link);
    return result;
}

short CGetInverterData::WriteOneFunction(int station, const SPrdFnc_Data& record, short* status) {
    {
        std::unique_lock lock(lock_);
        if (gate_ != Gate::HeldByLock || lockOwner_ != std::this_thread::get_id()) {
            // gated() locks the same mutex, which is not recursive, so it has to be free before
            // the call.
            lock.unlock();
            return gated([&] { return access_.writeOne(station, record, status); });
        }
        // Only the running flag changes; gate_ stays HeldByLock, so the owner can make several
        // writes in a row with no other call between them.
        inCall_ = true;
    }
    struct Leave {
        CGetInverterData& gate;
        ~Leave() {
            {
                const std::lock_guard lock(gate.lock_);
                gate.inCall_ = false;
            }
            gate.changed_.notify_all();
        }
    } const leave{*this};
    return access_.writeOne(station, record, status);
}

// Locks do not nest: a second Lock(true) by the owner returns at once, and a single Lock(false),
// from whichever thread, opens the gate. The owner's id has a meaning only while gate_ is
// HeldByLock.
short CGetInverterData::Lock(bool close) {
    std::unique_lock lock(lock_);
    const auto self = std::this_thread::get_id();
    if (!close) {
        if (gate_ == Gate::HeldByLock) {
            gate_ = Gate::Open;
        }
    } else if (gate_ != Gate::HeldByLock || lockOwner_ != self) {
        const WaitingMark mark(waiting_);
        // Another lock holds the gate, or is waiting for it: take turns with it.
        changed_.wait(lock, [this] { return gate_ == Gate::Open || gate_ == Gate::HeldByCall; });
        // Set before the wait below, because leaveCall() switches the gate to HeldByLock without
        // knowing for which thread.
        lockOwner_ = self;
        if (gate_ == Gate::Open) {
            gate_ = Gate::HeldByLock;
        } else {
            gate_ = Gate::LockPending;
            // Waits for the end of LockPending and not for HeldByLock: another thread may open the
            // gate between the handover and the wake-up, and a wait for HeldByLock would then miss
            // its moment.
            changed_.wait(lock, [this] { return gate_ != Gate::LockPending; });
        }
    }
    lock.unlock();
    changed_.notify_all();
    return 0;
}

void CGetInverterData::openGate() {
    {
        const std::lock_guard lock(lock_);
        // A gate held by a call or marked LockPending is left alone; opening it would let a second
        // transfer start beside the running one.
        if (gate_ != Gate::HeldByLock) {
            return;
        }
        gate_ = Gate::Open;
    }
    changed_.notify_all();
}

short CGetInverterData::Resume() {
    // The gate opens first, so a waiting call may enter before the wait below begins, and Resume()
    // then waits for that one too.
    openGate();
    std::unique_lock lock(lock_);
    waitNoCall(lock);
    return 0;
}

short CGetInverterData::GetCurrentStation(short* station, int connectTarget) {
    CConnectedSetData table;
    stConnectedSet row{};
    // The order matters: the file is read only for a usable pointer, and a row is looked up only
    // in a table that was read.
    if (station == nullptr || drovane::readConnectionFile(table, connectTarget) != 0 ||
        table.getInformation(table.getConnectionNo(), &row) != 0) {
        return -1;
    }
    *station = static_cast<short>(row.nStation);
    return 0;
}
