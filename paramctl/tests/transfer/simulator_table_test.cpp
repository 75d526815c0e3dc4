// The link's simulated drive (station 256) takes the table of a set that the program hands it: a
// whole-set read of that table through station 256 then finds every code of it.
#include "drivesim/builtintables.h"
#include "drivesim/setreader.h"
#include "drivesim/settable.h"
#include "drivesim/tablefile.h"
#include "drivesim/wiregroups.h"
#include "kestrom/table.h"
#include "kestrom/transfer.h"
#include "lumeqa/lumeqa.h"
#include "lumeqa/simulator.h"
#include "platform/text.h"
#include "transfer_line.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>

namespace {

using transfertest::kRow;

// Station 256 in a program folder with the shipped settings and every shipped table, the set reader
// installed; afterwards the reader is gone and station 256 has its built-in drive again.
class SimulatorTable : public ::testing::Test {
protected:
    SimulatorTable() {
        for (const char* name : {"MDL_FP.INI", "MDL_FP_ENG.INI", "CAPA_FP.CSV"}) {
            line.folder().copyShipped(name);
        }
        drivesim::installSimulatorSetReader();
    }
    ~SimulatorTable() override {
        drivesim::removeSimulatorSetReader();
        lumeqa::simulatorBank().addDrive(LUMEQA_SIMULATOR_STATION,
                                         drivesim::SimulatedDrive(3, drivesim::builtinTable(3)));
    }

    // The shipped table of a model kind, copied into the program folder where it is looked for.
    std::string tableOf(int modelKind) {
        const auto file = drivesim::tableFileOf(modelKind);
        EXPECT_TRUE(file.has_value());
        line.folder().copyShipped(file->filename().string());
        return file->string();
    }

    transfertest::TransferLine line{linktest::Line::Simulator};
};

class ShippedTable : public SimulatorTable, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedTable, AWholeSetReadThroughStation256FindsEveryCodeOfTheHandedSet) {
    const int kind = GetParam();
    const std::string table = tableOf(kind);
    auto handed = transfertest::newSet();
    ASSERT_EQ(srvPrd_ParaIni_XRd(kind, kind, handed.get(), 1, table.c_str(), 0), 0);
    ASSERT_EQ(Onc_SIM_FuncTable_init(handed.get()), LUMEQA_OK);

    auto set = transfertest::newSet();
    plat::copyBounded(set->szLoadTablePath, table);
    std::fill(std::begin(set->nGroupOption), std::end(set->nGroupOption), 1);
    ASSERT_EQ(srvPrd_Para_ComRd(nullptr, kRow, kind, 1, set.get()), 0);
    ASSERT_EQ(set->nFuncCount, handed->nFuncCount);
    for (int i = 0; i < set->nFuncCount; ++i) {
        const SPrdFnc_Data& rec = set->stFunc[i];
        ASSERT_EQ(rec.nTransferMark, 0) << rec.szName;
        if (rec.wDispFlags != 0) {
            ASSERT_EQ(drivesim::wordOf(*set, rec, rec.dValue), line.wordAt(rec)) << rec.szName;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ModelKinds, ShippedTable, ::testing::Range(0, 7));

TEST_F(SimulatorTable, ASetWithoutCodesInUseIsRefusedAndTheDriveKeepsItsTable) {
    auto empty = transfertest::newSet();
    empty->nFuncCount = 20; // records that are all unused
    EXPECT_EQ(Onc_SIM_FuncTable_init(empty.get()), LUMEQA_ERR_ARGUMENT);
    EXPECT_TRUE(line.word(0, 3).has_value()) << "F03 of the built-in table";
}

// At start-up station 256 takes the kind-3 table file of the program folder, as drive-sim's stations do:
// the monitor pages' and the trial run's codes are there. Without the file it keeps its built-in table.
TEST_F(SimulatorTable, StartsWithTheKind3TableFileOfTheProgramFolder) {
    namespace g = drivesim::group;
    struct Code {
        std::uint8_t group;
        std::uint8_t number;
    };
    const Code codes[] = {{g::kM, 9},  {g::kM, 53}, {g::kM, 15}, {g::kM, 16}, {g::kM, 73},
                          {g::kW, 83}, {g::kS, 5},  {g::kS, 6},  {g::kH, 30}};
    const auto file = drivesim::tableFileOf(3);
    ASSERT_EQ(file, line.folder() / "K4500.fpb");
    std::filesystem::remove(*file);
    EXPECT_FALSE(drivesim::loadSimulatorProgramTable()) << "no K4500.fpb";
    EXPECT_FALSE(line.word(g::kM, 9).has_value()) << "the built-in table";
    EXPECT_TRUE(line.word(0, 3).has_value());

    (void)tableOf(3);
    ASSERT_TRUE(drivesim::loadSimulatorProgramTable());
    for (const Code& c : codes) {
        EXPECT_TRUE(line.word(c.group, c.number).has_value()) << int{c.group} << "." << int{c.number};
    }
}

} // namespace
