// The drive-sim program: stations served on a pseudo-terminal of its own, each drive with the function
// codes of its model kind's table file, of a named table file, or of the built-in table when its model's
// file cannot be read.
#include "drivesim/builtintables.h"
#include "drivesim/simulateddrive.h"
#include "drivesim/tablefile.h"
#include "drivesimtest/drivesimprocess.h"
#include "rtu/modbusport.h"
#include "rtu/rtuframe.h"
#include "rtu/serialio.h"
#include "rtu/wireprotocol.h"
#include "testsupport/tempfolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

constexpr int kKinds = 7;
const Bytes kAbsent{0x83, static_cast<std::uint8_t>(rtu::wire::Exception::IllegalAddress)};

Bytes wordAnswer(std::uint16_t word) {
    return {0x03, 2, static_cast<std::uint8_t>(word >> 8), static_cast<std::uint8_t>(word & 0xFF)};
}

// A client on the pseudo-terminal of a drive-sim.
class Client {
public:
    explicit Client(const std::string& path) {
        EXPECT_EQ(port_.open(rtu::LineSettings{path, 38400, 'N', 2}), 0);
    }

    // The answer PDU to a read of one word.
    Bytes read(int station, std::uint16_t reg) {
        const Bytes pdu{0x03, static_cast<std::uint8_t>(reg >> 8), static_cast<std::uint8_t>(reg & 0xFF), 0,
                        1};
        if (rtu::writeAll(port_.fd(), rtu::buildFrame(static_cast<std::uint8_t>(station), pdu)) != 0) {
            return {};
        }
        rtu::ReadLimits limits;
        limits.firstByteBy = rtu::Clock::now() + 2s;
        const auto answer = rtu::readFrame(
            port_.fd(), [](auto head) { return rtu::wire::answerFrameLength(head, 0x03); }, limits);
        const auto body = rtu::pduOf(answer.bytes);
        return Bytes(body.begin(), body.end());
    }

private:
    rtu::ModbusPort port_;
};

// The shipped table of a model kind in the build's program folder, where drive-sim looks for it.
drivesim::CodeTable shippedTable(int modelKind) {
    const auto file = drivesim::tableFileOf(modelKind);
    if (!file) {
        throw std::runtime_error("no table file for the model kind");
    }
    auto table = drivesim::loadTableFile(modelKind, testsupport::builtProgramFolder() / file->filename());
    if (!table) {
        throw std::runtime_error("the shipped table cannot be loaded");
    }
    return std::move(*table);
}

// The first code of a kind's shipped table that its built-in table lacks.
drivesim::CodeDef onlyInShippedTable(int modelKind) {
    const drivesim::CodeTable builtin = drivesim::builtinTable(modelKind);
    const drivesim::CodeTable shipped = shippedTable(modelKind);
    for (const drivesim::CodeDef& code : shipped.codes()) {
        if (builtin.find(code.address()) == nullptr) {
            return code;
        }
    }
    throw std::runtime_error("the shipped table has no code of its own");
}

// The model's type as its table holds it (u96), which its drive shows in M23.
std::uint16_t typeWordOf(const drivesim::CodeTable& table) {
    return table.find(drivesim::registerOf(250, 96))->defaultWord;
}

// An environment variable for the life of the scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        ::setenv(name, value.c_str(), 1);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment() { ::unsetenv(name_); }

private:
    const char* name_;
};

TEST(DriveSimProgram, ServesEachKindTheCodesOfItsTableFileAndStopsOnSignal) {
    std::vector<std::string> args{"--pty"};
    for (int kind = 0; kind < kKinds; ++kind) {
        args.push_back(std::to_string(kind + 1) + ":" + std::to_string(kind));
    }
    drivesimtest::DriveSimProcess process(args);
    Client client(process.path());
    for (int kind = 0; kind < kKinds; ++kind) {
        SCOPED_TRACE("model kind " + std::to_string(kind));
        const drivesim::CodeDef own = onlyInShippedTable(kind);
        EXPECT_EQ(client.read(kind + 1, own.address()), wordAnswer(own.defaultWord)) << own.name;
        EXPECT_EQ(client.read(kind + 1, drivesim::code::kM23), wordAnswer(typeWordOf(shippedTable(kind))));
    }
    EXPECT_EQ(process.stop(), 0);
}

TEST(DriveSimProgram, WithoutItsTableFileAKindIsServedTheBuiltInTable) {
    const drivesim::CodeDef own = onlyInShippedTable(2);
    const testsupport::TempFolder emptyProgramFolder;
    const ScopedEnvironment programFolder("DROVANE_PROGRAM_DIR", emptyProgramFolder.path().string());
    drivesimtest::DriveSimProcess process({"1:2"});
    Client client(process.path());
    EXPECT_EQ(client.read(1, drivesim::code::kM23), wordAnswer(drivesim::typeWordOf(2)));
    EXPECT_EQ(client.read(1, own.address()), kAbsent) << own.name;
}

TEST(DriveSimProgram, ANamedTableFileServesEveryStation) {
    const testsupport::TempFolder folder;
    const auto named = folder / "own table.fpb";
    std::filesystem::copy_file(testsupport::builtProgramFolder() / "K4100.fpb", named);
    drivesimtest::DriveSimProcess process({"--table", named.string(), "1:3", "2:5"});
    Client client(process.path());
    const std::uint16_t k4100 = typeWordOf(shippedTable(0));
    EXPECT_EQ(client.read(1, drivesim::code::kM23), wordAnswer(k4100));
    EXPECT_EQ(client.read(2, drivesim::code::kM23), wordAnswer(k4100));

    EXPECT_THROW(drivesimtest::DriveSimProcess({"--table", (folder / "missing.fpb").string(), "1"}),
                 std::runtime_error)
        << "a named table file that cannot be read ends the program";
}

} // namespace
