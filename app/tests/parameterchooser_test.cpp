// The parameter chooser against a drive on a pseudo-terminal (station 5, K4500 table, row 1 of the
// connection file) and the simulated drive of station 256: what it lists and loads while it opens, the
// group choice, the connection row, and what OK hands the main frame.
#include "drivesim/builtintables.h"
#include "framework/framewindows.h"
#include "ids/commandids.h"
#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "Kestrom.h"
#include "kestrom/connectedset.h"
#include "lumeqa/lumeqa.h"
#include "lumeqa/simulator.h"
#include "paramdocfixture.h"
#include "params/chart/prmgroupentries.h"
#include "params/chart/prmmarumselectfuncdlg.h"
#include "params/chooser/chooserrules.h"
#include "params/chooser/fileampdlg.h"
#include "params/document/fileclosedlg.h"
#include "params/document/prmeditdoc.h"
#include "platform/qt/controlid.h"
#include "platform/qt/resourcetext.h"
#include "platform/textfill.h"
#include "testsupport/eventpump.h"
#include "testsupport/menuclicks.h"
#include "testsupport/printanswerer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <string>
#include <vector>

namespace apptest {
namespace {

using namespace drovane;

// One line of the connection file as a test wants it. The name is written without quotes, so it
// must not contain a comma.
struct Row {
    int row;
    int enable;
    int station;
    const char* name;
};

// A connection file of 32 rows with rows given, selected row selected.
std::string connectionFile(const std::vector<Row>& rows, int selected) {
    // The selected row is a field of the header line, not a mark on the row itself, so it can name
    // a row that is disabled, or be 0 for none.
    std::string text = "INV:FLAG:CONNECTED SETTING:0001," + std::to_string(selected) +
                       ",0,0,0\r\nInverter connection list\r\n";
    for (int row = 1; row <= 32; ++row) {
        // A row that was not given is still written, filled with zeros and an empty name, so the
        // file keeps its 32 rows. Row {4, 1, 5, "Drive"} becomes "4,1,5,0,0,Drive,0" and a missing
        // row 6 becomes "6,0,0,0,0,,0". If a row is given twice, the first one counts.
        const auto given =
            std::find_if(rows.begin(), rows.end(), [row](const Row& r) { return r.row == row; });
        text += std::to_string(row) + ",";
        text += given == rows.end() ? std::string("0,0,0,0,,0")
                                    : std::to_string(given->enable) + "," + std::to_string(given->station) +
                                          ",0,0," + given->name + ",0";
        text += "\r\n";
    }
    return text;
}

// Adds to the document fixture what the chooser tests share: finding controls, writing and
// rereading the connection file, and collecting the texts of the boxes shown.
class ChooserTest : public ParamDocTest {
protected:
    template <class T = QWidget>
    static T* control(const QWidget& dialog, int id) {
        // A missing control is reported with its id, but the function goes on and returns the null
        // pointer, since ASSERT cannot be used in a function that returns a value.
        T* found = platqt::findControl<T>(&dialog, id);
        EXPECT_NE(found, nullptr) << "control " << id;
        return found;
    }
    static std::vector<std::string> entries(const CUieFileAmpDlg& dlg) {
        std::vector<std::string> texts;
        const auto* list = control<QComboBox>(dlg, kIdcChooserConnection);
        for (int i = 0; i < list->count(); ++i) {
            texts.push_back(list->itemText(i).toStdString());
        }
        return texts;
    }
    // The dialog takes its rows from this file when it opens, so the call belongs before
    // OnInitDialog.
    void writeConnections(const std::vector<Row>& rows, int selected) const {
        (void)program_.write("KORV.CST", connectionFile(rows, selected));
    }
    // Reads the file from disk into a table of its own, so a test sees what was really written and
    // not what the dialog holds in memory. The path is a local, changeable string because readData
    // takes a pointer to non-const char.
    [[nodiscard]] int selectedRowOfFile() const {
        CConnectedSetData table;
        std::string path = (program_ / "KORV.CST").string();
        EXPECT_EQ(table.readData(path.data()), 0);
        return table.getConnectionNo();
    }
    // Holds the texts of all boxes since the test began, oldest first. Comparing the whole list
    // therefore also proves that no further box appeared.
    [[nodiscard]] std::vector<std::string> boxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : boxes_.boxes()) {
            texts.push_back(box.text);
        }
        return texts;
    }
    static std::string text(std::uint32_t id, int row) {
        return plat::fillPlaceholders(platqt::loadString(id), "%d", {std::to_string(row)});
    }
    static int groupsChosen(const CUieFileAmpDlg& dlg) {
        int chosen = 0;
        for (int i = 0; i < dlg.GetGroupCount(); ++i) {
            // The flags are 0 or 1, so their sum is the number of groups chosen. Flags past the
            // group count are left out.
            chosen += dlg.m_pGroupFlags[static_cast<std::size_t>(i)];
        }
        return chosen;
    }
};

TEST_F(ChooserTest, OpensOnTheDrivesTableWithTheDefaultGroups) {
    CUieFileAmpDlg dlg;
    // The test calls OnInitDialog itself and never runs the dialog's modal loop; the controls can
    // be examined and clicked directly afterwards.
    dlg.OnInitDialog();
    EXPECT_EQ(boxes_.count(), 0u);
    EXPECT_TRUE(control<QRadioButton>(dlg, kIdcChooserRead)->isChecked());
    EXPECT_EQ(control<QRadioButton>(dlg, kIdcChooserRead)->text().toStdString(),
              platqt::loadString(kIdsChooserReadDrive));
    EXPECT_FALSE(control(dlg, kIdcChooserModel)->isEnabled());
    EXPECT_FALSE(control(dlg, kIdcChooserTemplate)->isEnabled());
    EXPECT_TRUE(control(dlg, kIdcChooserConnection)->isEnabled());
    EXPECT_TRUE(control(dlg, kIdcChooserGroups)->isEnabled());
    EXPECT_EQ(entries(dlg), std::vector<std::string>{"No. 1[  5] Drive"});
    EXPECT_EQ(dlg.GetInverterType(), 3);
    char path[SRVPRD_PATH_SIZE] = {};
    dlg.GetFileName(path);
    EXPECT_EQ(std::string(path), (program_ / "K4500.fpb").string());
    // More than 12 groups are needed here, otherwise the first 12 could not be told from all of
    // them.
    ASSERT_GT(dlg.GetGroupCount(), 12);
    GroupEntries groups{};
    EXPECT_EQ(dlg.GetGroupCount(), fillGroupEntries(dlg.workSet(), groups));
    EXPECT_EQ(groupsChosen(dlg), 12) << "no option list: the first 12 groups";
}

TEST_F(ChooserTest, ConnectionListShowsUsableRowsAndSelectsOne) {
    struct Case {
        const char* what;
        int selected;
        int entry;
        int writtenRow; // the file's selected row after OK
    };
    // Row 1 is disabled and row 2 has station 0, so neither is listed. Rows 3 and 4 become entries
    // 0 and 1, which keeps an entry's index clearly apart from its row number.
    const std::vector<Row> rows = {
        {1, 0, 5, "Off"}, {2, 1, 0, "None"}, {3, 1, 256, "Sim"}, {4, 1, 5, "Drive"}};
    const Case cases[] = {
        {"the selected row", 4, 1, 4},
        {"no selected row: the last listed", 0, 1, 4},
        {"a disabled selected row: entry 0", 1, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeConnections(rows, c.selected);
        CUieFileAmpDlg dlg;
        dlg.OnInitDialog();
        EXPECT_EQ(entries(dlg), (std::vector<std::string>{"No. 3[  S] Sim", "No. 4[  5] Drive"}));
        EXPECT_EQ(control<QComboBox>(dlg, kIdcChooserConnection)->currentIndex(), c.entry);
        // The Open choice lets OK finish without reading a drive, so the case tests only which row
        // is written back. Entry 0 must give row 3, not row 0 or 1.
        control<QRadioButton>(dlg, kIdcChooserOpen)->click();
        dlg.accept();
        EXPECT_EQ(dlg.result(), platqt::IDOK);
        EXPECT_EQ(dlg.m_nChoice, 1);
        EXPECT_EQ(selectedRowOfFile(), c.writtenRow);
    }
}

TEST_F(ChooserTest, RowChangeIsRefusedWhileTheDriveIsBusyAndResetsTheGroups) {
    writeConnections({{1, 1, line_.station(), "Drive"}, {2, 1, 256, "Sim"}}, 1);
    CUieFileAmpDlg dlg;
    dlg.OnInitDialog();
    ASSERT_GT(dlg.GetGroupCount(), 0);
    // Group 20 is not among the 12 default groups, so its flag can still be set after the reload
    // only if the reload kept it.
    dlg.m_pGroupFlags[20] = 1;
    ASSERT_EQ(dlg.LoadDriveTable(), 0);
    EXPECT_EQ(dlg.m_pGroupFlags[20], 1) << "flags survive a reload";
    auto* list = control<QComboBox>(dlg, kIdcChooserConnection);

    line_.bank().withDrive(line_.station(), [](drivesim::SimulatedDrive& d) { d.setBusy(true); });
    list->setCurrentIndex(1);
    // The test moves the selection and then calls the handler itself. With the drive busy, the
    // handler must undo the move and leave the file alone, so the list and the file still agree on
    // row 1.
    dlg.OnConnectionChange();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{platqt::loadString(kIdsDriveBusy)});
    EXPECT_EQ(list->currentIndex(), 0) << "snaps back";
    EXPECT_EQ(selectedRowOfFile(), 1);

    line_.bank().withDrive(line_.station(), [](drivesim::SimulatedDrive& d) { d.setBusy(false); });
    list->setCurrentIndex(1);
    dlg.OnConnectionChange();
    EXPECT_EQ(list->currentIndex(), 1);
    EXPECT_EQ(selectedRowOfFile(), 2) << "written at once";
    // The groups belonged to the table of the row just left, so none are offered until the table
    // of the new row has been loaded.
    EXPECT_EQ(dlg.GetGroupCount(), 0);
}

TEST_F(ChooserTest, NewChoiceOffersTheModelsAndTheirTemplates) {
    CUieFileAmpDlg dlg;
    dlg.OnInitDialog();
    // The radio choice decides which controls can be used: New opens the model and template
    // controls and closes the connection and group controls, the reverse of the state in which the
    // dialog opens.
    control<QRadioButton>(dlg, kIdcChooserNew)->click();
    EXPECT_FALSE(control<QRadioButton>(dlg, kIdcChooserRead)->isChecked());
    EXPECT_TRUE(control(dlg, kIdcChooserModel)->isEnabled());
    EXPECT_TRUE(control(dlg, kIdcChooserTemplate)->isEnabled());
    EXPECT_FALSE(control(dlg, kIdcChooserConnection)->isEnabled());
    EXPECT_FALSE(control(dlg, kIdcChooserGroups)->isEnabled());
    auto* models = control<QComboBox>(dlg, kIdcChooserModel);
    ASSERT_EQ(models->count(), 2);
    models->setCurrentIndex(1);
    dlg.OnModelChange();
    char path[SRVPRD_PATH_SIZE] = {};
    dlg.GetFileName(path);
    EXPECT_EQ(std::string(path), (program_ / "K4200.fpb").string()) << "the second type is model kind 2";

    // The answer is queued before the browse command asks for it. The test creates no file of that
    // name, so the path is just handed on, first to GetFileName and then through OK.
    dialogs_.choose("/templates/K4200_pump.csv");
    dlg.OnTemplateBrowse();
    ASSERT_EQ(dialogs_.count(), 1u);
    const platqt::FileDialogRequest& asked = dialogs_.dialogs().front();
    // The pattern follows the model chosen above, so only templates whose names begin with K4200
    // are offered.
    EXPECT_EQ(asked.filter, platqt::loadString(kIdsChooserTemplates) + "|K4200*.csv||");
    EXPECT_EQ(asked.initialFolder, program_.path().string() + "/");
    dlg.GetFileName(path);
    EXPECT_EQ(std::string(path), "/templates/K4200_pump.csv");
    dlg.accept();
    EXPECT_EQ(dlg.result(), platqt::IDOK);
    EXPECT_EQ(dlg.m_nChoice, 0);
    EXPECT_EQ(dlg.GetInverterType(), 2);
}

TEST_F(ChooserTest, GroupButtonShowsTheFlagsAndTakesTheGroupDialogsChoice) {
    CUieFileAmpDlg dlg;
    dlg.OnInitDialog();
    const int count = dlg.GetGroupCount();
    ASSERT_GT(count, 12);
    // Index 12 is the first group after the defaults. Together with them it makes 13 flags, the
    // pattern expected in the group dialog.
    dlg.m_pGroupFlags[12] = 1;
    std::vector<int> shown;
    // This runs inside the click on the group button further down, while the dialog is open. The
    // flags are copied out before "select all" changes them; the locals held by reference are
    // still alive then.
    modal_.answer([&shown, count](QDialog& dialog) {
        auto& groups = dynamic_cast<CPrmMaruMSelectFuncDlg&>(dialog);
        for (int i = 0; i < count; ++i) {
            shown.push_back(groups.m_Entries[static_cast<std::size_t>(i)].bSelected);
        }
        control<QCheckBox>(dialog, kIdcGroupSelectAll)->click();
        groups.accept();
    });
    control<QPushButton>(dlg, kIdcChooserGroups)->click();
    std::vector<int> before(static_cast<std::size_t>(count), 0);
    std::fill_n(before.begin(), 13, 1);
    EXPECT_EQ(shown, before) << "the default groups and the one chosen before";
    EXPECT_EQ(dlg.m_bAllGroups, 1);
    EXPECT_EQ(groupsChosen(dlg), count);
    // The choice must reach three places: the dialog's flags, the group options of the work set
    // and the bSelected mark of each record. A group marked in just one of them would be treated
    // differently by later steps.
    const SPrdPara_Data& set = dlg.workSet();
    EXPECT_EQ(std::count(set.nGroupOption, set.nGroupOption + count, 1), count);
    EXPECT_TRUE(std::all_of(set.stFunc, set.stFunc + set.nFuncCount,
                            [](const SPrdFnc_Data& rec) { return rec.bSelected == 1; }));

    modal_.answer({}, QDialog::Rejected);
    // The flag is cleared by hand, and the button applies the option mask again before it shows
    // the dialog. That is why group 0 is back although the dialog was rejected.
    dlg.m_pGroupFlags[0] = 0;
    control<QPushButton>(dlg, kIdcChooserGroups)->click();
    EXPECT_EQ(modal_.count(), 2u);
    EXPECT_EQ(dlg.m_pGroupFlags[0], 1)
        << "the mask chose group 0 again; the cancelled dialog changed nothing";
    EXPECT_EQ(dlg.m_bAllGroups, 1);
}

TEST_F(ChooserTest, AdapterTargetDisablesTheRowChoiceAndNamesTheAdapter) {
    (void)program_.write("REZ.CON", linktest::connectionFileOf(line_.station()));
    // theApp is shared by all tests in the program, so the target is put back to 0 at the end. The
    // checks in between are EXPECTs, which do not leave the test early, so that last line is still
    // reached when one fails.
    theApp.m_nConnectTarget = 2;
    CUieFileAmpDlg dlg;
    dlg.OnInitDialog();
    EXPECT_EQ(control<QRadioButton>(dlg, kIdcChooserRead)->text().toStdString(),
              platqt::loadString(kIdsChooserReadAdapter));
    EXPECT_FALSE(control(dlg, kIdcChooserConnection)->isEnabled());
    EXPECT_FALSE(control(dlg, kIdcChooserGroups)->isEnabled());
    // The drive's answer changes after the dialog has opened. OK must therefore ask the drive
    // again and not rely on what it found at the start.
    line_.setWord(kU96Group, 96, 0x3003); // a series without a model
    dlg.accept();
    EXPECT_EQ(dlg.result(), platqt::IDCANCEL);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{text(kIdsChooserAdapterUnknown, 1)});
    theApp.m_nConnectTarget = 0;
}

TEST_F(ChooserTest, OkRefusesWhatItCannotRead) {
    struct Case {
        const char* what;
        // Runs between OnInitDialog and OK, so each case starts from a dialog that opened normally
        // and only the OK step meets the trouble.
        std::function<void(CUieFileAmpDlg&)> arrange;
        std::string box;
    };
    const Case cases[] = {
        {"no choice",
         [](CUieFileAmpDlg& dlg) { control<QRadioButton>(dlg, kIdcChooserRead)->setChecked(false); },
         platqt::loadString(kIdsChooserNoChoice)},
        {"a series without a model", [this](CUieFileAmpDlg&) { line_.setWord(kU96Group, 96, 0x3003); },
         text(kIdsTraceRowTypeUnknown, 1)},
        {"a table that does not load",
         [this](CUieFileAmpDlg&) { std::filesystem::remove(program_ / "K4500.fpb"); },
         platqt::loadString(kIdsChooserTableFailed)},
        {"status 8", [this](CUieFileAmpDlg&) { failDrive(rtu::wire::Exception::MemoryParity); },
         platqt::loadString(kIdsDriveStatus8)},
        {"no answer",
         [this](CUieFileAmpDlg&) {
             // The timeout is not put back by the loop, which restores only the faults, the table
             // file and the model word. A case added after this one would run with it too.
             line_.setTimeOut(linktest::kSilenceTimeOut);
             line_.addFault(drivesim::FaultKind::NoAnswer);
         },
         text(kIdsTraceRowTypeUnknown, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes what earlier cases did: the faults, the removed table file and the changed u96
        // word. Without this a case could fail for the reason of the one before it.
        line_.bank().clearFaults();
        program_.copyShipped("K4500.fpb");
        line_.setWord(kU96Group, 96, 0x2003);
        const std::size_t before = boxes_.count();
        CUieFileAmpDlg dlg;
        dlg.OnInitDialog();
        c.arrange(dlg);
        dlg.accept();
        EXPECT_EQ(dlg.result(), platqt::IDCANCEL);
        std::vector<std::string> shown = boxTexts();
        // Boxes of earlier cases are cut off the front, leaving those of this round. Exactly one
        // must remain, so a refusal is told once and not followed by a second message.
        shown.erase(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(before));
        EXPECT_EQ(shown, std::vector<std::string>{c.box});
    }
}

TEST_F(ChooserTest, OkOnTheSimulatedDriveHandsItTheTableAndMarksTheChosenGroups) {
    writeConnections({{1, 1, 256, "Sim"}}, 1);
    for (const char* name : {"MDL_STD.INI", "MDL_STD_ENG.INI", "MDL_FP.INI", "MDL_FP_ENG.INI"}) {
        // The mask goes into all four model files, so the result does not depend on which of them
        // is read. Its value 5 is binary 101 and chooses groups 0 and 2.
        ASSERT_TRUE(plat::profileWriteString(program_ / name, "OptionList", "ItemList3", "5"));
    }
    CUieFileAmpDlg dlg;
    dlg.OnInitDialog();
    // The simulated drive is set up after the dialog has opened and before OK, the step that reads
    // its model and works with its registers.
    lumeqa::simulatorBank().addDrive(LUMEQA_SIMULATOR_STATION,
                                     drivesim::SimulatedDrive(3, drivesim::builtinTable(3)));
    dlg.accept();
    ASSERT_EQ(dlg.result(), platqt::IDOK);
    EXPECT_EQ(boxes_.count(), 0u);
    EXPECT_EQ(dlg.m_nChoice, 2);
    const SPrdPara_Data& set = dlg.workSet();
    std::vector<int> options(set.nGroupOption, set.nGroupOption + 4);
    EXPECT_EQ(options, (std::vector<int>{1, 0, 1, 0})) << "mask 5";
    EXPECT_EQ(groupsChosen(dlg), 2);
    // The group count below starts at the first record, so a fixed part in front of the groups
    // would shift every number. Hence the test stops here if there is one.
    ASSERT_EQ(set.nFixedSelFlag, 0) << "the shipped tables have no fixed part";
    char previous = 0;
    int group = -1;
    for (int i = 0; i < set.nFuncCount; ++i) {
        const SPrdFnc_Data& rec = set.stFunc[i];
        // A new group starts where the first letter of the code name changes. Names F01, F02, E01
        // give groups 0, 0, 1; the test for i == 0 opens group 0 whatever the first letter is.
        if (i == 0 || rec.szName[0] != previous) {
            ++group;
            previous = rec.szName[0];
        }
        // Only the first four groups are compared, the same four whose options were checked
        // against the mask.
        if (group < 4) {
            EXPECT_EQ(rec.bSelected, group == 0 || group == 2 ? 1 : 0) << rec.szName;
        }
    }
    lumeqa::simulatorBank().withDrive(LUMEQA_SIMULATOR_STATION, [&](const drivesim::SimulatedDrive& drive) {
        for (int i = 0; i < set.nFuncCount; ++i) {
            const SPrdFnc_Data& rec = set.stFunc[i];
            // Codes with wDispFlags of 0 are passed over; for each of the others the drive must
            // have a register after OK. A failed ASSERT leaves only this lambda, but the test is
            // still marked as failed.
            if (rec.wDispFlags != 0) {
                ASSERT_TRUE(drive.has(drivesim::registerOf(static_cast<std::uint8_t>(rec.nGroupCode),
                                                           static_cast<std::uint8_t>(rec.nNumber))))
                    << rec.szName;
            }
        }
    });
}

TEST_F(ChooserTest, ParameterCommandReadsTheDriveIntoANewDocumentWithTheChoice) {
    // A separate set is loaded to find the group, number and scaling of F07. The drive's word is
    // then set to the maximum, the value that the new document must show at the end.
    auto codes = CPrmDataSet::Create(3);
    codes->SetTablePath((program_ / "K4500.fpb").string());
    ASSERT_EQ(codes->InitNew(3), 0);
    const SPrdFnc_Data& rec = *codes->GetRecord(srvPrd_Func_Get(codes.get(), "F07"));
    line_.setWord(rec.nGroupCode, rec.nNumber, drivesim::wordOf(*codes, rec, rec.dMax));
    int groups = 0;
    modal_.answer([&groups](QDialog& dialog) {
        auto& chooser = dynamic_cast<CUieFileAmpDlg&>(dialog);
        // The group count is noted while the chooser is open, since the test has no access to the
        // dialog once OnCommand has returned.
        groups = chooser.GetGroupCount();
        chooser.accept();
    });
    // Queued second because the dialogs open in this order: first the chooser, then the progress
    // dialog of the read that its OK starts.
    letTransferEnd();
    theApp.mainFrameWindow()->OnCommand(kIdParameterChooser);
    EXPECT_EQ(boxes_.count(), 0u);
    ASSERT_GT(groups, 12);
    EXPECT_EQ(theApp.GetSelectedModel(), 3);
    const std::vector<platqt::Document*> docs = templateOf(".FPC")->documents();
    ASSERT_EQ(docs.size(), 1u);
    auto* prm = dynamic_cast<CPrmEditDoc*>(docs.front());
    ASSERT_NE(prm, nullptr);
    EXPECT_EQ(prm->m_nGroupCount, groups);
    // The 12 default groups have travelled from the chooser to the document. The count covers the
    // whole flag array, so a stray flag past the group count would show as well.
    EXPECT_EQ(std::count(prm->m_nGroupFlags.begin(), prm->m_nGroupFlags.end(), 1), 12);
    const CPrmDataSet& set = *prm->GetDataSet();
    EXPECT_EQ(set.stFunc[srvPrd_Func_Get(&set, "F07") - 1].dValue, rec.dMax);
}

// Drive > Parameters... chosen with the mouse, as a new user first reads: the parameter window's menu bar
// replaces the one whose Drive menu chose the command, the read's progress dialog runs its own loop, and
// the program goes on to a second read from the new menu bar.
TEST_F(ChooserTest, ParametersFromTheDriveMenuReadsTheDriveAndTheProgramGoesOn) {
    CMainFrame& frame = *theApp.mainFrameWindow();
    // The menu is worked with the mouse, so the window and its menu bar have to be on show.
    frame.show();
    for (std::size_t read = 1; read <= 2; ++read) {
        SCOPED_TRACE(read);
        modal_.answer([](QDialog& dialog) { dynamic_cast<CUieFileAmpDlg&>(dialog).accept(); });
        letTransferEnd();
        // QPointer becomes null by itself when the menu is deleted. This is how the test notices
        // if replacing the menu bar destroys the menu while its click is still being handled.
        const QPointer<QMenu> drive =
            testsupport::chooseFromMenuBar(*frame.menuBar(), "Drive", "Parameters...");
        ASSERT_FALSE(drive.isNull()) << "the Drive menu lived through the click that chose its item";
        testsupport::runChosenCommands(frame);
        EXPECT_EQ(boxes_.count(), 0u);
        // The first document stays open, so the second read must add one beside it: one document
        // after the first round, two after the second.
        ASSERT_EQ(templateOf(".FPC")->documents().size(), read);
        EXPECT_EQ(frame.shownMenu(), kIdrParameterType);
        EXPECT_EQ(modal_.pendingAnswers(), 0u) << "the chooser and the read's progress dialog both ran";
    }
}

// The sequence a new user makes across windows, every step chosen from a menu bar: read a drive, print
// its list, close it, and read another drive; nothing is left over from the first read and no box opens.
TEST_F(ChooserTest, ReadPrintCloseAndReadAnotherDriveFromTheMenus) {
    writeConnections({{1, 1, line_.station(), "Drive"}, {2, 1, 256, "Sim"}}, 1);
    CMainFrame& frame = *theApp.mainFrameWindow();
    frame.show();
    const auto choose = [&frame](const char* menu, const char* item) {
        // A menu bar put up when the last document closed is laid out by the event loop.
        ASSERT_TRUE(testsupport::pumpUntil([&frame, menu] {
            // The menu bar and its title are looked up anew on each try, because opening or
            // closing a document can put another bar in place while the loop waits.
            QAction* title = testsupport::menuAction(*frame.menuBar(), menu);
            return title != nullptr && frame.menuBar()->isVisible() &&
                   frame.menuBar()->actionGeometry(title).isValid();
        }));
        ASSERT_FALSE(QPointer<QMenu>(testsupport::chooseFromMenuBar(*frame.menuBar(), menu, item)).isNull())
            << menu << " > " << item;
        testsupport::runChosenCommands(frame);
    };
    const auto readFromDriveMenu = [&] {
        modal_.answer([](QDialog& dialog) { dynamic_cast<CUieFileAmpDlg&>(dialog).accept(); });
        letTransferEnd();
        choose("Drive", "Parameters...");
        // Exactly one document is expected after every read, so the one before must have been
        // closed first.
        ASSERT_EQ(templateOf(".FPC")->documents().size(), 1U);
        EXPECT_EQ(modal_.pendingAnswers(), 0u);
    };

    readFromDriveMenu();
    auto* first = dynamic_cast<CPrmEditDoc*>(templateOf(".FPC")->documents().front());
    ASSERT_NE(first, nullptr);

    // The printer's answers are prepared before Print is chosen, as the command asks for them
    // while it runs.
    testsupport::PrintAnswerer printer;
    const std::string pdf = (data_.path() / "read.pdf").string();
    printer.printToPdf(pdf);
    choose("File", "Print...");
    EXPECT_GE(testsupport::pdfPageCount(pdf), 1);

    // The close dialog: neither saved nor written, as the read left the drive's values untouched.
    modal_.answer([](QDialog& dialog) {
        ASSERT_NE(dynamic_cast<CUieFileCloseDlg*>(&dialog), nullptr);
        platqt::findControl<QCheckBox>(&dialog, kIdcFileCloseSave)->setChecked(false);
        platqt::findControl<QCheckBox>(&dialog, kIdcFileCloseWrite)->setChecked(false);
        platqt::findControl<QPushButton>(&dialog, platqt::IDOK)->click();
    });
    choose("File", "Close");
    // Objects that the close marked for later deletion are really deleted here, before the
    // document list is checked and the next read begins. The pointer first must not be used from
    // this point on.
    flushDeletes();
    EXPECT_TRUE(templateOf(".FPC")->documents().empty());

    // Row 2 is now the selected one, so the chooser opens on the simulated drive of station 256
    // and a plain OK reads that drive instead of the first.
    writeConnections({{1, 1, line_.station(), "Drive"}, {2, 1, 256, "Sim"}}, 2);
    readFromDriveMenu();
    auto* second = dynamic_cast<CPrmEditDoc*>(templateOf(".FPC")->documents().front());
    ASSERT_NE(second, nullptr);
    EXPECT_GT(kestrom::funcCount(*second->GetDataSet()), 0);
    // The list covers the whole test, so it shows that neither read, nor the print, nor the close
    // brought up a message.
    EXPECT_EQ(boxTexts(), std::vector<std::string>{});
}

} // namespace
} // namespace apptest
