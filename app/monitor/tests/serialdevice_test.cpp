// A port mapped to a serial device that does not exist: the monitor windows tell it once, naming the port
// and the device, and not as drives that do not answer; once the device works, a new fault is told again.
#include "ids/stringids.h"
#include "monitor/multi/multimonitordlg.h"
#include "monitorfixture.h"
#include "platform/qt/resourcetext.h"
#include "platform/qt/workerregistry.h"
#include "platform/textfill.h"

#include <algorithm>

namespace {

using sheettest::kLineStation;

constexpr int kIdle = 60000; // a period that never ends during a test

class SerialDeviceTest : public monitortest::MonitorTest {
protected:
    SerialDeviceTest() {
        for (const char* name : {"TevraINV.ini", "MDL_STD_ENG.INI", "MDL_STD.INI"}) {
            program_.copyShipped(name);
        }
        writeConnections({{1, 1, kLineStation, "Pump"}, {2, 1, 6, "Fan"}, {3, 1, 256, "Simulator"}}, 1);
        workingDevice_ = program_.read("LUMEQA.INI");
    }
    ~SerialDeviceTest() override {
        multi_.reset();
        platqt::waitForGivenUpWorkers();
    }

    void breakDevice(const std::string& name) {
        device_ = (program_.path() / name).string();
        (void)program_.write("LUMEQA.INI", "[COM7]\r\nDevice=" + device_ + "\r\n");
    }
    // A drive monitor opened and its probe ended.
    std::unique_ptr<CDriveMonitorPropSheet> openMonitor() {
        auto sheet = std::make_unique<CDriveMonitorPropSheet>(pages());
        EXPECT_TRUE(sheet->Open(&host_, kIdle));
        EXPECT_TRUE(pumpUntil([&sheet] { return !sheet->IsRefreshBusy(); }));
        return sheet;
    }
    [[nodiscard]] std::string told() const {
        return plat::fillPlaceholders(platqt::loadString(drovane::kIdsSerialDeviceMissing), "%s",
                                      {"COM7", device_});
    }
    [[nodiscard]] std::size_t boxesTelling() const {
        const auto& all = boxes_.boxes();
        return static_cast<std::size_t>(
            std::count_if(all.begin(), all.end(), [this](const auto& box) { return box.text == told(); }));
    }

    QWidget host_;
    std::string workingDevice_;
    std::string device_;
    std::unique_ptr<CMultiMonitorDlg> multi_;
};

TEST_F(SerialDeviceTest, AMissingDeviceIsToldOnceForEveryWindowAndAgainAfterItWorked) {
    breakDevice("gone-tty");
    const auto monitor = openMonitor();
    EXPECT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxesTelling(), 1u) << (boxes_.count() > 0 ? boxes_.last().text : "no box");
    EXPECT_EQ(monitor->GetConnectionState(1), 1) << "the drive stays absent";

    // The multi-drive monitor and a second drive monitor beside it: no second box.
    multi_ = std::make_unique<CMultiMonitorDlg>(kIdle);
    ASSERT_EQ(multi_->Start(&host_), 0);
    ASSERT_TRUE(pumpUntil([this] { return multi_->passes() >= 1; }));
    const auto second = openMonitor();
    EXPECT_EQ(boxes_.count(), 1u);

    // The device back: its drive answers, and nothing is told.
    (void)program_.write("LUMEQA.INI", workingDevice_);
    const auto working = openMonitor();
    EXPECT_EQ(working->GetConnectionState(1), 2);
    EXPECT_EQ(boxes_.count(), 1u);

    // Gone again: told again.
    breakDevice("gone-again-tty");
    const auto third = openMonitor();
    EXPECT_EQ(boxesTelling(), 1u);
    EXPECT_EQ(boxes_.count(), 2u);
}

} // namespace
