// Test fixture of the sheet windows: a program folder of its own whose link reaches a simulated drive on
// a pseudo-terminal (station 5), the English language library, boxes answered, the connection target
// set by the test, and fake pages that stand in for the chart and auto-tuning pages.
#pragma once

#include "kestrom/connectedset.h"
#include "linktest/drive_line.h"
#include "platform/atomicfile.h"
#include "platform/qt/propertypage.h"
#include "testsupport/languagescope.h"
#include "testsupport/messageboxanswerer.h"
#include "testsupport/tempfolder.h"
#include "ui/sheets/sheetenvironment.h"
#include "ui/sheets/sheetpages.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <string_view>

namespace sheettest {

inline constexpr int kLineStation = linktest::kLineStation;
inline constexpr std::uint16_t kPageTemplate = 1;

class FakeChartPage : public platqt::PropertyPage, public drovane::SheetChartPage {
public:
    FakeChartPage() : platqt::PropertyPage(kPageTemplate) {}
    void RefreshView() override { ++refreshes; }
    bool OnCommand(unsigned id) override {
        commands.push_back(id);
        return true;
    }
    int refreshes = 0;
    std::vector<unsigned> commands;
};

class FakeTuningPage : public platqt::PropertyPage, public drovane::SheetTuningPage {
public:
    FakeTuningPage() : platqt::PropertyPage(kPageTemplate) {}
    [[nodiscard]] int GetTuningState() const override { return state; }
    [[nodiscard]] bool IsPolling() const override { return polling; }
    void OnConnectionChanged() override { ++connectionChanges; }
    int state = 0;
    bool polling = false;
    int connectionChanges = 0;
};

class SheetTest : public ::testing::Test {
protected:
    SheetTest() {
        drovane::setSheetEnvironment({[this] { return target_; }, {}, [this] { return random_(); }});
    }
    ~SheetTest() override { drovane::setSheetEnvironment({}); }

    // A connection row of a file: row, enable flag, station, name.
    struct Row {
        int row;
        int enable;
        int station;
        std::string_view name;
    };
    // The text of a connection file with the rows and the selected row (CR LF line ends).
    static std::string connectionText(std::initializer_list<Row> rows, int selected) {
        std::string text =
            "INV:FLAG:CONNECTED SETTING:0001," + std::to_string(selected) + ",0,0,0\r\nTitle\r\n";
        for (const Row& r : rows) {
            text += std::to_string(r.row) + "," + std::to_string(r.enable) + "," + std::to_string(r.station) +
                    ",0,0," + std::string(r.name) + ",0\r\n";
        }
        return text;
    }
    // Replaced in one step, as every window of the program writes it.
    void writeConnections(std::initializer_list<Row> rows, int selected,
                          std::string_view file = "KORV.CST") const {
        ASSERT_TRUE(
            plat::writeFileAtomic(program_.path() / std::string(file), connectionText(rows, selected)));
    }
    [[nodiscard]] std::string connectionFile(std::string_view file = "KORV.CST") const {
        return program_.read(file);
    }
    // The selected row of the connection file as the parameter library reads it.
    [[nodiscard]] int fileSelection() const {
        CConnectedSetData table;
        return table.readData(nullptr) == 0 ? table.getConnectionNo() : -1;
    }

    int target_ = 0;
    std::function<int()> random_ = [] { return 0; };
    testsupport::ProgramFolder program_;
    linktest::DriveLine line_{linktest::Line::PseudoTerminal, program_};
    testsupport::LanguageScope language_{"ENG"};
    testsupport::MessageBoxAnswerer boxes_;
};

} // namespace sheettest
