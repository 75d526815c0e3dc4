/*
 * Prepares the drive and the program folder that the whole-set transfer tests work with. The
 * constructor copies the shipped files and writes the connection files; after that giveCodes loads
 * a set's table and values into the drive, and redefine or setRunning alter it. These changes go
 * straight to the simulated drive through the bank and not through the link under test.
 * ConnectionType switches a setting of the link library for the length of a scope.
 */
#include "transfer_line.h"

#include "drivesim/simulateddrive.h"
#include "kestrom/link.h"
#include "lumeqa/lumeqa.h"
#include "platform/text.h"

#include <string>
#include <vector>

namespace transfertest {

std::unique_ptr<SPrdPara_Data> newSet() {
    return std::make_unique<SPrdPara_Data>();
}

// The record starts zeroed, which leaves it neither read-only nor stop-only and with a lower limit
// of 0; with the upper limit of 65535 the whole word range is allowed.
SPrdFnc_Data code(std::string_view name, int group, int number, double value) {
    SPrdFnc_Data rec{};
    plat::copyBounded(rec.szName, name);
    rec.nGroupCode = group;
    rec.nNumber = number;
    rec.wDispFlags = 1;
    rec.wAttribute = 1;
    rec.bVisible = 1;
    rec.dMax = 65535;
    rec.dValue = value;
    rec.dRefValue = value;
    return rec;
}

TransferLine::TransferLine(linktest::Line line) : DriveLine(line) {
    for (const char* name : {"TevraINV.ini", "MDL_STD.INI", "MDL_STD_ENG.INI", "K4500.fpb", "resENG.DLL",
                             "CAPA_STD.CSV", "FP_GROUP.INI"}) {
        folder().copyShipped(name);
    }
    // A copy adapter (connection type 2) takes its connection file from REZ.CON.
    folder().write("KORV.CST", linktest::connectionFileOf(station()));
    folder().write("REZ.CON", linktest::connectionFileOf(station()));
}

std::string TransferLine::tablePath(std::string_view name) const {
    return (folder() / name).string();
}

void TransferLine::giveCodes(const SPrdPara_Data& set) {
    bank().withDrive(station(), [&](drivesim::SimulatedDrive& d) {
        // The table goes in before the words, so that each setWord meets a code the drive has.
        d.loadTable(drivesim::driveTableOf(set));
        for (int i = 0; i < kestrom::funcCount(set); ++i) {
            const SPrdFnc_Data& rec = set.stFunc[i];
            if (rec.wDispFlags != 0) {
                (void)d.setWord(drivesim::registerOf(static_cast<std::uint8_t>(rec.nGroupCode),
                                                     static_cast<std::uint8_t>(rec.nNumber)),
                                drivesim::wordOf(set, rec, rec.dValue));
            }
        }
        d.setRunState(d.runState()); // M14 shows the drive's own run state, whatever the set held
    });
}

void TransferLine::redefine(const drivesim::CodeDef& def) {
    bank().withDrive(station(), [&](drivesim::SimulatedDrive& d) {
        // The words are saved before the new table is loaded and put back afterwards, the replaced
        // code's word included.
        std::vector<std::pair<std::uint16_t, std::uint16_t>> words;
        std::vector<drivesim::CodeDef> codes;
        for (const drivesim::CodeDef& c : d.table().codes()) {
            words.emplace_back(c.address(), d.word(c.address()).value_or(0));
            // Matching is by address, so a definition whose address is not in the table changes
            // nothing.
            codes.push_back(c.address() == def.address() ? def : c);
        }
        d.loadTable(drivesim::CodeTable(std::move(codes)));
        for (const auto& [reg, w] : words) {
            (void)d.setWord(reg, w);
        }
    });
}

void TransferLine::setRunning(bool running) {
    bank().withDrive(station(), [&](drivesim::SimulatedDrive& d) {
        d.setRunState(running ? drivesim::SimulatedDrive::RunState::Forward
                              : drivesim::SimulatedDrive::RunState::Stopped);
    });
}

ConnectionType::ConnectionType(int type) {
    (void)SetConnectType(type);
}

// Goes back to type 0 and not to the type set before, so nested instances would not restore the
// outer one.
ConnectionType::~ConnectionType() {
    (void)SetConnectType(0);
}

} // namespace transfertest
