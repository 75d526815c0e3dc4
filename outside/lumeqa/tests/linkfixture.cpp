/*
 * Prepares the drives the link's tests talk to and the blocks that open a link to them. Both
 * targets offer a drive of kind 3 with the built-in table; the in-process one borrows the
 * process-wide simulator, the other owns its bank and server.
 */
#include "linkfixture.h"

#include "drivesim/builtintables.h"
#include "lumeqa/simulator.h"
#include "platform/text.h"

namespace lumeqatest {

namespace {

// The in-process simulator, put back to a fresh drive without faults.
class InProcessTarget final : public DriveTarget {
public:
    // The bank outlives each test, so faults and changed registers would otherwise leak into the
    // next one.
    InProcessTarget() {
        lumeqa::simulatorBank().clearFaults();
        lumeqa::simulatorBank().addDrive(LUMEQA_SIMULATOR_STATION,
                                         drivesim::SimulatedDrive(3, drivesim::builtinTable(3)));
    }
    ~InProcessTarget() override { lumeqa::simulatorBank().clearFaults(); }
    [[nodiscard]] int station() const override { return LUMEQA_SIMULATOR_STATION; }
    [[nodiscard]] drivesim::DriveBank& bank() override { return lumeqa::simulatorBank(); }
};

} // namespace

OncOpenBlock openBlock(int station, std::string_view port, std::string_view baud, std::string_view timeout) {
    OncOpenBlock block{};
    plat::copyBounded(block.szPort, port);
    plat::copyBounded(block.szBaud, baud);
    plat::copyBounded(block.szStationField, "2");
    plat::copyBounded(block.szTimeOut, timeout);
    block.nStation = station;
    // Filler until an open succeeds; ScopedLink closes the handle only then.
    block.nHandle = 12345;
    return block;
}

void mapPort(const testsupport::ProgramFolder& folder, const std::string& device, std::string_view port,
             std::string_view extra) {
    // extra follows Device in the same section, so its keys apply to this port.
    folder.write("LUMEQA.INI",
                 "[" + std::string(port) + "]\r\nDevice=" + device + "\r\n" + std::string(extra));
}

// The drive is in the bank before the server starts, and the server must exist before its device
// path can be mapped.
PtyTarget::PtyTarget() {
    bank_.addDrive(kLineStation, drivesim::SimulatedDrive(3, drivesim::builtinTable(3)));
    sim_ = std::make_unique<drivesimtest::PtyDriveSim>(bank_);
    mapPort(folder_, sim_->path());
}

std::unique_ptr<DriveTarget> makeTarget(TargetKind kind) {
    if (kind == TargetKind::InProcess) {
        return std::make_unique<InProcessTarget>();
    }
    return std::make_unique<PtyTarget>();
}

} // namespace lumeqatest
