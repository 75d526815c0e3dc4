// drive-sim's server as a standard Modbus master meets it: libmodbus on the other end of the
// pseudo-terminal, with its own framing and habits (one register written with function 06, a request
// sent again soon after a frame that was cut off).
#include "drivesim/builtintables.h"
#include "drivesimtest/ptydrivesim.h"
#include "rtu/rtuframe.h"
#include "rtu/serialio.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <modbus.h>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

constexpr int kStation = 1;
constexpr std::uint8_t kF = 0;
// F01 and F02 of the built-in table, with the words 10 and 20; the table ends at F44.
constexpr std::uint16_t kF01 = drivesim::registerOf(kF, 1);
constexpr std::uint16_t kF45 = drivesim::registerOf(kF, 45);

struct CloseModbus {
    void operator()(modbus_t* ctx) const noexcept {
        modbus_close(ctx);
        modbus_free(ctx);
    }
};

class StandardMaster : public ::testing::Test {
protected:
    StandardMaster() : master(modbus_new_rtu(sim.path().c_str(), 38400, 'N', 8, 2)) {
        bank.addDrive(kStation, drivesim::SimulatedDrive(3, drivesim::builtinTable(3)));
        if (!master || modbus_set_slave(master.get(), kStation) != 0 ||
            modbus_set_response_timeout(master.get(), 1, 0) != 0 || modbus_connect(master.get()) != 0) {
            throw std::runtime_error("libmodbus cannot open the pseudo-terminal");
        }
    }

    std::uint16_t driveWord(std::uint16_t reg) {
        return bank.withDrive(kStation, [&](drivesim::SimulatedDrive& d) { return d.word(reg).value(); });
    }

    drivesim::DriveBank bank;
    drivesimtest::PtyDriveSim sim{bank};
    std::unique_ptr<modbus_t, CloseModbus> master;
};

TEST_F(StandardMaster, WritesOneRegisterWithFunction06) {
    ASSERT_EQ(modbus_write_register(master.get(), kF01, 1234), 1) << modbus_strerror(errno);
    EXPECT_EQ(driveWord(kF01), 1234);
    std::array<std::uint16_t, 1> read{};
    ASSERT_EQ(modbus_read_registers(master.get(), kF01, 1, read.data()), 1);
    EXPECT_EQ(read[0], 1234);

    // The refusals of a one-word write through function 16.
    EXPECT_EQ(modbus_write_register(master.get(), kF45, 1), -1);
    EXPECT_EQ(errno, EMBXILADD);
    bank.withDrive(kStation, [](drivesim::SimulatedDrive& d) { d.setBusy(true); });
    EXPECT_EQ(modbus_write_register(master.get(), kF01, 99), -1);
    EXPECT_EQ(errno, EMBXSBUSY);
    EXPECT_EQ(driveWord(kF01), 1234);
}

TEST_F(StandardMaster, RequestSoonAfterACutOffFrameIsAnswered) {
    const Bytes write20 = rtu::buildFrame(kStation, Bytes{0x10, kF, 1, 0, 20, 40});
    struct Case {
        const char* what;
        Bytes cutOff;
    };
    const Case cases[] = {
        {"a read request cut after its function", {kStation, 0x03}},
        {"the head of a write of 20 words", Bytes(write20.begin(), write20.begin() + 7)},
        {"a noise byte", {0xFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(rtu::writeAll(modbus_get_socket(master.get()), c.cutOff), 0);
        // Far above the line's silence; a master may well send again this soon.
        std::this_thread::sleep_for(20ms);
        std::array<std::uint16_t, 2> read{};
        ASSERT_EQ(modbus_read_registers(master.get(), kF01, 2, read.data()), 2) << modbus_strerror(errno);
        EXPECT_EQ(read, (std::array<std::uint16_t, 2>{10, 20}));
    }
}

} // namespace
