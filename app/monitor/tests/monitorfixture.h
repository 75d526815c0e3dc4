// Test fixture of the drive monitor: the sheet windows' program folder with a drive on a pseudo-terminal
// (station 5), and fake pages whose reads make one real exchange with the drive they are given. A page's
// script says what its reads answer when that drive did answer, can hold a read inside its exchange until
// the test lets it go, and counts what the sheet asked of the page; it outlives the page, as a read in
// flight does.
#pragma once

#include "drive/getinverterdata.h"
#include "drivesim/tablefile.h"
#include "monitor/sheet/drivemonitorsheet.h"
#include "platform/qt/workerregistry.h"
#include "sheetfixture.h"
#include "testsupport/eventpump.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <string>
#include <vector>

namespace monitortest {

// Where the fake reads and shows of a test are recorded, in order, on the interface thread.
using EventLog = std::vector<std::string>;

struct PageScript {
    // Read side (the worker).
    std::mutex lock;
    std::condition_variable changed;
    bool held = false;
    std::deque<int> results; // what the reads answer; empty: 0. A read whose exchange failed answers 1.
    std::atomic<int> readsStarted{0};
    std::atomic<int> exchanges{0};

    // Interface side.
    bool cannotRead = false;
    std::vector<drovane::MonitorTarget> targets;
    std::vector<int> shown;
    std::vector<short> kinds;
    int stops = 0;
    EventLog* log = nullptr;

    void hold() {
        const std::lock_guard guard(lock);
        held = true;
    }
    void release() {
        {
            const std::lock_guard guard(lock);
            held = false;
        }
        changed.notify_all();
    }
};

class FakeRead final : public drovane::MonitorRead {
public:
    FakeRead(std::shared_ptr<PageScript> script, drovane::MonitorTarget target)
        : script_(std::move(script)), target_(target) {}

    int read(std::stop_token stop) override {
        int scripted = -2;
        {
            std::unique_lock guard(script_->lock);
            ++script_->readsStarted;
            script_->changed.notify_all();
            // A drive that answers late: the exchange cannot be cut short.
            script_->changed.wait(guard, [this] { return !script_->held; });
            if (!script_->results.empty()) {
                scripted = script_->results.front();
                script_->results.pop_front();
            }
        }
        if (stop.stop_requested()) {
            return drovane::kMonitorFailed;
        }
        short value = 0;
        short status = 0;
        const short result = gate_.ReadOneFunction(target_.station, 23, 8, &value, &status);
        ++script_->exchanges;
        if (result != 0) {
            return drovane::kMonitorFailed; // not the drive's station: whatever the script says
        }
        return scripted != -2 ? scripted : drovane::kMonitorShown;
    }

private:
    std::shared_ptr<PageScript> script_;
    drovane::MonitorTarget target_;
    CGetInverterData gate_;
};

class FakePage final : public CDMInterfacePropertyPage {
public:
    FakePage(CDriveMonitorPropSheet& sheet, std::shared_ptr<PageScript> script)
        : CDMInterfacePropertyPage(&sheet, sheettest::kPageTemplate), script_(std::move(script)) {}

    std::shared_ptr<drovane::MonitorRead> ReadData(const drovane::MonitorTarget& target) override {
        script_->targets.push_back(target);
        return script_->cannotRead ? nullptr : std::make_shared<FakeRead>(script_, target);
    }
    int showData(drovane::MonitorRead& /*read*/, int result) override {
        script_->shown.push_back(result);
        if (script_->log != nullptr) {
            script_->log->push_back("shown");
        }
        return result;
    }
    int StopRead() override {
        ++script_->stops;
        return 0;
    }
    void SetInverterType(short kind) override { script_->kinds.push_back(kind); }

private:
    std::shared_ptr<PageScript> script_;
};

class MonitorTest : public sheettest::SheetTest {
protected:
    MonitorTest() {
        for (auto& script : scripts_) {
            script = std::make_shared<PageScript>();
        }
    }
    ~MonitorTest() override {
        for (auto& script : scripts_) {
            script->release();
        }
        platqt::waitForGivenUpWorkers();
    }

    CDriveMonitorPropSheet::PageFactory pages() {
        return [this](CDriveMonitorPropSheet& sheet, int index) {
            return std::make_unique<FakePage>(sheet, scripts_[static_cast<std::size_t>(index)]);
        };
    }
    PageScript& script(int page) { return *scripts_[static_cast<std::size_t>(page)]; }

    // Runs the event loop until count reads of the page have begun.
    bool reading(int page, int count) {
        return pumpUntil([this, page, count] { return script(page).readsStarted >= count; });
    }

    static bool pumpUntil(const std::function<bool()>& done) { return testsupport::pumpUntil(done); }

    // The line's drive takes the shipped table of its model kind (K4500.fpb for kind 3).
    void serveShippedTable(int kind, const char* file) {
        auto table = drivesim::loadTableFile(kind, testsupport::builtProgramFolder() / file);
        ASSERT_TRUE(table.has_value()) << file;
        line_.bank().withDrive(sheettest::kLineStation, [&table](drivesim::SimulatedDrive& drive) {
            drive.loadTable(std::move(*table));
        });
    }

    std::array<std::shared_ptr<PageScript>, CDriveMonitorPropSheet::kPageCount> scripts_;
};

} // namespace monitortest
