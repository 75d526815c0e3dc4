// The custom-parameter tool as its user drives it: rows from the settings file, the buttons, automatic
// reading and the drive list, against a drive on a pseudo-terminal.
#include "drivesim/builtintables.h"
#include "drivesim/faultrule.h"
#include "ids/resourceids.h"
#include "params/custom/custompara.h"
#include "platform/lineio.h"
#include "platform/qt/controlid.h"
#include "platform/qt/workerregistry.h"
#include "settings/settings.h"
#include "sheetfixture.h"
#include "testsupport/combopick.h"
#include "testsupport/eventpump.h"

#include <chrono>
#include <functional>
#include <memory>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using namespace drovane;
using sheettest::kLineStation;

// Section of the settings file that holds the rows and the period. Its row keys end in the
// zero-based row number, as in Address0.
constexpr std::string_view kSection = "CustomParameter";
// The first line of the tool's boxes: the tool and the drive chosen.
constexpr std::string_view kHeading = "Custom Parameters: No. 1[  5] A\n";
// The second line is the general hint. When the link has a text of its own for the failure, that
// text stands there instead, as the silent-drive test expects.
const std::string kReadFailed =
    std::string(kHeading) + "Parameter read failed! \nPlease check the access address. ";

// Prepares the settings file and the simulated drive before a tool exists. A test stores its rows
// first and calls open() afterwards, because the tool takes its rows from the file when it is
// built. The list holds two drives, but only the one at kLineStation answers; station 6 stays
// silent unless a test adds a drive there.
class CustomParaWindow : public sheettest::SheetTest {
protected:
    CustomParaWindow() {
        writeConnections({{1, 1, kLineStation, "A"}, {2, 1, 6, "B"}}, 1);
        // Group 0, number 7 is address 0007 and group 1, number 3 is address 0103. Their words
        // differ, so a value in the wrong row shows.
        line_.setWord(0, 7, 10);
        line_.setWord(1, 3, 300);
    }
    ~CustomParaWindow() override {
        // The tool goes first, so that it can start no more work, and then its remaining workers
        // are waited for. Both must happen here, while the line of the base class still exists.
        tool_.reset();
        platqt::waitForGivenUpWorkers();
    }

    // Stores row i (0-based) before the tool is opened.
    static void storeRow(int i, std::string_view address, bool write = false) {
        (void)WriteAppIniString(kSection, "Address" + std::to_string(i), address);
        (void)WriteAppIniInt(kSection, "Checked" + std::to_string(i), 1);
        (void)WriteAppIniInt(kSection, "Write" + std::to_string(i), write ? 1 : 0);
    }
    // Builds the tool without showing it, which is enough for click(). Tests that send mouse
    // clicks straight to its controls call show() first.
    void open() { tool_ = std::make_unique<CCustomPara>(); }

    template <class T = QWidget>
    T* control(int id) const {
        return platqt::findControl<T>(tool_.get(), id);
    }
    // The value edits have consecutive ids, so row i (zero-based) is 11025 + i.
    QLineEdit* valueEdit(int i) const { return control<QLineEdit>(11025 + i); }
    // Runs the button's own click, which Qt ignores while the button is disabled.
    void click(int id) const { control<QAbstractButton>(id)->click(); }
    // What the user types replaces the edit's text.
    static void type(QLineEdit* edit, const QString& text) {
        // With all text selected, the first key replaces it; otherwise the keys would be added to
        // the old value.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // A fixed wait, for tests which show that nothing more happens. They pass 1300 ms, longer than
    // the period of 1000 ms that applies when none is stored.
    static void pump(std::chrono::milliseconds time) { testsupport::pump(time); }
    static bool pumpUntil(const std::function<bool()>& done) { return testsupport::pumpUntil(done); }

    std::unique_ptr<CCustomPara> tool_;
};

TEST_F(CustomParaWindow, ReadShowsTheWordsAndWriteSendsTheWriteRows) {
    storeRow(0, "7");
    storeRow(1, "0103", true);
    open();
    // Stored as "7", the address is already brought to four digits when the tool opens.
    EXPECT_EQ(control<QLineEdit>(2889)->text(), "0007");
    click(kIdcCustomRead);
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.last().text, std::string(kHeading) + "Parameter read successfully! ");
    EXPECT_EQ(boxes_.last().style & platqt::MB_ICONMASK, platqt::MB_ICONINFORMATION);
    EXPECT_EQ(valueEdit(0)->text(), "10");
    EXPECT_EQ(valueEdit(1)->text(), "300");
    // Row 0 was stored without the write flag, so its value can be looked at but not edited.
    EXPECT_TRUE(valueEdit(0)->isReadOnly());

    // Hex changes both how words are shown and how typed text is read: 10 becomes "A", and the
    // "1F" typed next means 31.
    click(kIdcCustomHex);
    EXPECT_EQ(valueEdit(0)->text(), "A");
    type(valueEdit(1), "1F");
    click(kIdcCustomWrite);
    EXPECT_EQ(boxes_.last().text, std::string(kHeading) + "Parameter write success!");
    EXPECT_EQ(boxes_.last().style & platqt::MB_ICONMASK, platqt::MB_ICONINFORMATION);
    EXPECT_EQ(line_.word(1, 3), 0x1F);
    EXPECT_EQ(line_.word(0, 7), 10) << "row 1 is not for writing";
}

TEST_F(CustomParaWindow, AnAddressIsCorrectedWhenTheEditLosesTheFocus) {
    storeRow(0, "0007");
    open();
    auto* address = control<QLineEdit>(2889);
    for (const auto& [typed, shown] : {std::pair{"95", "0095"}, std::pair{"12345", "9999"}}) {
        address->setText(QString::fromLatin1(typed));
        // The event is sent directly, because setText alone does not make the edit lose the focus
        // and the tool is not shown here.
        QFocusEvent leave(QEvent::FocusOut);
        QCoreApplication::sendEvent(address, &leave);
        EXPECT_EQ(address->text(), QString::fromLatin1(shown));
        EXPECT_EQ(tool_->rows()[0].address.text, shown);
    }
    // The last text typed, "12345", does not fit four digits and became 9999. Its group 99 has no
    // wire group of its own and gets 144.
    EXPECT_EQ(tool_->rows()[0].address.group, 144);
}

TEST_F(CustomParaWindow, TheMockAlarmWritesOneToH45) {
    // Cleared first, so the 1 found afterwards can only come from the button. No row is stored:
    // the mock alarm does not need one.
    line_.setWord(4, 45, 0);
    open();
    click(kIdcCustomMockAlarm);
    EXPECT_EQ(boxes_.last().text, std::string(kHeading) + "Mock alarm write success!");
    EXPECT_EQ(line_.word(4, 45), 1);
}

TEST_F(CustomParaWindow, WithNoRowNothingIsSentAndReadFails) {
    open();
    // Taken after opening, so that only requests caused by the two buttons would count.
    const std::size_t before = line_.requests();
    click(kIdcCustomRead);
    click(kIdcCustomWrite);
    ASSERT_EQ(boxes_.count(), 2u);
    EXPECT_EQ(boxes_.boxes()[0].text, kReadFailed);
    EXPECT_EQ(boxes_.boxes()[1].text,
              std::string(kHeading) + "Parameter write failed! \nPlease check the address and value. ");
    for (const auto& box : boxes_.boxes()) {
        EXPECT_EQ(box.style & platqt::MB_ICONMASK, platqt::MB_ICONEXCLAMATION) << "a failure warns";
    }
    EXPECT_EQ(line_.requests(), before);
}

TEST_F(CustomParaWindow, AFailingRowStopsAutomaticReadingOnce) {
    storeRow(0, "0007");
    // 0099 is no code of this drive, so each pass reads row 0 and fails at row 1.
    storeRow(1, "0099");
    open();
    click(kIdcCustomAutoRead);
    // Manual reading is locked while the tool reads by itself, and is free again once the failure
    // has ended that.
    EXPECT_FALSE(control(kIdcCustomRead)->isEnabled());
    ASSERT_TRUE(pumpUntil([this] { return boxes_.count() == 1; }));
    EXPECT_EQ(boxes_.last().text, kReadFailed);
    EXPECT_FALSE(control<QCheckBox>(kIdcCustomAutoRead)->isChecked());
    EXPECT_FALSE(tool_->autoReading());
    for (const int id : {kIdcCustomRead, kIdcCustomWrite, kIdcCustomMockAlarm}) {
        EXPECT_TRUE(control(id)->isEnabled()) << id;
    }
    EXPECT_EQ(valueEdit(0)->text(), "10") << "the row before the failing one keeps its word";
    // Longer than one period: a timer still running would read, fail and open a second box in this
    // time.
    pump(std::chrono::milliseconds(1300));
    EXPECT_EQ(boxes_.count(), 1u);
}

TEST_F(CustomParaWindow, SwitchedOffNoFurtherReadReachesTheDrive) {
    storeRow(0, "0007");
    open();
    click(kIdcCustomAutoRead);
    const std::size_t before = line_.requests();
    // Waits for a read that has reached the drive and ended. Were one still running at the next
    // click, its requests could raise the count taken afterwards.
    ASSERT_TRUE(pumpUntil([&] { return line_.requests() > before && !tool_->readBusy(); }));
    click(kIdcCustomAutoRead);
    const std::size_t after = line_.requests();
    // Covers at least one period, in which a timer left running would send again.
    pump(std::chrono::milliseconds(1300));
    EXPECT_EQ(line_.requests(), after);
    EXPECT_EQ(boxes_.count(), 0u);
}

TEST_F(CustomParaWindow, OffAndOnDuringALateReadGoesOnReading) {
    storeRow(0, "0007");
    open();
    // The first answer comes after the period has passed, so the tick after off and on finds it pending.
    drivesim::FaultRule late;
    late.kind = drivesim::FaultKind::LateAnswer;
    late.delay = std::chrono::milliseconds(1500);
    // Only one answer is late; the reads after it are answered normally.
    late.times = 1;
    line_.bank().addFault(late);
    click(kIdcCustomAutoRead);
    ASSERT_TRUE(pumpUntil([this] { return tool_->readBusy(); }));
    // Off and on again while the first read is still busy. The tool must neither lose its timer
    // nor take the pending read for a reason to stop.
    click(kIdcCustomAutoRead);
    click(kIdcCustomAutoRead);
    // The new word shows whether reading goes on, since the drive held 10 when the first read
    // began.
    line_.setWord(0, 7, 42);
    ASSERT_TRUE(pumpUntil([this] { return valueEdit(0)->text() == "42"; })) << "reading resumed";
    EXPECT_TRUE(control<QCheckBox>(kIdcCustomAutoRead)->isChecked());
    EXPECT_TRUE(tool_->autoReading());
    EXPECT_FALSE(control(kIdcCustomRead)->isEnabled());
    EXPECT_EQ(boxes_.count(), 0u);
}

TEST_F(CustomParaWindow, ClosingWithAReadUnderWayIsClean) {
    // Twenty enabled rows make the read long enough to be under way when the tool is destroyed.
    for (int i = 0; i < 20; ++i) {
        storeRow(i, "0007");
    }
    open();
    const std::size_t before = line_.requests();
    click(kIdcCustomAutoRead);
    ASSERT_TRUE(pumpUntil([&] { return line_.requests() > before; })) << "the read reached the drive";
    tool_.reset();
    // The closed tool has waited for its job: whatever the job left for it is already posted.
    QCoreApplication::sendPostedEvents();
    // A result that arrives for a closed tool must be dropped without a message.
    EXPECT_EQ(boxes_.count(), 0u);
}

TEST_F(CustomParaWindow, OkSavesTheRowsAndAStoredPeriodStaysUntilTyped) {
    (void)WriteAppIniInt(kSection, "AutoTime", 1500);
    storeRow(0, "0007");
    open();
    // The edit shows whole seconds, so 1500 ms appears as "1". The tool must not take this rounded
    // text back as its period, or 1500 would turn into 1000 at the next save.
    EXPECT_EQ(control<QLineEdit>(kIdcCustomPeriod)->text(), "1");
    click(kIdcCustomRead);
    EXPECT_EQ(tool_->period(), 1500);
    tool_->show();
    click(kIdcOk);
    // OK hides the tool and does not destroy it, so its edits can still be used below.
    EXPECT_FALSE(tool_->isVisible());
    EXPECT_EQ(ReadAppIniInt(kSection, "AutoTime", 0), 1500);
    EXPECT_EQ(ReadAppIniString(kSection, "Address0"), "0007");

    auto* period = control<QLineEdit>(kIdcCustomPeriod);
    // The keys arrive one by one: "2" is within range, then "25" exceeds ten seconds and is
    // replaced by "10", which makes 10000 ms.
    type(period, "25");
    EXPECT_EQ(period->text(), "10");
    EXPECT_EQ(tool_->period(), 10000);
}

TEST_F(CustomParaWindow, TheDriveListKeepsItsChoiceAndABusyDriveRefusesAChange) {
    storeRow(0, "7");
    open();
    auto* combo = control<QComboBox>(kIdcCustomConnection);
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(tool_->station(), kLineStation);

    // The user clicks into the list from the first value edit and clicks an entry of its pop-up.
    const auto choose = [this, combo](int index) {
        // The focus starts in another control, so the click into the list brings a real change of
        // focus, as it does for a user. A failed ASSERT leaves only this lambda; the checks after
        // the call still run.
        ASSERT_TRUE(testsupport::focusElsewhere(*combo, *valueEdit(0)));
        ASSERT_TRUE(testsupport::pickWithMouse(*combo, index));
    };
    // A busy drive must keep its connection: the choice is refused with a box, and both list and
    // station go back to what they were.
    line_.bank().withDrive(kLineStation, [](drivesim::SimulatedDrive& d) { d.setBusy(true); });
    choose(1);
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.last().text, "The drive is busy. The connection cannot be changed now.");
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(tool_->station(), kLineStation);

    line_.bank().withDrive(kLineStation, [](drivesim::SimulatedDrive& d) { d.setBusy(false); });
    // The second drive gets 66 at address 0007, where the first holds 10, so the value read tells
    // which of them answered.
    line_.bank().addDrive(6, drivesim::SimulatedDrive(3, drivesim::builtinTable(3)));
    line_.bank().withDrive(
        6, [](drivesim::SimulatedDrive& d) { (void)d.setWord(drivesim::registerOf(0, 7), 66); });
    choose(1);
    EXPECT_EQ(combo->currentText(), "No. 2[  6] B");
    EXPECT_EQ(tool_->station(), 6);
    click(kIdcCustomRead);
    EXPECT_EQ(valueEdit(0)->text(), "66") << "read from the drive chosen";

    ASSERT_TRUE(testsupport::focusElsewhere(*combo, *valueEdit(0)));
    // Opening and closing the list without a pick must leave the choice alone, even if the list is
    // filled again on the way.
    ASSERT_TRUE(testsupport::openList(*combo));
    ASSERT_TRUE(testsupport::closeList(*combo));
    EXPECT_EQ(combo->currentIndex(), 1) << "a click into the list keeps the drive chosen";
    EXPECT_EQ(tool_->station(), 6);
}

TEST_F(CustomParaWindow, ACommentIsStoredAndReadBackAsTyped) {
    struct Case {
        int row;
        QString typed;
        QString shown; // after the tool is opened again
    };
    // Row 0 starts without a comment, row 1 with "Decel", and row 2 ends in a blank that must
    // survive the save.
    const Case cases[] = {{0, "Accel", "Accel"}, {1, " ramp", "Decel ramp"}, {2, "Jog ", "Jog "}};
    for (const Case& c : cases) {
        storeRow(c.row, "0007");
    }
    (void)WriteAppIniString(kSection, "Comment1", "Decel");
    open();
    tool_->show();
    const auto commentEdit = [this](int i) { return control<QLineEdit>(11035 + i); };
    for (const Case& c : cases) {
        QLineEdit* edit = commentEdit(c.row);
        // A click four pixels from the right edge puts the cursor behind the text, so the keys
        // append: "Decel" and " ramp" give "Decel ramp".
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
        QTest::keyClicks(edit, c.typed);
    }
    click(kIdcOk);
    // Looks at the file's bytes, because an empty comment is loaded as one space: had that space
    // stayed in the edit, the line would not read exactly "Accel".
    const std::string ini = plat::readFileBytes(appIniPath()).value_or("");
    EXPECT_NE(ini.find("Comment0=Accel\r\n"), std::string::npos) << ini;

    tool_.reset();
    open();
    for (const Case& c : cases) {
        EXPECT_EQ(commentEdit(c.row)->text(), c.shown) << c.row;
    }
    EXPECT_EQ(commentEdit(3)->text(), "") << "a row without a comment shows an empty edit";
}

// A drive that does not answer is told as such, and the tool shows no word of the drive chosen before: the
// user reads drive A, picks drive B, which is silent, and reads and writes again.
TEST_F(CustomParaWindow, ASilentDriveIsToldAndNoWordOfTheDriveBeforeStays) {
    program_.copyShipped("resENG.DLL"); // the link's result texts
    // Enabled for writing too, so the later write is held back by the blank value and not by a
    // missing flag.
    storeRow(0, "7", true);
    open();
    tool_->show();
    const auto press = [this](int id) { QTest::mouseClick(control<QAbstractButton>(id), Qt::LeftButton); };
    press(kIdcCustomRead);
    ASSERT_EQ(valueEdit(0)->text(), "10");

    auto* combo = control<QComboBox>(kIdcCustomConnection);
    ASSERT_TRUE(testsupport::focusElsewhere(*combo, *valueEdit(0)));
    ASSERT_TRUE(testsupport::pickWithMouse(*combo, 1));
    // Station 6 is in the list, but no drive was added there, so each request to it runs into the
    // time limit.
    ASSERT_EQ(tool_->station(), 6);
    EXPECT_EQ(valueEdit(0)->text(), "") << "drive A's word is not drive B's";

    press(kIdcCustomRead);
    // One box for the good read from the first drive and one for the failed read; the change of
    // drive opened none.
    ASSERT_EQ(boxes_.count(), 2u);
    const std::string heading = "Custom Parameters: No. 2[  6] B\n";
    EXPECT_EQ(boxes_.last().text,
              heading + "Parameter read failed! \nThe inverter did not answer in time. Check the "
                        "cable, the station number and the baud rate.");
    EXPECT_EQ(valueEdit(0)->text(), "");

    const std::size_t before = line_.requests();
    press(kIdcCustomWrite);
    EXPECT_EQ(boxes_.last().text, heading + "Parameter write failed! \nPlease check the address and value. ");
    EXPECT_EQ(line_.requests(), before) << "a blank row sends nothing";

    // A word the user types is the user's: it shows and is sent.
    QTest::mouseClick(valueEdit(0), Qt::LeftButton);
    QTest::keyClicks(valueEdit(0), "12");
    // Typing gives the row a value and ends its blank state, which makes it ready for writing
    // again.
    EXPECT_EQ(tool_->rows()[0].value, 12);
    EXPECT_FALSE(tool_->rows()[0].blank);
}

// Another window moves the row read to another station while the tool reads it by itself: at its next
// tick the tool lists the row as the file now has it, and nothing read from the drive before shows while
// the new drive's first answer is on its way.
TEST_F(CustomParaWindow, ARowMovedToAnotherStationShowsNothingOfTheDriveBefore) {
    storeRow(0, "7");
    line_.bank().addDrive(8, drivesim::SimulatedDrive(3, drivesim::builtinTable(3)));
    line_.bank().withDrive(
        8, [](drivesim::SimulatedDrive& d) { (void)d.setWord(drivesim::registerOf(0, 7), 88); });
    open();
    tool_->show();
    QTest::mouseClick(control<QAbstractButton>(kIdcCustomAutoRead), Qt::LeftButton);
    // The first drive's word has to be on show before the move, or the empty edit below would
    // prove nothing.
    ASSERT_TRUE(pumpUntil([this] { return valueEdit(0)->text() == "10"; }));

    drivesim::FaultRule late;
    // Only station 8 answers late. The 1500 ms leave time to look at the edit before the new word
    // arrives; with a prompt answer 88 could already be there.
    late.station = 8;
    late.kind = drivesim::FaultKind::LateAnswer;
    late.delay = std::chrono::milliseconds(1500);
    late.times = 1;
    line_.bank().addFault(late);
    // The last argument is now 2, where the fixture passed 1, yet the tool stays with the first
    // row and follows it to station 8.
    writeConnections({{1, 1, 8, "Moved"}, {2, 1, 6, "B"}}, 2);
    ASSERT_TRUE(pumpUntil([this] { return tool_->station() == 8; }));
    auto* combo = control<QComboBox>(kIdcCustomConnection);
    EXPECT_EQ(combo->currentText(), "No. 1[  8] Moved") << "the row the user chose, as the file has it";
    EXPECT_EQ(valueEdit(0)->text(), "") << "the word of the drive at station " << kLineStation;
    ASSERT_TRUE(pumpUntil([this] { return valueEdit(0)->text() == "88"; }));
    EXPECT_EQ(boxes_.count(), 0u);
}

} // namespace
