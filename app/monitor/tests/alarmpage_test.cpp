// The alarm page in its sheet, over the simulated drive on a pseudo-terminal serving the shipped table of
// its kind, with the shipped model settings: trips, reset, initialisation and the printout.
#include "monitor/sheet/drivebreakdownmntpage.h"
#include "monitorfixture.h"
#include "platform/qt/controlid.h"
#include "platform/qt/grid.h"
#include "platform/qt/messagebox.h"
#include "testsupport/printanswerer.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

using sheettest::kLineStation;

constexpr int kPeriod = 50;
constexpr int kAlarmPage = 3;
constexpr std::uint8_t kM = 8;

class AlarmPageTest : public monitortest::MonitorTest {
protected:
    AlarmPageTest() {
        for (const char* name : {"TevraINV.ini", "MDL_STD_ENG.INI", "MDL_STD.INI"}) {
            program_.copyShipped(name);
        }
        serveShippedTable(3, "K4500.fpb");
        writeConnections({{1, 1, kLineStation, "A"}}, 1);
    }

    void trip(std::uint16_t code, std::uint16_t outputHz100) {
        line_.bank().withDrive(kLineStation, [&](drivesim::SimulatedDrive& drive) {
            (void)drive.setWord(drivesim::registerOf(kM, 9), outputHz100);
            drive.linkCommands().trip(drive, code);
        });
    }
    void open() {
        sheet_ = std::make_unique<CDriveMonitorPropSheet>();
        ASSERT_TRUE(sheet_->Open(&host_, kPeriod));
        host_.show();
        ASSERT_TRUE(pumpUntil([this] { return !sheet_->IsRefreshBusy(); }));
        ASSERT_TRUE(sheet_->SetActivePage(kAlarmPage));
    }
    CDriveBreakDownMntPage* page() const {
        return static_cast<CDriveBreakDownMntPage*>(sheet_->page(kAlarmPage));
    }
    QString text(int id) const {
        return platqt::findControl<QWidget>(page(), id)->property("text").toString();
    }
    bool enabled(int id) const { return platqt::findControl<QWidget>(page(), id)->isEnabled(); }
    platqt::Grid* grid() const {
        return platqt::findControl<platqt::Grid>(page(), CDriveBreakDownMntPage::kGridId);
    }
    void click(int id) { platqt::findControl<QPushButton>(page(), id)->click(); }
    std::uint16_t word(int group, int number) { return line_.word(group, number).value_or(0xDEAD); }
    // The print line of a section as the printout gets it.
    std::string printLine(int index, int section) const {
        std::array<char, 1000> buffer{};
        return page()->FormatPrintLine(index, buffer.data(), static_cast<int>(buffer.size()), section) != 0
                   ? std::string(buffer.data())
                   : std::string("<end>");
    }

    QWidget host_;
    std::unique_ptr<CDriveMonitorPropSheet> sheet_;
};

TEST_F(AlarmPageTest, TwoTripsShowTheCurrentAlarmsTheHistoryAndTheDataOfEachVariant) {
    trip(4, 3000);
    trip(17, 1500);
    open();
    ASSERT_TRUE(pumpUntil([this] { return text(CDriveBreakDownMntPage::kCurrentBoxId) == "OH1"; }))
        << text(CDriveBreakDownMntPage::kCurrentBoxId).toStdString();
    EXPECT_EQ(text(CDriveBreakDownMntPage::kCurrentBoxId + 1), "OC");
    EXPECT_EQ(text(CDriveBreakDownMntPage::kCountBoxId), "2");
    EXPECT_EQ(text(CDriveBreakDownMntPage::kHistoryBoxId), "OH1");
    EXPECT_EQ(text(CDriveBreakDownMntPage::kHistoryBoxId + 1), "OC");
    EXPECT_EQ(text(CDriveBreakDownMntPage::kHistoryBoxId + 2), "---");
    EXPECT_FALSE(enabled(CDriveBreakDownMntPage::kCurrentBoxId + 3)) << "current alarm 4 has no code";
    EXPECT_FALSE(enabled(CDriveBreakDownMntPage::kHistoryLabelId + 3));
    EXPECT_EQ(grid()->textMatrix(1, 1), "Output frequency");
    EXPECT_EQ(grid()->textMatrix(1, 2), "15.00");
    EXPECT_EQ(grid()->textMatrix(1, 3), "Hz");

    platqt::findControl<QComboBox>(page(), CDriveBreakDownMntPage::kVariantComboId)->setCurrentIndex(1);
    ASSERT_TRUE(pumpUntil([this] { return grid()->textMatrix(1, 2) == "30.00"; }))
        << "the data at the alarm before: " << grid()->textMatrix(1, 2);

    EXPECT_EQ(printLine(0, 0),
              std::string("Current alarm 1") + std::string(25, ' ') + " " + std::string(17, ' ') + "OH1");
    EXPECT_EQ(printLine(3, 0), "<end>") << "the current alarms the drive has";
    EXPECT_EQ(printLine(2, 2).substr(0, 9), "History 3");
    EXPECT_EQ(printLine(3, 2), "<end>");
    EXPECT_EQ(printLine(0, 1), "<end>") << "the item lines count from the print";
    EXPECT_EQ(printLine(0, 3), "<end>");
    EXPECT_EQ(boxes_.count(), 0u);
}

TEST_F(AlarmPageTest, ResetClearsTheTripAndInitialisationTheHistory) {
    trip(4, 3000);
    open();
    ASSERT_TRUE(pumpUntil([this] { return text(CDriveBreakDownMntPage::kCurrentBoxId) == "OC"; }));

    boxes_.answer(platqt::IDCANCEL);
    click(CDriveBreakDownMntPage::kResetButtonId);
    ASSERT_TRUE(pumpUntil([this] { return !page()->isWriting(); }));
    EXPECT_EQ(word(kM, 73) & 0xFF, 4) << "a cancelled confirmation writes nothing";

    boxes_.answer(platqt::IDOK);
    click(CDriveBreakDownMntPage::kResetButtonId);
    ASSERT_TRUE(pumpUntil([this] { return text(CDriveBreakDownMntPage::kCurrentBoxId) == "---"; }));
    EXPECT_EQ(text(CDriveBreakDownMntPage::kHistoryBoxId), "OC") << "the history stays";
    EXPECT_EQ(boxes_.count(), 2u);

    boxes_.answer(platqt::IDOK);
    click(CDriveBreakDownMntPage::kInitButtonId);
    ASSERT_TRUE(pumpUntil([this] { return text(CDriveBreakDownMntPage::kHistoryBoxId) == "---"; }));
    EXPECT_EQ(word(kM, 16), 0);
    EXPECT_EQ(boxes_.last().text, "Clear the inverter's alarm history and alarm data?");

    line_.bank().withDrive(kLineStation, [](drivesim::SimulatedDrive& drive) { drive.setBusy(true); });
    boxes_.answer(platqt::IDOK);
    click(CDriveBreakDownMntPage::kResetButtonId);
    ASSERT_TRUE(pumpUntil([this] { return boxes_.count() >= 5 && !page()->isWriting(); }));
    EXPECT_EQ(boxes_.last().text, "The alarm could not be reset.");
}

TEST_F(AlarmPageTest, PrintsTheThreeSectionsAndNothingBeforeARead) {
    line_.setTimeOut(linktest::kShortTimeOut);
    line_.addFault(drivesim::FaultKind::NoAnswer);
    open();
    ASSERT_EQ(sheet_->GetConnectionState(1), 1) << "the probe found no drive";
    page()->OnPrintAlarms();
    EXPECT_EQ(boxes_.last().text, "There is nothing to print yet: the inverter's alarms have not been read.");
}

TEST_F(AlarmPageTest, PrintsAReadPageToPdf) {
    trip(4, 3000);
    testsupport::PrintAnswerer printers;
    const std::filesystem::path pdf = program_.path() / "alarms.pdf";
    printers.printToPdf(pdf.string());
    open();
    ASSERT_TRUE(pumpUntil([this] { return text(CDriveBreakDownMntPage::kCurrentBoxId) == "OC"; }));
    click(CDriveBreakDownMntPage::kPrintButtonId);
    ASSERT_TRUE(pumpUntil([&] { return !printers.dialogs().empty(); }));
    EXPECT_GE(testsupport::pdfPageCount(pdf.string()), 1);
    EXPECT_EQ(printLine(0, 1).substr(0, 16), "Output frequency") << "items print once the printout ran";
    EXPECT_EQ(printLine(16, 1), "<end>");
}

// Pictures of the page of a tripped drive, in both languages, when DROVANE_GRAB_DIR names a folder.
TEST_F(AlarmPageTest, Pictures) {
    const char* folder = std::getenv("DROVANE_GRAB_DIR");
    if (folder == nullptr) {
        GTEST_SKIP() << "DROVANE_GRAB_DIR not set";
    }
    trip(4, 3000);
    trip(17, 1500);
    for (const char* language : {"ENG", "CHS"}) {
        const testsupport::LanguageScope scope(language);
        open();
        ASSERT_TRUE(pumpUntil([this] { return text(CDriveBreakDownMntPage::kCurrentBoxId) == "OH1"; }));
        sheet_->grab().save(QString::fromStdString(std::string(folder) + "/alarmpage_" + language + ".png"));
        sheet_.reset();
    }
}

} // namespace
