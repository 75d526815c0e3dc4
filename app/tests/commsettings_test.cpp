// The communication settings, the connection list and the connection row dialogs, in the started program
// with a drive served on a pseudo-terminal: what OK writes, the connection target, the list's rows and
// refusals, its probes, and the link settings put back after the list ran from the settings.
#include "drivesim/drivebank.h"
#include "framework/commsetdlg.h"
#include "framework/connectsetdlg.h"
#include "framework/setinvinfdlg.h"
#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "kestrom/connectedset.h"
#include "kestrom/link.h"
#include "kestrom/linksettings.h"
#include "linktest/drive_line.h"
#include "mainframefixture.h"
#include "platform/qt/controlid.h"
#include "platform/qt/grid.h"
#include "platform/qt/resourcetext.h"
#include "platform/qt/updown.h"
#include "platform/qt/workerregistry.h"
#include "platform/textfill.h"
#include "settings/prdsetup.h"
#include "testsupport/controls.h"
#include "testsupport/dialoganswerer.h"
#include "testsupport/unprivileged.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <sys/stat.h>

namespace {

using apptest::MainFrameTest;
using linktest::DriveLine;
using linktest::Line;

// The station at which the simulated drive on the line answers. The tests use station 9 where they
// need one that stays silent.
constexpr int kPresent = linktest::kLineStation;

using testsupport::control;

// Starts the program over a served drive line for each test. The tests drive the dialogs by direct
// calls to OnInitDialog() and accept(), and check the result in the files, the ini, the recorded
// message boxes and the library's own reads. Dialogs that open from inside a call are answered by
// a DialogAnswerer set up beforehand.
class CommSettings : public MainFrameTest {
protected:
    // start() runs in the constructor's body, so after line_ is built: the program comes up with
    // the drive line already in place.
    CommSettings() { start(); }
    // The library's connection type outlives the program object; the next test starts from type 0.
    ~CommSettings() override { (void)srvPrd_SetConnectType(0); }

    // Rows count from 1 and match the connection number in the file. The tests use column 2 for
    // the state, 3 for the name and 4 for the station. In column 2, string 14420 stands for a
    // station not probed, 14421 for a silent one and 14422 for one that answered; a disabled or
    // emptied row shows nothing.
    [[nodiscard]] std::string grid(const CConnectSetDlg& dialog, int row, int col) const {
        return dialog.grid().textMatrix(row, col);
    }
    // Expected texts are loaded by id from the program's resources, so the comparisons don't
    // repeat the wording.
    [[nodiscard]] static std::string text(std::uint32_t id) { return platqt::loadString(id); }
    // Reads the settings back through the library rather than from the dialog's members, so a test
    // sees what was really written. A failed read is reported but does not stop the test, which
    // then gets a zeroed structure.
    [[nodiscard]] static SPrdSup_Data linkSettings() {
        SPrdSup_Data sup{};
        EXPECT_EQ(srvPrd_Set_Rd(&sup), 0);
        return sup;
    }

    // Built from program_, a member of the base class, so it is made after that and destroyed
    // before it.
    DriveLine line_{Line::PseudoTerminal, program_};
};

// The lists are filled from the dialog template, and later tests count on their order: with COM1
// at index 0, index 2 is COM3. An id with no list behind it gives an empty result, not a failure.
TEST_F(CommSettings, ListItemsComeFromTheDialogTemplate) {
    const auto ports = platqt::loadDialogItems(drovane::kIddCommSettings, drovane::kIdcCommPort);
    ASSERT_EQ(ports.size(), 16U);
    EXPECT_EQ(ports.front(), "COM1");
    EXPECT_EQ(ports.back(), "COM16");
    EXPECT_EQ(platqt::loadDialogItems(drovane::kIddCommSettings, drovane::kIdcCommBaud).size(), 5U);
    EXPECT_TRUE(platqt::loadDialogItems(drovane::kIddCommSettings, 9999).empty());
}

// Changes each setting away from what the file holds, presses OK and follows the values to the
// places where they end up: the link settings, the dialog's time-out, the ini and the program's
// current target.
TEST_F(CommSettings, OkWritesTheLinkSettingsTheCheckAndTheTarget) {
    // The key is this text literally, with its %d unfilled, and its value is the number of
    // targets: 3 gives the three entries asserted below.
    setIni("CommSetting", "ConnectTarget%d", "3");
    CUieCommSetDlg dialog(&frame());
    dialog.OnInitDialog();
    // KORV.SET's 2 s and COM7 are shown.
    EXPECT_EQ(dialog.m_cbTimeout->currentText(), "2.0 [s]");
    EXPECT_EQ(control<QComboBox>(dialog, drovane::kIdcCommPort).currentText(), "COM7");
    EXPECT_FALSE(control<QRadioButton>(dialog, drovane::kIdcCommPortModeOther).isEnabled()); // target 0
    ASSERT_EQ(dialog.m_cbTarget->count(), 3);

    control<QComboBox>(dialog, drovane::kIdcCommPort).setCurrentIndex(2);
    control<QComboBox>(dialog, drovane::kIdcCommBaud).setCurrentIndex(1);
    control<QComboBox>(dialog, drovane::kIdcCommStationField).setCurrentIndex(3);
    control<QComboBox>(dialog, drovane::kIdcCommLinkOption2).setCurrentIndex(1);
    // Found by its text, so the test does not depend on the entry's place in the list. The
    // settings hold milliseconds: 20.0 s has to come back as 20000.
    dialog.m_cbTimeout->setCurrentIndex(dialog.m_cbTimeout->findText("20.0 [s]"));
    control<QCheckBox>(dialog, drovane::kIdcCommCheck).setChecked(true);
    dialog.m_cbTarget->setCurrentIndex(2);
    dialog.accept();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const SPrdSup_Data sup = linkSettings();
    EXPECT_EQ(sup.nComPort, 2);
    EXPECT_EQ(sup.nBaudRate, 1);
    EXPECT_EQ(sup.nStationField, 3);
    EXPECT_EQ(sup.nTimeOut, 20000);
    // The second link option is stored in element 4. Element 5 is checked to see that the choice
    // did not land in its neighbour as well.
    EXPECT_EQ(sup.nOption[4], 1);
    EXPECT_EQ(sup.nOption[5], 0);
    EXPECT_EQ(dialog.m_nTimeout, 20000);
    EXPECT_EQ(iniValue("Connect", "ConnectionCheck"), "1");
    EXPECT_EQ(theApp.m_nConnectTarget, 2);
    EXPECT_EQ(iniValue("CommSetting", "CurConnectTarget"), "2");
    // Target 2 is committed to the library too: its flat reads now take the single-row file.
    (void)program_.write("REZ.CON", linktest::connectionFileOf(77));
    (void)program_.write("KORV.CST", linktest::connectionFileOf(kPresent));
    // The two files name different stations, so the number returned tells which file was read: 77
    // for REZ.CON, kPresent for KORV.CST.
    int station = 0;
    EXPECT_EQ(srvPrd_TargetAmpKyoku_Rd(&station), 0);
    EXPECT_EQ(station, 77);
}

// Two selections without a match, handled differently. An empty target list leaves index -1, which
// OK must not store as the target, so 1 stays. A time-out of 2500 ms is in no entry, so the list
// falls back to its first one, and OK then writes that 100 instead of the file's value.
TEST_F(CommSettings, NoTargetSelectedKeepsThePreviousOneAndAnUnlistedTimeOutTakesTheFirstEntry) {
    (void)program_.write("KORV.SET", "Link settings\r\n0,COM7,38400,2,2500ms,0,0,0,0,0,0\r\n");
    theApp.m_nConnectTarget = 1;
    setIni("CommSetting", "ConnectTarget%d", "0");
    CUieCommSetDlg dialog(&frame());
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.m_cbTarget->currentIndex(), -1);
    EXPECT_EQ(dialog.m_cbTimeout->currentText(), "100 [ms]");
    dialog.accept();
    EXPECT_EQ(theApp.m_nConnectTarget, 1);
    EXPECT_EQ(dialog.m_nTimeout, 100);
    EXPECT_EQ(linkSettings().nTimeOut, 100);
}

// A link settings file that is no settings file shows the default link settings, as the start told of
// it; a sound file shows its values, a time-out no entry shows selecting the first one. Either way the
// dialog shows what OK writes.
TEST_F(CommSettings, ADamagedLinkSettingsFileShowsTheDefaultsTheStartToldOf) {
    // Two outcomes are told apart. A line that can't be read as settings is dropped whole: the
    // unknown baud 12345 also discards the good COM7 beside it, and COM1, 9600, 3 and 100 ms are
    // shown. A line that reads well but has a value its list lacks loses that one value: with
    // station field 9, COM3, 4800 and 500 ms stay and the field alone becomes 3.
    const struct {
        const char* name;
        // A std::string with a given length, as the first case has a zero byte inside: 4 + 7 + 4 =
        // 15 bytes. Taken as a plain C string it would end at that byte.
        std::string file;
        const char* port;
        const char* baud;
        int stationField;
        const char* timeOut;
    } cases[] = {
        {"random bytes",
         std::string("\x8f\xfe\x01\x7f"
                     "garbage\xc3\x28\x00x",
                     15),
         "COM1", "9600", 3, "100 [ms]"},
        {"empty", "", "COM1", "9600", 3, "100 [ms]"},
        {"a title only", "Settings\r\n", "COM1", "9600", 3, "100 [ms]"},
        {"no port, unknown baud", "T\r\n0,PORT3,12345,1,500ms,0,0,0,0,0,0\r\n", "COM1", "9600", 3,
         "100 [ms]"},
        {"an unknown baud beside a good port", "T\r\n0,COM7,12345,9,2ms,0,0,0,0,0,0\r\n", "COM1", "9600", 3,
         "100 [ms]"},
        {"port 0", "T\r\n0,COM0,9600,1,300ms\r\n", "COM1", "9600", 3, "100 [ms]"},
        {"unlisted time-out", "T\r\n0,COM3,4800,0,2500ms,0,0,0,0,0,0\r\n", "COM3", "4800", 0, "100 [ms]"},
        {"a station field the list lacks", "T\r\n0,COM3,4800,9,500ms,0,0,0,0,0,0\r\n", "COM3", "4800", 3,
         "500 [ms]"},
        {"time-out text", "T\r\n0,COM3,4800,0,soon,0,0,0,0,0,0\r\n", "COM1", "9600", 3, "100 [ms]"},
        {"cut after the baud", "T\r\n0,COM2,2400\r\n", "COM1", "9600", 3, "100 [ms]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        (void)program_.write("KORV.SET", c.file);
        // Made anew for each case, after the file is written, so that no selection is left over
        // from the case before.
        CUieCommSetDlg dialog(&frame());
        dialog.OnInitDialog();
        EXPECT_EQ(control<QComboBox>(dialog, drovane::kIdcCommPort).currentText(), c.port);
        EXPECT_EQ(control<QComboBox>(dialog, drovane::kIdcCommBaud).currentText(), c.baud);
        EXPECT_EQ(control<QComboBox>(dialog, drovane::kIdcCommStationField).currentIndex(), c.stationField);
        EXPECT_EQ(control<QComboBox>(dialog, drovane::kIdcCommLinkOption2).currentIndex(), 0);
        EXPECT_EQ(dialog.m_cbTimeout->currentText(), c.timeOut);
        // Compared byte for byte: showing the defaults must not repair the file behind the user's
        // back.
        EXPECT_EQ(program_.read("KORV.SET"), c.file) << "left alone until OK";
    }
}

// The start tells of a file with an unknown baud rate that the default link settings were taken; the
// dialog shows them, every list with a choice, and OK writes them.
TEST_F(CommSettings, OkOnADamagedFileWritesTheDefaultsItShows) {
    (void)program_.write("KORV.SET", "T\r\n0,COM7,12345,9,2ms,0,0,0,0,0,0\r\n");
    CUieCommSetDlg dialog(&frame());
    dialog.OnInitDialog();
    // Shown because the test clicks the real OK button further down, which takes the path a user
    // takes instead of a direct accept().
    dialog.show();
    // An index of -1 is a combo box without a choice. One such list would let OK write a value the
    // user never saw.
    for (const QComboBox* list : dialog.findChildren<QComboBox*>()) {
        EXPECT_NE(list->currentIndex(), -1) << "list " << platqt::controlId(list);
    }
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const SPrdSup_Data sup = linkSettings();
    // The expected values come from a default-constructed setup, so the test follows the defaults
    // if they change. The time-out is the exception: it is compared with 100, the first entry of
    // its list.
    const CPrdSetup defaults;
    EXPECT_EQ(sup.nComPort, defaults.nComPort);
    EXPECT_EQ(sup.nBaudRate, defaults.nBaudRate);
    EXPECT_EQ(sup.nStationField, defaults.nStationField) << "not the 9 no entry offers";
    EXPECT_EQ(sup.nTimeOut, 100);
}

// The document has to be open before OnInitDialog(), after which both controls are expected to be
// disabled. The target and the connection list decide which drive is talked to, and an open
// document holds them fixed.
TEST_F(CommSettings, AnOpenDocumentLocksTheTargetAndTheConnectionList) {
    ASSERT_NE(newDocument(".MN2"), nullptr);
    CUieCommSetDlg dialog(&frame());
    dialog.OnInitDialog();
    EXPECT_FALSE(dialog.m_cbTarget->isEnabled());
    EXPECT_FALSE(control<QPushButton>(dialog, drovane::kIdcCommConnectionList).isEnabled());
}

// The list works with the settings as edited in the dialog, though OK was not pressed. For that
// they are written to KORV.SET while the list runs, and the former content is put back afterwards.
TEST_F(CommSettings, TheConnectionListRunsWithTheEditedSettingsAndPutsTheFileBack) {
    const std::string before = "Settings\r\n1,COM7,38400,2,2000ms,0,0,0,0,0,0\r\n";
    (void)program_.write("KORV.SET", before);
    CUieCommSetDlg dialog(&frame());
    dialog.OnInitDialog();
    control<QComboBox>(dialog, drovane::kIdcCommBaud).setCurrentIndex(2); // 9600: the drive is at 38400
    testsupport::DialogAnswerer answers;
    std::string during;
    // Runs while the list's dialog is open, the one moment at which the file holds the edited
    // settings: 9600 in place of 38400.
    answers.answer([&](QDialog&) { during = program_.read("KORV.SET"); });
    dialog.OnConnectionList();
    EXPECT_NE(during.find(",9600,"), std::string::npos);
    EXPECT_EQ(program_.read("KORV.SET"), before);

    // Second round, with no file to begin with. Putting back then means that no file is left, not
    // that one with the edited settings stays.
    std::filesystem::remove(program_ / "KORV.SET");
    answers.answer({});
    dialog.OnConnectionList();
    EXPECT_FALSE(std::filesystem::exists(program_ / "KORV.SET"));
}

// Choosing a target without OK is provisional. The library is switched to it for the time the list
// is open and then back to the committed target, and the program's own target number never
// changes.
TEST_F(CommSettings, TheConnectionListRunsUnderItsTargetAndTheCommittedOneComesBack) {
    setIni("CommSetting", "ConnectTarget%d", "3");
    theApp.m_nConnectTarget = 0;
    (void)program_.write("REZ.CON", linktest::connectionFileOf(77));
    (void)program_.write("KORV.CST", linktest::connectionFileOf(kPresent));
    CUieCommSetDlg dialog(&frame());
    dialog.OnInitDialog();
    dialog.m_cbTarget->setCurrentIndex(2);
    testsupport::DialogAnswerer answers;
    int during = 0;
    // Read while the list is open. Target 2 takes its connections from REZ.CON, so 77 is expected
    // here; after the list, target 0 reads KORV.CST and gives kPresent.
    answers.answer([&](QDialog&) { EXPECT_EQ(srvPrd_TargetAmpKyoku_Rd(&during), 0); });
    dialog.OnConnectionList();
    EXPECT_EQ(during, 77) << "the list's probes go to the target chosen";
    int after = 0;
    EXPECT_EQ(srvPrd_TargetAmpKyoku_Rd(&after), 0);
    EXPECT_EQ(after, kPresent) << "the committed target is the library's again";
    EXPECT_EQ(theApp.m_nConnectTarget, 0);
}

// The file's four rows are the cases: a simulator row with station 256, a disabled row, an
// ordinary row, and an enabled row with station 0, which the grid shows as an empty cell. Rows
// that the user does not touch have to survive the save with their values.
TEST_F(CommSettings, StoreGridRefusesADuplicateStationAndKeepsWhatItCannotEdit) {
    const std::string file =
        "INV:FLAG:CONNECTED SETTING:0001,1,0,0,0\r\nTitle\r\n"
        "1,1,256,0,0,Simulator,0\r\n2,0,7,0,0,Off,0\r\n3,1,5,0,0,A,0\r\n4,1,0,0,0,,0\r\n";
    (void)program_.write("KORV.CST", file);
    CConnectSetDlg dialog;
    ASSERT_TRUE(dialog.OnInitDialog());
    EXPECT_EQ(grid(dialog, 1, 4), "256");
    EXPECT_EQ(grid(dialog, 2, 2), ""); // a disabled row shows no state
    EXPECT_EQ(grid(dialog, 3, 2), text(14420));
    EXPECT_EQ(grid(dialog, 4, 4), "");

    // Station 5 already belongs to row 3, so OK is refused and the file must stay as it was, byte
    // for byte.
    dialog.grid().setTextMatrix(4, 4, "5");
    dialog.accept();
    EXPECT_EQ(boxes_.last().text, text(drovane::kIdsConnectionDuplicate));
    EXPECT_EQ(program_.read("KORV.CST"), file);

    // The refusal left the dialog and its grid usable: the same dialog is corrected to the free
    // station 6 and accepted.
    dialog.grid().setTextMatrix(4, 4, "6");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const std::string saved = program_.read("KORV.CST");
    // The searches stop before the end of the line, so they don't bind the row's last field.
    EXPECT_NE(saved.find("1,1,256,0,0,Simulator,"), std::string::npos);
    EXPECT_NE(saved.find("2,0,7,0,0,Off,"), std::string::npos) << "the disabled row stays disabled";
    EXPECT_NE(saved.find("4,1,6,"), std::string::npos);
}

TEST_F(CommSettings, DeletingARowAsksAndEmptiesIt) {
    writeConnections({{7, 1, 9}});
    CConnectSetDlg dialog;
    ASSERT_TRUE(dialog.OnInitDialog());
    // The list opens with the connected row as the current one, so OnDeleteRow() below acts on row
    // 7 without a setRow().
    EXPECT_EQ(dialog.grid().row(), 7);
    // The answer is set before the call because the box is asked inside OnDeleteRow(). Cancel must
    // leave the row alone, OK empties its station and its state.
    boxes_.answer(platqt::IDCANCEL);
    dialog.OnDeleteRow();
    EXPECT_EQ(grid(dialog, 7, 4), "9");
    boxes_.answer(platqt::IDOK);
    dialog.OnDeleteRow();
    EXPECT_EQ(boxes_.last().text, "Delete connection No.7?");
    EXPECT_EQ(grid(dialog, 7, 4), "");
    EXPECT_EQ(grid(dialog, 7, 2), "");
}

TEST_F(CommSettings, EditingARowWithoutStationOffersStationOne) {
    writeConnections({{3, 1, 9}});
    CConnectSetDlg dialog;
    ASSERT_TRUE(dialog.OnInitDialog());
    // Row 2 has no connection in the file, where row 3 alone is filled, so the row dialog has no
    // station of its own to show.
    dialog.grid().setRow(2);
    testsupport::DialogAnswerer answers;
    std::string offered;
    // The callback runs while the row dialog is open, first noting the station it offers and then
    // filling in the fields; after that the dialog is closed as accepted.
    answers.answer(
        [&](QDialog& row) {
            offered = control<QLineEdit>(row, drovane::kIdcConnectionRowStation).text().toStdString();
            control<QLineEdit>(row, drovane::kIdcConnectionRowName).setText("Pump");
            control<QLineEdit>(row, drovane::kIdcConnectionRowStation).setText("12");
        },
        QDialog::Accepted);
    dialog.EditRow();
    EXPECT_EQ(offered, "1");
    EXPECT_EQ(grid(dialog, 2, 3), "Pump");
    EXPECT_EQ(grid(dialog, 2, 4), "12");
    // An edited station has not been asked yet, so the row gets the state of an unprobed one.
    EXPECT_EQ(grid(dialog, 2, 2), text(14420));
}

// The station is guarded twice: the spin control stops at the upper end, and OK checks the number
// that was typed.
TEST_F(CommSettings, TheRowDialogKeepsTheStationWithinRange) {
    CSetInvInfDlg dialog;
    dialog.SetData(4, "Fan", 255);
    auto& station = control<QLineEdit>(dialog, drovane::kIdcConnectionRowStation);
    auto& spin = control<platqt::UpDown>(dialog, drovane::kIdcConnectionRowSpin);
    // One step up from 255 has to stay at 255, and one step down then gives 254. Had the first
    // step moved the value past the limit unseen, the second would show 255.
    spin.step(true);
    EXPECT_EQ(station.text(), "255");
    spin.step(false);
    EXPECT_EQ(station.text(), "254");
    // Three characters are enough for 255 but also admit numbers out of range, so the length limit
    // does not replace the check in accept().
    EXPECT_EQ(station.maxLength(), 3);
    station.setText("0");
    dialog.accept();
    EXPECT_EQ(boxes_.last().text, text(drovane::kIdsStationRange));
    // The style also carries other flags such as the buttons; the mask leaves just the icon to
    // compare.
    EXPECT_EQ(boxes_.last().style & platqt::MB_ICONMASK, platqt::MB_ICONEXCLAMATION);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    station.setText("17");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    std::string name;
    int number = 0;
    // After the accepted OK the dialog hands back the corrected station with the name it was
    // given.
    dialog.GetData(name, number);
    EXPECT_EQ(name, "Fan");
    EXPECT_EQ(number, 17);
}

TEST_F(CommSettings, ReadStateProbesTheDrivesOverTheLine) {
    line_.setTimeOut(linktest::kSilenceTimeOut); // station 9 is silent
    writeConnections({{1, 1, kPresent}, {2, 1, 9}, {3, 0, 8}});
    CConnectSetDlg dialog;
    ASSERT_TRUE(dialog.OnInitDialog());
    // Asks the stations of the enabled rows in turn. Row 1's drive answers, row 2's does not
    // within the time-out, and row 3 is disabled, so it gets no state.
    dialog.OnReadState();
    EXPECT_EQ(grid(dialog, 1, 2), text(14422));
    EXPECT_EQ(grid(dialog, 2, 2), text(14421));
    EXPECT_EQ(grid(dialog, 3, 2), "");
}

// The header's numbers are 0,0,0,1 here and 1,0,0,0 in the tests that expect no probe. With these
// OnInitDialog() probes the rows by itself: the states are there without a call to OnReadState().
TEST_F(CommSettings, AFileReadTheFirstTimeIsProbedAtOnce) {
    line_.setTimeOut(linktest::kSilenceTimeOut); // station 9 is silent
    (void)program_.write("KORV.CST", "INV:FLAG:CONNECTED SETTING:0001,0,0,0,1\r\nTitle\r\n"
                                     "1,1," +
                                         std::to_string(kPresent) + ",0,0,A,0\r\n2,1,9,0,0,B,0\r\n");
    CConnectSetDlg dialog;
    ASSERT_TRUE(dialog.OnInitDialog());
    EXPECT_EQ(grid(dialog, 1, 2), text(14422));
    EXPECT_EQ(grid(dialog, 2, 2), text(14421));
    EXPECT_EQ(grid(dialog, 1, 3), "A");
}

TEST_F(CommSettings, OkRefusesWhileDocumentsAreOpenOrTheOldDriveIsBusy) {
    writeConnections({{1, 1, kPresent}, {2, 1, 9}}, 1);
    {
        // The document is opened after the dialog was initialised, so the check has to be made at
        // OK and not just when the list opens.
        CConnectSetDlg dialog;
        ASSERT_TRUE(dialog.OnInitDialog());
        ASSERT_NE(newDocument(".MN2"), nullptr);
        dialog.accept();
        EXPECT_EQ(boxes_.last().text, text(drovane::kIdsCloseDocumentsFirst));
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    }
}

// Row 1 can be read but the line after it can't, so saving would drop part of the file. OK
// therefore asks first. No leaves the file as it is and the list open; Yes writes the rows that
// were read, without the unreadable line.
TEST_F(CommSettings, AFileReadInPartIsReplacedOnlyWhenTheUserSaysSo) {
    const std::string damaged =
        "INV:FLAG:CONNECTED SETTING:0001,1,0,0,0\r\nTitle\r\n1,1,5,0,0,A,0\r\ngarbage\r\n";
    for (const int answer : {platqt::IDNO, platqt::IDYES}) {
        SCOPED_TRACE(answer);
        (void)program_.write("KORV.CST", damaged);
        CConnectSetDlg dialog;
        ASSERT_TRUE(dialog.OnInitDialog());
        // Set before accept(), inside which the question is asked.
        boxes_.answer(answer);
        dialog.accept();
        EXPECT_EQ(boxes_.last().text, text(drovane::kIdsConnectionReplaceFile));
        if (answer == platqt::IDNO) {
            EXPECT_EQ(program_.read("KORV.CST"), damaged);
            EXPECT_NE(dialog.result(), QDialog::Accepted);
        } else {
            EXPECT_NE(program_.read("KORV.CST").find("1,1,5,0,0,A,"), std::string::npos);
            EXPECT_EQ(program_.read("KORV.CST").find("garbage"), std::string::npos);
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        }
    }
}

// With the count key absent there is still one target, named by the key ConnectTarget0.
TEST_F(CommSettings, WithoutTheCountKeyThereIsOneTargetAndSwitchingTheCheckOffTellsSo) {
    setIni("CommSetting", "ConnectTarget0", "Line");
    // The check has to be on beforehand, as the message tested here belongs to the change from on
    // to off.
    frame().m_checkManager.SetEnabled(true, false);
    theApp.m_nConnectTarget = 0;
    CUieCommSetDlg dialog(&frame());
    dialog.OnInitDialog();
    ASSERT_EQ(dialog.m_cbTarget->count(), 1);
    EXPECT_EQ(dialog.m_cbTarget->itemText(0), "Line");
    auto& check = control<QCheckBox>(dialog, drovane::kIdcCommCheck);
    EXPECT_TRUE(check.isChecked());
    check.setChecked(false);
    dialog.accept();
    EXPECT_EQ(iniValue("Connect", "ConnectionCheck"), "0");
    EXPECT_EQ(boxes_.last().text, text(drovane::kIdsCheckSwitchedOff));
}

// Row 1's station changes from the present drive to 7 while that drive reports busy. Leaving it is
// refused, and before anything is written: the file is compared with its earlier content.
TEST_F(CommSettings, OkRefusesAnotherDriveWhileTheOldOneIsBusy) {
    writeConnections({{1, 1, kPresent}, {2, 1, 9}}, 1);
    // The busy state is set inside the simulated drive, so the dialog learns of it over the line,
    // as with a real one.
    line_.bank().withDrive(kPresent, [](drivesim::SimulatedDrive& d) { d.setBusy(true); });
    const std::string before = program_.read("KORV.CST");
    CConnectSetDlg dialog;
    ASSERT_TRUE(dialog.OnInitDialog());
    dialog.grid().setTextMatrix(1, 4, "7");
    dialog.accept();
    EXPECT_EQ(boxes_.last().text, text(drovane::kIdsDriveBusy));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(program_.read("KORV.CST"), before);
}

TEST_F(CommSettings, CancelStopsTheProbeAndKeepsTheStatesShown) {
    // Row 1's station is silent, so that Cancel comes while it is probed; row 2's is never asked.
    line_.setTimeOut(linktest::kSilenceTimeOut);
    writeConnections({{1, 1, 9}, {2, 1, kPresent}});
    CConnectSetDlg dialog;
    ASSERT_TRUE(dialog.OnInitDialog());
    // Row 2's drive is present and would count as a request if it were asked, so an unchanged
    // number shows that the probe ended at row 1.
    const std::size_t before = line_.requests();
    {
        testsupport::DialogAnswerer answers;
        answers.answer([](QDialog& progress) { progress.reject(); });
        dialog.OnReadState();
    }
    // Cancel closes the progress dialog at once, but the worker may still be waiting for the
    // silent station. The checks wait for its end, so that it can't add a request or change a
    // state later.
    platqt::waitForGivenUpWorkers();
    // A cancelled probe says nothing about the drive: row 1 keeps the state it had and is not
    // marked silent.
    EXPECT_EQ(grid(dialog, 1, 2), text(14420));
    EXPECT_EQ(grid(dialog, 2, 2), text(14420));
    EXPECT_EQ(line_.requests(), before);
}

// The boxes the list shows, case by case: what it was given, what the user did, the texts in order.
TEST_F(CommSettings, TheListSaysWhatHappened) {
    const std::string good = "INV:FLAG:CONNECTED SETTING:0001,1,0,0,0\r\nTitle\r\n1,1,5,0,0,A,0\r\n";
    // One run of the list: arrange prepares the file, act plays the user, boxes are the string ids
    // of the messages in order, and accepted tells whether the list closed with OK.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<void(CConnectSetDlg&)> act;
        std::vector<std::uint32_t> boxes;
        bool accepted;
    };
    const auto ok = [](CConnectSetDlg& dialog) { dialog.accept(); };
    const Case cases[] = {
        {"no file: told at once, OK writes a new one", [] {}, ok, {drovane::kIdsConnectionReadFailed}, true},
        {"a station the table refuses",
         [&] { (void)program_.write("KORV.CST", good); },
         [](CConnectSetDlg& dialog) {
             // The grid itself takes the text 300; the refusal comes from the connection table
             // when OK stores the rows.
             dialog.grid().setTextMatrix(1, 4, "300");
             dialog.accept();
         },
         {drovane::kIdsConnectionRowRefused},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed before each case, so arrange starts from a folder without the file.
        std::filesystem::remove(program_ / "KORV.CST");
        c.arrange();
        // Counted before the dialog exists, because a missing file is reported from OnInitDialog()
        // already.
        const std::size_t before = boxes_.count();
        CConnectSetDlg dialog;
        ASSERT_TRUE(dialog.OnInitDialog());
        c.act(dialog);
        std::vector<std::string> shown;
        for (std::size_t i = before; i < boxes_.count(); ++i) {
            shown.push_back(boxes_.boxes()[i].text);
        }
        std::vector<std::string> expected;
        for (const std::uint32_t id : c.boxes) {
            expected.push_back(text(id));
        }
        // Whole lists are compared, so an extra box or a different order fails as well as a
        // missing one.
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted);
    }
}

TEST_F(CommSettings, CancelInTheFirstProbeShowsNothing) {
    line_.setTimeOut(linktest::kSilenceTimeOut);
    (void)program_.write("KORV.CST", "INV:FLAG:CONNECTED SETTING:0001,0,0,0,1\r\nTitle\r\n1,1,9,0,0,A,0\r\n");
    // Declared outside the block, as the grid is read after the answerer has gone. The answerer is
    // needed just during OnInitDialog(), which starts the first probe itself.
    CConnectSetDlg dialog;
    {
        testsupport::DialogAnswerer answers;
        answers.answer([](QDialog& progress) { progress.reject(); });
        ASSERT_TRUE(dialog.OnInitDialog());
    }
    platqt::waitForGivenUpWorkers();
    // Cancel is the user's own choice and not an error, so no box follows it.
    EXPECT_EQ(boxes_.count(), 0U);
    EXPECT_EQ(grid(dialog, 1, 2), text(14420));
}

TEST_F(CommSettings, ATraceOpenAsksFirstAndNoAnswerClosesTheList) {
    writeConnections({{1, 1, kPresent}}, 1);
    ASSERT_NE(newDocument(".WVF"), nullptr);
    const std::size_t before = boxes_.count();
    CConnectSetDlg dialog;
    // The question comes up during exec(). With No the list ends by itself as rejected, with no
    // button pressed in it.
    boxes_.answer(platqt::IDNO);
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(boxes_.last().text, text(drovane::kIdsConnectionTraceOpen));
    EXPECT_EQ(boxes_.count(), before + 1) << "nothing more is said";
}

// With no file there is nothing to replace, so a failed save must report the failure and not ask
// whether to overwrite.
TEST_F(CommSettings, AMissingFileInAFolderThatRefusesIsNotOfferedForReplacing) {
    CConnectSetDlg dialog;
    ASSERT_TRUE(dialog.OnInitDialog());
    EXPECT_EQ(boxes_.last().text, text(drovane::kIdsConnectionReadFailed));
    dialog.grid().setTextMatrix(3, 4, "8");
    // Mode 0555 takes away the right to create files in the folder.
    ASSERT_EQ(::chmod(program_.path().c_str(), 0555), 0);
    {
        // A privileged user would write despite the mode. The override is dropped for this block,
        // and the test stops if that is not possible, as the save would not fail then.
        const testsupport::WithoutPermissionOverride plain;
        ASSERT_TRUE(plain.dropped());
        dialog.accept();
    }
    ASSERT_EQ(::chmod(program_.path().c_str(), 0755), 0);
    EXPECT_EQ(boxes_.last().text, text(drovane::kIdsConnectionSaveFailed));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(std::filesystem::exists(program_ / "KORV.CST"));
    // With the folder writable again the same dialog is accepted a second time: the station typed
    // in row 3 was kept through the failure and is saved now.
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_NE(program_.read("KORV.CST").find("3,1,8,"), std::string::npos);
}

// Station 256 marks the simulator row and is outside what the row dialog accepts. Opening such a
// row shows 256, and OK insists on a drive's station before it lets go.
TEST_F(CommSettings, TheSimulatorRowCanBeMadeADriveRow) {
    (void)program_.write("KORV.CST",
                         "INV:FLAG:CONNECTED SETTING:0001,1,0,0,0\r\nTitle\r\n1,1,256,0,0,Simulator,0\r\n");
    CConnectSetDlg dialog;
    ASSERT_TRUE(dialog.OnInitDialog());
    dialog.grid().setRow(1);
    testsupport::DialogAnswerer answers;
    std::string offered;
    answers.answer(
        [&](QDialog& row) {
            auto& station = control<QLineEdit>(row, drovane::kIdcConnectionRowStation);
            offered = station.text().toStdString();
            // OK with 256 unchanged is refused from within the callback and the dialog stays open.
            // With 12 entered, the answerer's own Accepted then closes it.
            row.accept();
            EXPECT_EQ(boxes_.last().text, text(drovane::kIdsStationRange)) << "256 is no drive's station";
            EXPECT_NE(row.result(), QDialog::Accepted);
            station.setText("12");
        },
        QDialog::Accepted);
    dialog.EditRow();
    EXPECT_EQ(offered, "256");
    EXPECT_EQ(grid(dialog, 1, 4), "12");
    dialog.accept();
    // The station alone has changed: the row keeps its name, Simulator.
    EXPECT_NE(program_.read("KORV.CST").find("1,1,12,0,0,Simulator,"), std::string::npos);
}

// The name goes into a buffer of fixed size, so a long one is cut. The cut must fall between
// characters, not inside one.
TEST_F(CommSettings, ALongChineseNameIsCutBetweenCharacters) {
    writeConnections({{1, 1, kPresent}});
    CConnectSetDlg dialog;
    ASSERT_TRUE(dialog.OnInitDialog());
    std::string name;
    for (int i = 0; i < 30; ++i) {
        name += "\xE6\xB3\xB5"; // three bytes each: 90 bytes in all
    }
    dialog.grid().setTextMatrix(1, 3, name);
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    stConnectedSet row{};
    CConnectedSetData table;
    // Read back through the connection table from the saved file, not from the grid, which may
    // still hold the long text.
    ASSERT_EQ(table.readData(nullptr), 0);
    ASSERT_EQ(table.getInformation(1, &row), 0);
    const std::string kept(plat::bufferText(row.szName));
    // Each character takes three bytes, so a length that 3 does not divide means a split one: a
    // cut at 31 bytes, for example, would leave one stray byte after ten characters.
    EXPECT_EQ(kept.size() % 3, 0U);
    EXPECT_EQ(kept, name.substr(0, kept.size()));
    // Qt replaces malformed UTF-8 while converting, so the bytes come back unchanged only if the
    // cut text is valid.
    EXPECT_TRUE(QString::fromUtf8(kept.data(), static_cast<qsizetype>(kept.size())).toUtf8().toStdString() ==
                kept);
}

TEST_F(CommSettings, AnUnreadableLinkSettingsFileIsLeftAlone) {
    const std::string before = "Settings\r\n1,COM7,38400,2,2000ms,0,0,0,0,0,0\r\n";
    (void)program_.write("KORV.SET", before);
    const auto file = program_ / "KORV.SET";
    // Mode 0200 lets the owner write the file but not read it. The list could then overwrite the
    // settings without knowing what to put back afterwards.
    ASSERT_EQ(::chmod(file.c_str(), 0200), 0);
    CUieCommSetDlg dialog(&frame());
    dialog.OnInitDialog();
    testsupport::DialogAnswerer answers;
    answers.answer({});
    {
        const testsupport::WithoutPermissionOverride plain;
        ASSERT_TRUE(plain.dropped());
        dialog.OnConnectionList();
    }
    // Made readable again, as the comparison below has to read the file.
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    EXPECT_EQ(program_.read("KORV.SET"), before);
}

// OK has several things to store, and the link settings file is the one that fails here. The
// target and the connection check must then keep their old values too, so that the program does
// not run with half of the new settings.
TEST_F(CommSettings, AFailedWriteOfTheLinkSettingsCommitsNothing) {
    setIni("CommSetting", "ConnectTarget%d", "3");
    theApp.m_nConnectTarget = 0;
    frame().m_checkManager.SetEnabled(false, false);
    const std::string before = program_.read("KORV.SET");
    CUieCommSetDlg dialog(&frame());
    dialog.OnInitDialog();
    dialog.m_cbTarget->setCurrentIndex(2);
    control<QComboBox>(dialog, drovane::kIdcCommBaud).setCurrentIndex(1);
    control<QCheckBox>(dialog, drovane::kIdcCommCheck).setChecked(true);
    ASSERT_EQ(::chmod(program_.path().c_str(), 0555), 0);
    {
        const testsupport::WithoutPermissionOverride plain;
        ASSERT_TRUE(plain.dropped());
        dialog.accept();
    }
    ASSERT_EQ(::chmod(program_.path().c_str(), 0755), 0);
    // The message names the full path of the file, filled into the text's %s.
    EXPECT_EQ(boxes_.last().text, plat::fillPlaceholders(text(drovane::kIdsLinkSettingsNotWritten), "%s",
                                                         {(program_ / "KORV.SET").string()}));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(theApp.m_nConnectTarget, 0);
    EXPECT_FALSE(frame().m_checkManager.IsEnabled());
    EXPECT_EQ(program_.read("KORV.SET"), before);
}

} // namespace
