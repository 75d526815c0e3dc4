// The bulk write: the codes a write mode picks, one by one or in blocks of words, on the caller's link.
#include "edit/write_cancel_list.h"
#include "kestrom/edit.h"
#include "kestrom/link.h"
#include "kestrom/linksettings.h"
#include "kestrom/query.h"
#include "kestrom/result.h"
#include "kestrom/transfer.h"
#include "link/status_map.h"
#include "link/word_exchange.h"
#include "lumeqa/lumeqa.h"
#include "platform/text.h"
#include "transfer/set_transfer.h"
#include "transfer/write_permission.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace {

using kestrom::transfer::Scale;

constexpr kestrom::link::WordAddress kM14{LUMEQA_M14_NUMBER, LUMEQA_M14_GROUP};
// Either bit alone is enough to count as running.
constexpr std::uint16_t kRunningBits = 0x0003;
// Limits a run, not an exchange: with a block limit of 16, a run of 100 codes goes out as six
// blocks of 16 and one of 4.
constexpr int kMaxRunCodes = 100;
constexpr int kBlockKind0 = 16;
constexpr int kBlockOther = 10;
constexpr double kY97WriteValue = 2.0;

// Records written together: consecutive positions first .. first + count - 1.
struct Span {
    // A 0-based position in stFunc, not the 1-based index that srvPrd_Func_Get gives.
    int first = 0;
    int count = 0;
};

// One bulk write, used for a single call of run. The steps depend on their order: readState sets
// running_, scale_ must be final before countSteps and findCandidates compare or convert values,
// and findCandidates fills the words that writeAll sends.
class BulkWrite {
public:
    BulkWrite(int handle, int station, SPrdPara_Data& set, int mode, int y97Flag, bool reread)
        : handle_(handle), station_(station), set_(set), mode_(mode), y97Flag_(y97Flag), reread_(reread),
          progress_(set) {}

    short run(const char* rowText);

private:
    [[nodiscard]] short readState();
    [[nodiscard]] short countSteps();
    [[nodiscard]] bool picked(const SPrdFnc_Data& rec) const;
    void findCandidates();
    [[nodiscard]] short writeAll();
    [[nodiscard]] short writeRun(const Span& run);
    [[nodiscard]] short writeBlock(const Span& block);
    void markWritten(const Span& block);
    [[nodiscard]] short writeY97();
    [[nodiscard]] short finish(const char* rowText);

    int handle_;
    int station_;
    SPrdPara_Data& set_;
    int mode_;
    int y97Flag_;
    bool reread_;
    kestrom::transfer::Progress progress_;
    Scale scale_;
    bool running_ = false;
    // Set when a code sent alone is answered with SRVPRD_ERR_ABSENT; the write goes on and run
    // reports it at the end.
    bool absent_ = false;
    std::vector<std::optional<std::uint16_t>> words_; // the word of each candidate, nullopt otherwise
};

short BulkWrite::run(const char* rowText) {
    // finish reads a mark of 0 as leave to renew the reference value, so marks of an earlier
    // transfer have to go first.
    for (int i = 0; i < kestrom::funcCount(set_); ++i) {
        set_.stFunc[i].nTransferMark = 0;
    }
    if (const short r = readState(); r != SRVPRD_OK) {
        return r;
    }
    // A write of changed codes scales by the values valueOfCode finds for n03, u97 and u98, and
    // falls back on the set's own fields; the other modes use those fields alone.
    if (mode_ == SRVPRD_WRITE_CHANGED) {
        scale_.n03 = kestrom::transfer::valueOfCode(set_, "n03").value_or(set_.dN03);
        scale_.u97 = kestrom::transfer::valueOfCode(set_, "u97").value_or(set_.nInitSet);
        scale_.u98 = kestrom::transfer::valueOfCode(set_, "u98").value_or(set_.dU98);
    } else {
        scale_ = {set_.dN03, static_cast<double>(set_.nInitSet), set_.dU98};
    }
    // Provisional: countSteps replaces this total after its pass over the codes, and leaves it
    // standing when it refuses the write.
    kestrom::progressTotal(set_).store(set_.nFuncCount);
    kestrom::progressDone(set_).store(0);
    if (reread_) {
        (void)srvPrd_Para_setMaruMflg(&set_);
    }
    if (const short r = countSteps(); r != SRVPRD_OK) {
        return r;
    }
    findCandidates();
    short result = writeAll();
    if (result == SRVPRD_OK) {
        result = writeY97();
    }
    if (result == SRVPRD_OK) {
        result = finish(rowText);
    }
    progress_.settle();
    // Absent codes did not stop the write, so they become the result only when no step failed with
    // an error of its own.
    if (result == SRVPRD_OK && absent_) {
        return SRVPRD_ERR_ABSENT;
    }
    return result;
}

// Reads M14 before anything is sent. Only a full write is turned away here; in the other modes
// running_ matters later, for the codes that are stop only.
short BulkWrite::readState() {
    std::array<std::uint16_t, 1> m14{};
    std::uint16_t status = 0;
    const short r = kestrom::link::readWords(handle_, station_, kM14, m14, status);
    // A drive whose state is unknown may be running: the write does not go on.
    if (const short result = kestrom::link::exchangeOrStatusResult(r, status); result != SRVPRD_OK) {
        return result;
    }
    running_ = (m14[0] & kRunningBits) != 0;
    // The status of this same exchange counts too: the write-refused bit blocks a full write even
    // with both running bits clear.
    if (mode_ == SRVPRD_WRITE_ALL && (running_ || (status & LUMEQA_STATUS_WRITE_REFUSED) != 0)) {
        return SRVPRD_ERR_RUNNING;
    }
    return SRVPRD_OK;
}

// Looks at the mode alone; use, permission and scope are checked by the callers. The last branch
// compares both values as shownValue gives them in the same scale, so a difference that vanishes
// there does not get a code written.
bool BulkWrite::picked(const SPrdFnc_Data& rec) const {
    switch (mode_) {
    case SRVPRD_WRITE_CHANGED:
        return rec.bChanged != 0;
    case SRVPRD_WRITE_ALL:
        return true;
    default:
        return kestrom::transfer::shownValue(rec, rec.dValue, scale_) !=
               kestrom::transfer::shownValue(rec, rec.dDefault, scale_);
    }
}

// A pass without any exchange: it finds the progress total and can still refuse the write while
// the drive is untouched.
short BulkWrite::countSteps() {
    int total = 0;
    for (int i = 0; i < kestrom::funcCount(set_); ++i) {
        SPrdFnc_Data& rec = set_.stFunc[i];
        const bool used = kestrom::transfer::inUse(rec);
        const short permission = kestrom::transfer::writePermission(set_, rec, mode_, y97Flag_);
        if (permission != SRVPRD_OK && rec.bChanged != 0) {
            rec.nTransferMark = permission; // a change that is not sent says why
        }
        if (used && permission == SRVPRD_OK && picked(rec)) {
            const bool held = rec.bStopOnly != 0 && running_;
            // One picked stop-only code on a running drive refuses the whole write, rather than
            // leaving it half done.
            if (held && mode_ != SRVPRD_WRITE_ALL) {
                return SRVPRD_ERR_RUNNING;
            }
            total += held ? 0 : 1;
        }
        // finish has the reread count no total of its own, so its steps are added here: a code
        // that is written, in use and selected counts 1 + 1 + 1 = 3.
        if (reread_) {
            total += (used ? 1 : 0) + (rec.bSelected != 0 ? 1 : 0);
        }
    }
    kestrom::progressTotal(set_).store(total);
    return SRVPRD_OK;
}

// Gives a word to each code that is to be sent. A code left at nullopt is passed over by writeAll,
// and it also ends a run of neighbours.
void BulkWrite::findCandidates() {
    const int count = kestrom::funcCount(set_);
    words_.assign(static_cast<std::size_t>(count), std::nullopt);
    // The cancel list matters only for a full write to a copy adapter; otherwise the test of
    // adapterFull below skips the lookup.
    const bool adapterFull =
        kestrom::transfer::connectionType() == kestrom::transfer::kCopyAdapter && mode_ == SRVPRD_WRITE_ALL;
    const kestrom::edit::WriteCancelList skip =
        adapterFull ? kestrom::edit::WriteCancelList::forModelKind(set_.nModelKind)
                    : kestrom::edit::WriteCancelList{};
    for (int i = 0; i < count; ++i) {
        SPrdFnc_Data& rec = set_.stFunc[i];
        if (!kestrom::transfer::inUse(rec) ||
            kestrom::transfer::writePermission(set_, rec, mode_, y97Flag_) != SRVPRD_OK) {
            continue;
        }
        // countSteps has already refused the write if the mode picked such a code, so those met
        // here are unpicked ones.
        if (rec.bStopOnly != 0 && running_) {
            if (mode_ != SRVPRD_WRITE_CHANGED || rec.bChanged != 0) {
                rec.nTransferMark = SRVPRD_ERR_STOP_ONLY;
            }
            continue;
        }
        if ((adapterFull && skip.contains(plat::bufferText(rec.szName))) ||
            !kestrom::transfer::inWriteScope(set_, rec) || !picked(rec)) {
            continue;
        }
        words_[static_cast<std::size_t>(i)] = kestrom::transfer::wordOfValue(rec, rec.dValue, scale_);
        // Without a word the code is not sent, but the others still are. Its mark keeps finish
        // from taking the value as the new reference when there is no reread.
        if (!words_[static_cast<std::size_t>(i)]) {
            rec.nTransferMark = SRVPRD_ERR_GENERAL; // a value that no word carries
        }
    }
}

// Sends F80 first and alone if it has a word, then the other candidates in the order of the set.
// The first result other than SRVPRD_OK ends the write.
short BulkWrite::writeAll() {
    const int count = kestrom::funcCount(set_);
    const short f80 = srvPrd_Func_Get(&set_, "F80");
    // Turns the 1-based index into a position. -1 equals no position, so without F80 in the set
    // isCandidate depends on the words alone.
    const int f80Position = kestrom::isValidIndex(set_, f80) ? f80 - 1 : -1;
    // Leaving F80 out here keeps it from being sent twice; a run also stops in front of it.
    const auto isCandidate = [&](int i) { return i != f80Position && words_[static_cast<std::size_t>(i)]; };

    if (f80Position >= 0 && words_[static_cast<std::size_t>(f80Position)]) {
        if (const short r = writeRun({f80Position, 1}); r != SRVPRD_OK) {
            return r;
        }
    }
    for (int i = 0; i < count;) {
        if (!isCandidate(i)) {
            ++i;
            continue;
        }
        Span run{i, 1};
        // Only a full write joins codes. One exchange carries consecutive words from the first
        // code's address, so neighbours must share the group code and count up by one: numbers 3,
        // 4, 6 give a run of two and a run of one.
        if (mode_ == SRVPRD_WRITE_ALL) {
            while (run.count < kMaxRunCodes && i + run.count < count && isCandidate(i + run.count)) {
                const SPrdFnc_Data& last = set_.stFunc[i + run.count - 1];
                const SPrdFnc_Data& next = set_.stFunc[i + run.count];
                if (next.nGroupCode != last.nGroupCode || next.nNumber != last.nNumber + 1) {
                    break;
                }
                ++run.count;
            }
        }
        if (const short r = writeRun(run); r != SRVPRD_OK) {
            return r;
        }
        i += run.count;
    }
    return SRVPRD_OK;
}

// Sends a run block by block until a block fails, then code by code to the end of the run.
short BulkWrite::writeRun(const Span& run) {
    // For a set of another kind nothing of the run is sent: only the progress advances, and marks
    // and change flags stay as they are.
    if (set_.nSetKind == 0) {
        const int blockLimit = set_.nModelKind == 0 ? kBlockKind0 : kBlockOther;
        for (int done = 0; done < run.count;) {
            const Span block{run.first + done, std::min(blockLimit, run.count - done)};
            if (writeBlock(block) == SRVPRD_OK) {
                markWritten(block);
                done += block.count;
                // Checked after markWritten, so that a block the drive accepted just before the
                // cancel is still recorded as written.
                if (kestrom::transfer::cancelled(set_)) {
                    return SRVPRD_ERR_CANCEL;
                }
                continue;
            }
            // Checked before the retry, so that a cancelled write does not carry on with single
            // codes.
            if (kestrom::transfer::cancelled(set_)) {
                return SRVPRD_ERR_CANCEL;
            }
            // One code the drive refuses fails its whole block: the rest of the run goes code by code.
            for (int i = block.first; i < run.first + run.count; ++i) {
                // The failed block is repeated from its first code, and blocks are not taken up
                // again: in a run of 40 with a limit of 16, a failure of the second block sends
                // offsets 16 to 39 singly.
                const short r = writeBlock({i, 1});
                if (r == SRVPRD_OK) {
                    markWritten({i, 1});
                    continue;
                }
                set_.stFunc[i].nTransferMark = r;
                // Only an absent code lets the run go on. Any other failure ends the write with
                // this code marked and the later ones unsent.
                if (r != SRVPRD_ERR_ABSENT) {
                    return r;
                }
                absent_ = true;
            }
            // The inner loop has covered the rest of the run, so done need not catch up.
            break;
        }
    }
    // Also catches a cancel that came during the single codes, where the loop does not look for
    // one.
    if (kestrom::transfer::cancelled(set_)) {
        return SRVPRD_ERR_CANCEL;
    }
    progress_.advance(run.count);
    return SRVPRD_OK;
}

// The drive gets only the first code's address, so the block must lie within one run as writeAll
// builds it. Marks are left to the caller, which alone knows whether a failure will be retried.
short BulkWrite::writeBlock(const Span& block) {
    std::vector<std::uint16_t> words;
    words.reserve(static_cast<std::size_t>(block.count));
    for (int i = block.first; i < block.first + block.count; ++i) {
        // Runs hold only codes with a word, so the 0 is not used.
        words.push_back(words_[static_cast<std::size_t>(i)].value_or(0));
    }
    const SPrdFnc_Data& first = set_.stFunc[block.first];
    std::uint16_t status = 0;
    const short r =
        kestrom::link::writeWords(handle_, station_, {first.nNumber, first.nGroupCode}, words, status);
    return kestrom::link::exchangeOrStatusResult(r, status);
}

void BulkWrite::markWritten(const Span& block) {
    // The drive holds these values now, even when a later failure ends the write.
    for (int i = block.first; i < block.first + block.count; ++i) {
        // With the flag cleared, a later write of changed codes sends only what this one did not
        // get through.
        set_.stFunc[i].bChanged = 0;
        set_.stFunc[i].nTransferMark = 0;
        set_.stFunc[i].dRefValue = set_.stFunc[i].dValue;
    }
}

// Runs once writeAll has succeeded, absent codes included. A copy adapter, a flag other than 1 or
// a set without y97 counts as success, so that finish still follows.
short BulkWrite::writeY97() {
    const short y97 = srvPrd_Func_Get(&set_, "y97");
    if (kestrom::transfer::connectionType() == kestrom::transfer::kCopyAdapter || y97Flag_ != 1 ||
        !kestrom::isValidIndex(set_, y97)) {
        return SRVPRD_OK;
    }
    // The drive is told to take the written data as its own; the set keeps the code's value.
    SPrdFnc_Data command = kestrom::record(set_, y97);
    command.dValue = kY97WriteValue;
    // This call goes by the station and takes no handle, unlike the block writes; its failure
    // keeps finish from running.
    return srvPrd_Para_OneFuncComWt(station_, &command, nullptr);
}

// Brings the reference values into line with the drive, either from the marks or by reading the
// codes back.
short BulkWrite::finish(const char* rowText) {
    if (!reread_) {
        // A code the write refused or the drive lacks keeps its reference: the drive does not hold its value.
        for (int i = 0; i < kestrom::funcCount(set_); ++i) {
            SPrdFnc_Data& rec = set_.stFunc[i];
            if (rec.nTransferMark == 0) {
                rec.dRefValue = rec.dValue;
            }
        }
        return SRVPRD_OK;
    }
    // The 0 keeps the total countSteps stored. The 1 reloads the table, and with it the read does
    // not report codes absent from its runs as an error, so the steps below still run.
    if (const short r = srvPrd_Para_Amp_Rd(handle_, rowText, 0, 1, &set_); r != SRVPRD_OK) {
        return r;
    }
    for (int i = 1; i <= kestrom::funcCount(set_); ++i) {
        (void)srvPrd_Fnc_Dsp_XChg(&set_, i);
    }
    return srvPrd_Sys_Dat_Chg(&set_);
}

} // namespace

KESTROM_API short srvPrd_Para_Amp_Wt(int handle, const char* rowText, int mode, SPrdPara_Data* set,
                                     int y97Flag, int reread) {
    // picked treats every mode besides changed and all as not-default, so numbers outside the
    // range must be stopped here.
    if (set == nullptr || rowText == nullptr || mode < SRVPRD_WRITE_CHANGED ||
        mode > SRVPRD_WRITE_NOT_DEFAULT) {
        return SRVPRD_ERR_GENERAL;
    }
    int station = 0;
    if (const short r = kestrom::transfer::stationOfRowWithSettings(rowText, station); r != SRVPRD_OK) {
        return r;
    }
    return BulkWrite(handle, station, *set, mode, y97Flag, reread != 0).run(rowText);
}
