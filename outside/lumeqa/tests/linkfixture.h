// Shared pieces of the link's tests: open blocks, links that close themselves, and the drives the
// contract suite runs against (the simulator in this process, and a drive on a pseudo-terminal).
#pragma once

#include "drivesim/drivebank.h"
#include "drivesimtest/ptydrivesim.h"
#include "lumeqa/lumeqa.h"
#include "testsupport/tempfolder.h"

#include <memory>
#include <string>
#include <string_view>

namespace lumeqatest {

inline constexpr int kLineStation = 5;
inline constexpr std::string_view kPort = "COM7";
// The time-out texts of the open blocks: a test about a silent or late drive takes the link's floor, every
// other one a time-out that a loaded machine cannot outlast.
inline constexpr std::string_view kLongTimeOut = "2000";
inline constexpr std::string_view kShortTimeOut = "100";

[[nodiscard]] OncOpenBlock openBlock(int station, std::string_view port = kPort,
                                     std::string_view baud = "38400",
                                     std::string_view timeout = kLongTimeOut);

// Writes LUMEQA.INI of the program folder so that kPort (or another port) names `device`.
void mapPort(const testsupport::ProgramFolder& folder, const std::string& device,
             std::string_view port = kPort, std::string_view extra = {});

class ScopedLink {
public:
    explicit ScopedLink(OncOpenBlock block) : block_(block), result_(Onc_Net_Open_General(&block_)) {}
    ScopedLink(const ScopedLink&) = delete;
    ScopedLink& operator=(const ScopedLink&) = delete;
    ~ScopedLink() {
        if (result_ == LUMEQA_OK) {
            (void)Onc_Net_Close(block_.nHandle);
        }
    }
    [[nodiscard]] short result() const noexcept { return result_; }
    [[nodiscard]] int handle() const noexcept { return block_.nHandle; }

private:
    OncOpenBlock block_;
    short result_;
};

// A drive of model kind 3 with its built-in table, reached through the link.
class DriveTarget {
public:
    virtual ~DriveTarget() = default;
    [[nodiscard]] virtual int station() const = 0;
    [[nodiscard]] virtual drivesim::DriveBank& bank() = 0;
    [[nodiscard]] OncOpenBlock block(std::string_view timeout = kLongTimeOut) const {
        return openBlock(station(), kPort, "38400", timeout);
    }
};

enum class TargetKind { InProcess, PseudoTerminal };

[[nodiscard]] std::unique_ptr<DriveTarget> makeTarget(TargetKind kind);

// The same drive served on a pseudo-terminal by a server thread, with kPort pointing at it.
class PtyTarget final : public DriveTarget {
public:
    PtyTarget();
    [[nodiscard]] int station() const override { return kLineStation; }
    [[nodiscard]] drivesim::DriveBank& bank() override { return bank_; }
    [[nodiscard]] drivesimtest::PtyDriveSim& sim() { return *sim_; }
    [[nodiscard]] const testsupport::ProgramFolder& folder() const { return folder_; }

private:
    testsupport::ProgramFolder folder_;
    drivesim::DriveBank bank_;
    std::unique_ptr<drivesimtest::PtyDriveSim> sim_;
};

} // namespace lumeqatest
