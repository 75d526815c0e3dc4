// What a drive monitor page reads on the sheet's worker: the drive a read is made for, what a read answers,
// and the read that the I/O, system and alarm pages share. Such a read works on data of its own (a table
// the page loaded or copied for it), so that the interface thread never shares it with the worker; the
// page shows that data when the read has come back, and a stop opens its gate so that it ends at once.
#pragma once

#include "monitor/sheet/monitorcodelist.h"

#include <memory>
#include <stop_token>
#include <utility>

namespace drovane {

// The drive a read is made for, as the sheet's connection table gave it when the read was posted.
struct MonitorTarget {
    int row = 0;         // 1..32; 0 none
    int station = 0;     // 0 when the row cannot be read
    int state = 0;       // 0 not probed, 1 absent, 2 present
    short modelKind = 3; // of the last probe
};

// What ReadData and showData answer, and what the sheet shows for it.
enum MonitorReadResult : int {
    kMonitorShown = 0,     // read and shown
    kMonitorFailed = 1,    // the read failed, or the row is known absent
    kMonitorNotProbed = 2, // the row's state is not known
    kMonitorGone = -1,     // the page cannot read: the sheet stops refreshing
};

// One read of a page, run on the sheet's worker.
class MonitorRead {
public:
    MonitorRead() = default;
    MonitorRead(const MonitorRead&) = delete;
    MonitorRead& operator=(const MonitorRead&) = delete;
    virtual ~MonitorRead() = default;
    // The transfers, stopping between exchanges once stop is requested. A MonitorReadResult.
    [[nodiscard]] virtual int read(std::stop_token stop) = 0;
    // False for a read that brings nothing for the page to show.
    [[nodiscard]] virtual bool showsData() const { return true; }
};

// What a page answers for a row that is not known present: no transfer, the row's own result, and the
// sheet goes on refreshing, so that the row is read as soon as a probe or the file finds it present.
class UnreadRowMonitorRead final : public MonitorRead {
public:
    explicit UnreadRowMonitorRead(int result) : result_(result) {}
    int read(std::stop_token /*stop*/) override { return result_; }
    [[nodiscard]] bool showsData() const override { return false; }

private:
    int result_;
};

// The read of a row that is absent (kMonitorFailed) or not probed (kMonitorNotProbed); null for a row
// known present, which the page reads.
[[nodiscard]] inline std::shared_ptr<MonitorRead> unreadRowRead(const MonitorTarget& target) {
    if (target.state == 2) {
        return nullptr;
    }
    return std::make_shared<UnreadRowMonitorRead>(target.state == 1 ? kMonitorFailed : kMonitorNotProbed);
}

// A read of Data (a table of CGetInverterData's kind) in blocks, by transfer. A read without a transfer
// makes none and answers kMonitorShown: a page that holds its reads while it writes to the drive.
template <class Data>
class BlockMonitorRead final : public MonitorRead {
public:
    using Transfer = BlockReadOutcome (*)(Data& data, int station, std::stop_token stop);

    // The read's own data is made of dataArgs; the page fills it before it posts the read.
    template <class... DataArgs>
    BlockMonitorRead(const MonitorTarget& target, Transfer transfer, DataArgs&&... dataArgs)
        : target_(target), transfer_(transfer), data_(std::forward<DataArgs>(dataArgs)...) {}

    int read(std::stop_token stop) override {
        if (transfer_ == nullptr) {
            return kMonitorShown;
        }
        const std::stop_callback opener(stop, [this] { data_.openGate(); });
        outcome_ = transfer_(data_, target_.station, stop);
        return outcome_ == BlockReadOutcome::Read ? kMonitorShown : kMonitorFailed;
    }

    [[nodiscard]] bool held() const noexcept { return transfer_ == nullptr; }
    [[nodiscard]] const MonitorTarget& target() const noexcept { return target_; }
    [[nodiscard]] BlockReadOutcome outcome() const noexcept { return outcome_; }
    [[nodiscard]] Data& data() noexcept { return data_; }
    [[nodiscard]] const Data& data() const noexcept { return data_; }
    void resume() { data_.openGate(); }

private:
    MonitorTarget target_;
    Transfer transfer_;
    Data data_;
    BlockReadOutcome outcome_ = BlockReadOutcome::Stopped;
};

// Opens the gate of a page's read while it is still in flight, so that it ends at once.
template <class Data>
void resumeRead(const std::weak_ptr<BlockMonitorRead<Data>>& reading) {
    if (const auto read = reading.lock()) {
        read->resume();
    }
}

} // namespace drovane
