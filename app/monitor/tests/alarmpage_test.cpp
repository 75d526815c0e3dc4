// The alarm page in its sheet, over the simulated drive on a pseudo-terminal serving the shipped table of
// its kind, with the shipped model settings: trips, reset, initialisation and the printout.
#include "ids/stringids.h"
#include "monitor/sheet/drivebreakdownmntpage.h"
#include "monitorfixture.h"
#include "platform/qt/controlid.h"
#include "platform/qt/grid.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/resourcetext.h"
#include "testsupport/languagescope.h"
#include "testsupport/printanswerer.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <regex>

namespace {

using sheettest::kLineStation;

constexpr int kPeriod = 50;
constexpr int kAlarmPage = 3;
constexpr std::uint8_t kM = 8;

// Sets up the program folder, the simulated drive and one connection. The sheet is not created
// until open(), so a test can trip the drive or inject a fault first.
class AlarmPageTest : public monitortest::MonitorTest {
protected:
    AlarmPageTest() {
        for (const char* name : {"TevraINV.ini", "MDL_STD_ENG.INI", "MDL_STD.INI"}) {
            program_.copyShipped(name);
        }
        serveShippedTable(3, "K4500.fpb");
        writeConnections({{1, 1, kLineStation, "A"}}, 1);
    }

    // The output frequency is written before the trip so that the alarm data recorded with the
    // trip holds it. It is in hundredths: 3000 is shown as "30.00".
    void trip(std::uint16_t code, std::uint16_t outputHz100) {
        line_.bank().withDrive(kLineStation, [&](drivesim::SimulatedDrive& drive) {
            (void)drive.setWord(drivesim::registerOf(kM, 9), outputHz100);
            drive.linkCommands().trip(drive, code);
        });
    }
    // Waits until the sheet's refresh is idle before it turns to the alarm page. A failed ASSERT
    // here leaves this helper only, and the calling test goes on.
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
        // Reads the text through Qt's property system, so one helper serves any control class that
        // has a "text" property.
        return platqt::findControl<QWidget>(page(), id)->property("text").toString();
    }
    bool enabled(int id) const { return platqt::findControl<QWidget>(page(), id)->isEnabled(); }
    platqt::Grid* grid() const {
        return platqt::findControl<platqt::Grid>(page(), CDriveBreakDownMntPage::kGridId);
    }
    void click(int id) { platqt::findControl<QPushButton>(page(), id)->click(); }
    // A word the drive does not have comes back as 0xDEAD, so a comparison with an expected value
    // fails visibly instead of reading an empty optional.
    std::uint16_t word(int group, int number) { return line_.word(group, number).value_or(0xDEAD); }
    // The print line of a section as the printout gets it.
    std::string printLine(int index, int section) const {
        // FormatPrintLine returns 0 past the last line of a section; "<end>" makes that visible in
        // a comparison.
        std::array<char, 1000> buffer{};
        return page()->FormatPrintLine(index, buffer.data(), static_cast<int>(buffer.size()), section) != 0
                   ? std::string(buffer.data())
                   : std::string("<end>");
    }

    // Declared before sheet_ and therefore destroyed after it, so the sheet never outlives the
    // widget it was opened on.
    QWidget host_;
    std::unique_ptr<CDriveMonitorPropSheet> sheet_;
};

// Code 4 is shown as OC and code 17 as OH1. The newest trip comes first in both lists, so OH1
// stands above OC although it happened second.
TEST_F(AlarmPageTest, TwoTripsShowTheCurrentAlarmsTheHistoryAndTheDataOfEachVariant) {
    trip(4, 3000);
    trip(17, 1500);
    open();
    // The page fills in after its read has come back, so the first box is awaited; the checks that
    // follow rely on the same read.
    ASSERT_TRUE(pumpUntil([this] { return text(CDriveBreakDownMntPage::kCurrentBoxId) == "OH1"; }))
        << text(CDriveBreakDownMntPage::kCurrentBoxId).toStdString();
    EXPECT_EQ(text(CDriveBreakDownMntPage::kCurrentBoxId + 1), "OC");
    EXPECT_EQ(text(CDriveBreakDownMntPage::kCountBoxId), "2");
    EXPECT_EQ(text(CDriveBreakDownMntPage::kHistoryBoxId), "OH1");
    EXPECT_EQ(text(CDriveBreakDownMntPage::kHistoryBoxId + 1), "OC");
    // A history entry without an alarm shows dashes and is not left blank.
    EXPECT_EQ(text(CDriveBreakDownMntPage::kHistoryBoxId + 2), "---");
    EXPECT_FALSE(enabled(CDriveBreakDownMntPage::kCurrentBoxId + 3)) << "current alarm 4 has no code";
    EXPECT_FALSE(enabled(CDriveBreakDownMntPage::kHistoryLabelId + 3));
    EXPECT_EQ(grid()->textMatrix(1, 1), "Output frequency");
    EXPECT_EQ(grid()->textMatrix(1, 2), "15.00");
    EXPECT_EQ(grid()->textMatrix(1, 3), "Hz");

    // Index 1 selects the data of the alarm before. That is the first trip, made at 3000, so the
    // same grid cell changes from 15.00 to 30.00.
    platqt::findControl<QComboBox>(page(), CDriveBreakDownMntPage::kVariantComboId)->setCurrentIndex(1);
    ASSERT_TRUE(pumpUntil([this] { return grid()->textMatrix(1, 2) == "30.00"; }))
        << "the data at the alarm before: " << grid()->textMatrix(1, 2);

    // The name fills 40 columns (15 letters and 25 blanks), one blank follows, and the value is
    // right-aligned in 20 (17 blanks and "OH1").
    EXPECT_EQ(printLine(0, 0),
              std::string("Current alarm 1") + std::string(25, ' ') + " " + std::string(17, ' ') + "OH1");
    EXPECT_EQ(printLine(3, 0), "<end>") << "the current alarms the drive has";
    EXPECT_EQ(printLine(2, 2).substr(0, 9), "History 3");
    EXPECT_EQ(printLine(3, 2), "<end>");
    EXPECT_EQ(printLine(0, 1), "<end>") << "the item lines count from the print";
    EXPECT_EQ(printLine(0, 3), "<end>");
    EXPECT_EQ(boxes_.count(), 0u);
}

// Follows one trip through a cancelled reset, an accepted reset, an initialisation and a reset the
// drive refuses. Each step starts from the state the one before it left.
TEST_F(AlarmPageTest, ResetClearsTheTripAndInitialisationTheHistory) {
    trip(4, 3000);
    open();
    ASSERT_TRUE(pumpUntil([this] { return text(CDriveBreakDownMntPage::kCurrentBoxId) == "OC"; }));

    // The answer has to be queued before the click, because the click is what brings up the
    // confirmation.
    boxes_.answer(platqt::IDCANCEL);
    click(CDriveBreakDownMntPage::kResetButtonId);
    ASSERT_TRUE(pumpUntil([this] { return !page()->isWriting(); }));
    // The low byte holds the alarm code; the mask keeps the rest of the word out of the
    // comparison.
    EXPECT_EQ(word(kM, 73) & 0xFF, 4) << "a cancelled confirmation writes nothing";

    boxes_.answer(platqt::IDOK);
    click(CDriveBreakDownMntPage::kResetButtonId);
    ASSERT_TRUE(pumpUntil([this] { return text(CDriveBreakDownMntPage::kCurrentBoxId) == "---"; }));
    EXPECT_EQ(text(CDriveBreakDownMntPage::kHistoryBoxId), "OC") << "the history stays";
    // One box for the cancelled confirmation and one for the accepted one: a successful reset
    // shows no message of its own.
    EXPECT_EQ(boxes_.count(), 2u);

    boxes_.answer(platqt::IDOK);
    click(CDriveBreakDownMntPage::kInitButtonId);
    ASSERT_TRUE(pumpUntil([this] { return text(CDriveBreakDownMntPage::kHistoryBoxId) == "---"; }));
    EXPECT_EQ(word(kM, 16), 0);
    // The last box is still the confirmation, so a successful initialisation adds no message
    // either.
    EXPECT_EQ(boxes_.last().text,
              "Drive Monitor: No. 1[  5] A\nClear the inverter's alarm history and alarm data?");

    // A busy drive does not carry out the reset, which leads to the failure message.
    line_.bank().withDrive(kLineStation, [](drivesim::SimulatedDrive& drive) { drive.setBusy(true); });
    boxes_.answer(platqt::IDOK);
    click(CDriveBreakDownMntPage::kResetButtonId);
    // Five boxes by now: three confirmations from the steps above, the one for this reset, and the
    // failure message.
    ASSERT_TRUE(pumpUntil([this] { return boxes_.count() >= 5 && !page()->isWriting(); }));
    EXPECT_EQ(boxes_.last().text, "Drive Monitor: No. 1[  5] A\nThe alarm could not be reset.");
}

TEST_F(AlarmPageTest, PrintsTheThreeSectionsAndNothingBeforeARead) {
    line_.setTimeOut(linktest::kSilenceTimeOut);
    // The drive gives no answer from before the sheet opens, so the page never gets a read to
    // print.
    line_.addFault(drivesim::FaultKind::NoAnswer);
    open();
    ASSERT_EQ(sheet_->GetConnectionState(1), 1) << "the probe found no drive";
    // Calls the print handler directly, so the message is tested without depending on the state of
    // the button.
    page()->OnPrintAlarms();
    EXPECT_EQ(boxes_.last().text, "There is nothing to print yet: the inverter's alarms have not been read.");
}

TEST_F(AlarmPageTest, PrintsAReadPageToPdf) {
    trip(4, 3000);
    // Must be in place before the print button is clicked, as it answers the printer dialog and
    // sends the output to the PDF file.
    testsupport::PrintAnswerer printers;
    const std::filesystem::path pdf = program_.path() / "alarms.pdf";
    printers.printToPdf(pdf.string());
    open();
    ASSERT_TRUE(pumpUntil([this] { return text(CDriveBreakDownMntPage::kCurrentBoxId) == "OC"; }));
    click(CDriveBreakDownMntPage::kPrintButtonId);
    ASSERT_TRUE(pumpUntil([&] { return !printers.dialogs().empty(); }));
    EXPECT_GE(testsupport::pdfPageCount(pdf.string()), 1);
    // The same call gave "<end>" in the test without a printout, because the item lines are
    // counted when a print runs.
    EXPECT_EQ(printLine(0, 1).substr(0, 16), "Output frequency") << "items print once the printout ran";
    EXPECT_EQ(printLine(16, 1), "<end>");
}

// Runs the page once for each language edition given as the parameter.
class AlarmPageEdition : public AlarmPageTest, public testing::WithParamInterface<const char*> {
protected:
    // Constructed after the base fixture but before any test body calls open(), so the sheet is
    // created with the edition's language in force.
    const testsupport::LanguageScope language_{GetParam()};
};

// At the window's size the grid shows its columns whole: no value or unit behind a sideways scroll.
TEST_P(AlarmPageEdition, TheGridShowsItsColumnsWhole) {
    open();
    int columns = 0;
    for (int c = 0; c < grid()->cols(); ++c) {
        // Column widths are in twips, 1440 to the inch; adding 720 rounds to the nearest pixel. At
        // 96 dpi, 1000 twips give 96720 / 1440 = 67.
        columns += (grid()->colWidth(c) * grid()->logicalDpiX() + 720) / 1440;
    }
    // A lower bound, so that columns made too narrow cannot pass the fit check below. At 96 dpi it
    // is 359 pixels.
    EXPECT_GE(columns, (5390 * grid()->logicalDpiX()) / 1440);
    EXPECT_GE(grid()->clientWidth(), columns);
    // And the window has room for it: nothing overlaps, nothing is squeezed below its minimum.
    const QWidget* history =
        platqt::findControl<QWidget>(page(), CDriveBreakDownMntPage::kHistoryBoxId)->parentWidget();
    EXPECT_LT(grid()->geometry().right(), history->geometry().left());
    EXPECT_LE(page()->layout()->minimumSize().width(), page()->width());
}

// The printout's headings come from the language library, and its value column ends at the same x on
// every data line however long the names before it.
TEST_P(AlarmPageEdition, PrintedHeadingsInTheEditionAndValuesLinedUp) {
    trip(4, 3000);
    testsupport::PrintAnswerer printers;
    const std::string pdf = (program_.path() / "alarms.pdf").string();
    printers.printToPdf(pdf);
    open();
    ASSERT_TRUE(pumpUntil([this] { return text(CDriveBreakDownMntPage::kCurrentBoxId) == "OC"; }));
    click(CDriveBreakDownMntPage::kPrintButtonId);
    ASSERT_TRUE(pumpUntil([&] { return !printers.dialogs().empty(); }));
    const std::vector<testsupport::PdfWord> words = testsupport::pdfWords(pdf);
    ASSERT_FALSE(words.empty()) << "pdftotext (poppler-utils) reads " << pdf;

    std::string page;
    std::vector<std::vector<testsupport::PdfWord>> lines;
    for (const testsupport::PdfWord& word : words) {
        page += word.text; // wide characters print one by one: compared without blanks
        const auto line = std::find_if(lines.begin(), lines.end(), [&word](const auto& l) {
            // A word joins a line when the middle of the line's first word lies within the word's
            // own height on the same page. With a first word from 100 to 112 the middle is 106: a
            // word from 101 to 113 joins, one from 114 to 126 starts a new line.
            const double middle = (l.front().yMin + l.front().yMax) / 2;
            return l.front().page == word.page && middle > word.yMin && middle < word.yMax;
        });
        if (line == lines.end()) {
            lines.push_back({word});
        } else {
            line->push_back(word);
        }
    }
    // Takes its text by value, since it removes the blanks to match the joined page text.
    const auto printed = [&page](std::string text) {
        std::erase(text, ' ');
        return page.find(text) != std::string::npos;
    };
    for (const std::uint32_t id : {drovane::kIdsAlarmPrintDataType, drovane::kIdsAlarmPrintDataName,
                                   drovane::kIdsAlarmPrintUnit, drovane::kIdsAlarmPrintHistory}) {
        EXPECT_TRUE(printed(platqt::loadString(id))) << platqt::loadString(id);
    }
    const std::string model = platqt::loadString(drovane::kIdsAlarmPrintModel);
    // Only the part before the first placeholder is compared, because the printout has the model's
    // value in its place.
    EXPECT_TRUE(printed(model.substr(0, model.find('%')))) << model;

    // The data section's lines, between its heading and the history's: a name, a value and a unit.
    static const std::regex number(R"(-?[0-9]+(\.[0-9]+)?|0x[0-9A-Fa-f]+)");
    std::string dataHeading = platqt::loadString(drovane::kIdsAlarmPrintDataName);
    std::string historyHeading = platqt::loadString(drovane::kIdsAlarmPrintHistory);
    std::erase(dataHeading, ' ');
    std::erase(historyHeading, ' ');
    std::vector<double> valueEnds;
    bool wideName = false;
    bool inData = false;
    for (auto& line : lines) {
        // The words are put in order from left to right first, since the heading test and the
        // search from the right both depend on it.
        std::sort(line.begin(), line.end(), [](const auto& a, const auto& b) { return a.xMin < b.xMin; });
        std::string joined;
        for (const auto& word : line) {
            joined += word.text;
        }
        if (joined.starts_with(dataHeading) || joined.starts_with(historyHeading)) {
            // The data heading switches collection on and the history heading switches it off, so
            // numbers in other sections are not measured.
            inData = joined.starts_with(dataHeading);
            continue;
        }
        // The value is the last word that is a number; a unit may follow it.
        const auto value = std::find_if(line.rbegin(), line.rend(),
                                        [](const auto& word) { return std::regex_match(word.text, number); });
        if (inData && value != line.rend()) {
            valueEnds.push_back(value->xMax);
            // A first byte of 0xE0 or more starts a UTF-8 character of three or more bytes, as
            // Chinese characters are.
            wideName = wideName || static_cast<unsigned char>(line.front().text.front()) >= 0xE0;
        }
    }
    // Too few lines would let the alignment check below pass without proving anything.
    ASSERT_GE(valueEnds.size(), 5u);
    // Makes sure that the Chinese run really measures lines with wide names and the English run
    // has none.
    EXPECT_EQ(wideName, GetParam() == std::string("CHS"));
    for (std::size_t i = 0; i < valueEnds.size(); ++i) {
        // Right edges are compared, as the values differ in length and are aligned on the right.
        EXPECT_NEAR(valueEnds[i], valueEnds.front(), 0.5) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, AlarmPageEdition, testing::Values("ENG", "CHS"));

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
        // The sheet goes before the language scope ends, so the next round builds a new one in its
        // own language.
        sheet_.reset();
    }
}

} // namespace
