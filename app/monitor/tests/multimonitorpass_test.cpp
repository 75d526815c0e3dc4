// The multi-drive monitor's items, station lists, texts and one pass over a scripted drive.
#include "fakedriveaccess.h"
#include "monitor/multi/multimonitorpass.h"
#include "testsupport/languagescope.h"
#include "testsupport/tempfolder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using drovane::MultiMonitorItem;
using drovane::StationRead;
using drovane::WireCode;

// The wire group of the M codes: M09 is number 9 in group 8, written {9, 8} in the plans below.
constexpr std::uint8_t kM = 8;

MultiMonitorItem item(std::string code, std::uint16_t dataType, std::uint16_t mode = 0, int shown = 1) {
    MultiMonitorItem i;
    // The name is copied before the next line moves the code away. An empty code, as items 0 and 1
    // have, gives the name "name".
    i.name = code.empty() ? "name" : code;
    i.code = std::move(code);
    i.dataType = dataType;
    i.mode = mode;
    i.shown = shown;
    return i;
}

// Items 0 and 1 (name and station), then the code items given.
std::vector<MultiMonitorItem> withHeads(std::vector<MultiMonitorItem> codes) {
    // The two heads have no code, so a plan made of them alone reads nothing, as the first case
    // below shows.
    std::vector<MultiMonitorItem> items{item("", 8, 3), item("", 8, 3)};
    items.insert(items.end(), codes.begin(), codes.end());
    return items;
}

// A plan lists the codes of the shown items first, then the extra words their texts need, and the
// order is compared too. Type 28 brings in q50, u97 and n03, type 17 brings q50 and n03, and mode
// 16 brings m16 after n03. A hidden item and a code without a number add nothing.
TEST(MultiMonitorPlan, StationListsTakeTheCodesTheirTextsNeed) {
    const WireCode q50{50, 248}, u97{97, 250}, n03{3, 251}, m16{16, 8};
    struct Case {
        const char* name;
        std::vector<MultiMonitorItem> items;
        std::vector<WireCode> codes;
    };
    const std::vector<Case> cases{
        {"name and station only", withHeads({}), {}},
        {"u98", withHeads({item("u98", 28)}), {{98, 250}, q50, u97, n03}},
        {"M23", withHeads({item("M23", 17)}), {{23, 8}, q50, n03}},
        {"run status", withHeads({item("M14", 16, 16)}), {{14, 8}, n03, m16}},
        {"a hidden item", withHeads({item("M09", 5, 0, 0), item("M14", 16)}), {{14, 8}, n03}},
        {"a bare letter", withHeads({item("M", 5), item("M09", 5)}), {{9, 8}, n03}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(drovane::planStation(c.items).codes, c.codes);
    }
    // The sixty items share one code, and the plan does not merge them: each takes a place of its
    // own until 42 are in. n03 comes on top of that limit, which makes 43.
    std::vector<MultiMonitorItem> many;
    for (int i = 0; i < 60; ++i) {
        many.push_back(item("M09", 5));
    }
    const auto plan = drovane::planStation(withHeads(many));
    EXPECT_EQ(plan.codes.size(), 43u) << "42 shown code items and n03";
}

// Auxiliary words with q50 set. In the 0x12 case below the low nibble, 2, picks another column of
// capacities: word 5 reads "2.2" instead of "1.5".
drovane::AuxWords q50(std::uint16_t word) {
    drovane::AuxWords aux;
    aux.q50 = word;
    return aux;
}

// Auxiliary words with m16 set. The low byte of 0x0104 is 4, the alarm that the type 10 case also
// shows as "OC".
drovane::AuxWords m16(std::uint16_t word) {
    drovane::AuxWords aux;
    aux.m16 = word;
    return aux;
}

TEST(MultiMonitorText, FormatValueByDataTypeAndMode) {
    testsupport::LanguageScope english{"ENG"};
    // Forward is tested on bit 0 and alarm on bit 9. So a run status of 1 gives "FWD", while 0x200
    // gives the text of the alarm in m16.
    drovane::TrialRunSettings runs;
    runs.tests[static_cast<std::size_t>(drovane::StatusTest::Fwd)] = {1, 1};
    runs.tests[static_cast<std::size_t>(drovane::StatusTest::Alm)] = {0x200, 0x200};
    struct Case {
        const char* name;
        MultiMonitorItem item;
        std::uint16_t word;
        drovane::AuxWords aux;
        std::optional<std::string> text;
    };
    // Without mode 8, M14 is judged by bit 4: 0x10 is "YES" and 0x01 is "NO". With mode 8 the same
    // 0x01 is a direction, "FWD". An empty optional differs from an empty text: it leaves the cell
    // as it was. Type 5 has two decimals, so 3000 is "30.00".
    const std::vector<Case> cases{
        {"16 forward", item("M09", 16), 1, {}, "FWD"},
        {"16 reverse", item("M09", 16), 2, {}, "REV"},
        {"16 stop", item("M09", 16), 0, {}, "STOP"},
        {"M14 without mode 8", item("M14", 16), 0x10, {}, "YES"},
        {"M14 without mode 8, bit 4 clear", item("M14", 16), 0x01, {}, "NO"},
        {"M14 with mode 8", item("M14", 16, 8), 0x01, {}, "FWD"},
        {"28", item("u98", 28), 5, {}, "1.5"},
        {"28 with q50 nibble 2", item("u98", 28), 5, q50(0x12), "2.2"},
        {"28 beyond the table keeps the cell", item("u98", 28), 60, {}, std::nullopt},
        {"10", item("M16", 10), 4, {}, "OC"},
        {"10 above 60", item("M16", 10), 61, {}, "Err"},
        {"run status", item("M14", 16, 16), 1, m16(0x0104), "FWD"},
        {"run status with alarm", item("M14", 16, 16), 0x200, m16(0x0104), "OC"},
        {"5", item("M09", 5), 3000, {}, "30.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(drovane::FormatValue(c.item, c.word, c.aux, runs), c.text);
    }
    // The type text is checked for its form alone: there must be one, and a space must part its
    // pieces.
    const auto type = drovane::FormatValue(item("M23", 17), 0x2004, {}, runs);
    ASSERT_TRUE(type);
    EXPECT_NE(type->find(' '), std::string::npos) << *type;
}

// One row for each way a column can come out: present, absent, disabled, a station out of range,
// and the simulated station 256 that has not been probed. State 2 is present, 1 absent and 0 not
// probed. Only station 5 has a drive behind it.
class MultiMonitorPass : public ::testing::Test {
protected:
    MultiMonitorPass() {
        folder_.write("TevraINV.ini", "[INIFILE]\r\nIniFile0_ENG=model.ini\r\n");
        folder_.write("model.ini", "[TrialRun]\r\n");
        const auto row = [this](int r, int enable, int station, int state, const char* name) {
            // Rows count from 1, as in the connection list, while the array counts from 0.
            stConnectedSet& set = table_.m_Row[r - 1];
            set.nEnable = enable;
            set.nStation = station;
            set.nState = state;
            std::snprintf(set.szName, sizeof set.szName, "%s", name);
        };
        row(1, 1, 5, 2, "Pump");
        row(2, 1, 6, 1, "Fan");
        row(3, 0, 7, 2, "Off");
        row(4, 1, 300, 2, "Far");
        row(5, 1, 256, 0, "Sim");
        // These words come out as "30.00" and "OC" in the column of row 1.
        drive_.setWord(kM, 9, 3000);
        drive_.setWord(kM, 16, 4);
    }

    testsupport::ProgramFolder folder_;
    testsupport::LanguageScope english_{"ENG"};
    monitortest::FakeDriveAccess drive_{5}; // the drive of row 1; the other stations do not answer
    CConnectedSetData table_;
    // Mode bit 0 on M16 makes its cell keep the old text when the drive is not read; M09, without
    // it, is emptied.
    std::vector<MultiMonitorItem> items_ = withHeads({item("M09", 5), item("M16", 10, 1)});
};

TEST_F(MultiMonitorPass, PresentRowsAreReadOthersShowNameAndStation) {
    CGetInverterData gate(drive_);
    const auto pass = drovane::runMultiMonitorPass(table_, items_, gate, {});
    // The pass returns a column for every row of the table, used or not, so a column's index is
    // its row less one.
    ASSERT_EQ(pass.columns.size(), 32u);
    using Cells = std::vector<std::optional<std::string>>;
    EXPECT_EQ(pass.columns[0].read, StationRead::Read);
    EXPECT_EQ(pass.columns[0].cells, (Cells{"Pump", "5", "30.00", "OC"}));
    EXPECT_EQ(pass.columns[1].read, StationRead::NotRead);
    EXPECT_EQ(pass.columns[1].cells, (Cells{"Fan", "6", "", std::nullopt})) << "mode bit 0 keeps its text";
    EXPECT_TRUE(pass.columns[2].cleared);
    EXPECT_EQ(pass.columns[2].cells, (Cells{"", "", "", ""}));
    EXPECT_TRUE(pass.columns[3].cleared);
    EXPECT_EQ(pass.columns[4].cells, (Cells{"Sim", "S", "", std::nullopt})) << "a row not probed is not read";
    // One block of three codes: M09, M16 and the n03 that the plan adds.
    EXPECT_EQ(drive_.monitorBlocks(), (std::vector<int>{3}));
    EXPECT_EQ(drive_.stations(), (std::vector<int>{5})) << "only the present row's drive is asked";
}

TEST_F(MultiMonitorPass, AnItemCountNoModelHasIsHeldToTheTablesRoom) {
    // The count comes from a file that anyone can edit, so it must not decide how much is
    // allocated. The items within the limit are still read, as the name of item 2 shows.
    folder_.write("model.ini", "[MultiMonitorItem]\r\nNumOfItem=2000000000\r\nItem2=Speed\r\n");
    const auto items = drovane::loadMultiMonitorItems(3);
    ASSERT_EQ(items.size(), static_cast<std::size_t>(drovane::kMaxMultiMonitorItems));
    EXPECT_EQ(items[2].name, "Speed");
}

TEST_F(MultiMonitorPass, AFailedOrShortBatchIsReportedWithTheUnreadTexts) {
    std::vector<MultiMonitorItem> many = items_;
    // Ten more items make twelve codes, and n03 makes thirteen: one batch of 10 and one of 3.
    for (int i = 0; i < 10; ++i) {
        many.push_back(item("M09", 5));
    }
    CGetInverterData gate(drive_);
    const auto plan = drovane::planStation(many);
    drovane::RunStatusByKind runs;
    // Captures by reference, so every call uses the same plan and gate, and a fault set on the
    // drive between calls strikes the next read.
    auto read = [&] { return drovane::ReadStation(table_, 1, many, plan, gate, runs, {}); };
    EXPECT_EQ(read().read, StationRead::Read);
    EXPECT_EQ(drive_.monitorBlocks(), (std::vector<int>{10, 3})) << "batches of 10";
    EXPECT_EQ(drive_.stations(), (std::vector<int>{5, 5})) << "both to row 1's drive";
    // The answer comes, but with fewer words than were asked for. That is reported as Short, apart
    // from an exchange that fails.
    drive_.shortNextMonitor();
    auto column = read();
    EXPECT_EQ(column.read, StationRead::Short);
    EXPECT_EQ(column.cells[2], "") << "the row is emptied as for a drive not read";
    drive_.failNext(-14);
    column = read();
    EXPECT_EQ(column.read, StationRead::Failed);
    // Batches count from 0, so it was the first of the two that failed.
    EXPECT_EQ(column.failedBatch, 0);
}

} // namespace
