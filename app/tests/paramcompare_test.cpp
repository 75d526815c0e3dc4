// The comparison of a parameter document with files and with the drive on the pseudo-terminal, and the
// information window, run through the program as the user runs them.
#include "drive/funccodenumber.h"
#include "ids/commandids.h"
#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "kestrom/link.h"
#include "kestrom/query.h"
#include "paramdocfixture.h"
#include "params/compare/cmpexecdlg.h"
#include "params/compare/cmpexecprint.h"
#include "params/compare/prmcompdlg.h"
#include "params/document/prmeditview.h"
#include "params/info/prminfodlg.h"
#include "paramviewfixture.h"
#include "platform/lineio.h"
#include "platform/qt/controlid.h"
#include "platform/qt/resourcetext.h"
#include "platform/textfill.h"
#include "testsupport/eventpump.h"

#include <functional>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>

namespace {

using namespace drovane;

// The parameter view with the fixture's fake pages, and the program's own comparison.
class ParamCompareTest : public apptest::ParamViewTest {
protected:
    // The installed pages are read first and only the compare entry is replaced, so putting the
    // whole structure back leaves the other pages as they were. Without this, the compare command
    // would run whatever the fixture put there and not runCompareCommand.
    ParamCompareTest() {
        PrmViewPages pages = prmViewPages();
        pages.compare = runCompareCommand;
        (void)setPrmViewPages(std::move(pages));
    }

    // A fatal failure here makes the test framework skip the test body, so the tests may use view_
    // without checking it again.
    void SetUp() override {
        ParamViewTest::SetUp();
        view_ = openView();
        ASSERT_NE(view_, nullptr);
    }

    CPrmDataSet* set() const { return doc_->GetDataSet(); }
    // Gives a reference into the set itself, so a test changes a value by assigning to the result.
    // The name has to exist in the set's table, because the record is dereferenced unchecked.
    static SPrdFnc_Data& code(CPrmDataSet& s, const char* name) {
        return *s.GetRecord(srvPrd_Func_Get(&s, name));
    }
    // The index counts from 1, as GetRecord takes it. A vector with one entry per code, such as
    // the view's row table, needs index - 1.
    static int indexOf(CPrmDataSet& s, const char* name) { return srvPrd_Func_Get(&s, name); }

    // A parameter file of the document's values, changed by change, in the data folder.
    std::string paramFile(const char* name, const std::function<void(CPrmDataSet&)>& change = {}) {
        // The change works on a copy of the document's values, so the file can differ while the
        // document stays as it is. With no change given, the file holds exactly the document's
        // values at the time of the call.
        auto file = CPrmDataSet::Create(kModelKind);
        file->CopyFrom(set());
        if (change) {
            change(*file);
        }
        const std::string path = (data_.path() / name).string();
        EXPECT_EQ(file->SaveFile(path), 0);
        return path;
    }

    // The compare command with the choice the answer makes in the compare dialog.
    // The dialogs after it are answered as queued by then.
    void compare(std::function<void(CPrmCompDlg&)> choose, const std::function<void()>& then = {}) {
        // The answer has to be queued before the command is sent, because the dialog opens and
        // closes inside OnCommand. The lambda takes choose by value, so it does not depend on the
        // caller's object when the dialog calls it.
        modal_.answer(
            [choose](QDialog& dialog) {
                auto* compareDialog = dynamic_cast<CPrmCompDlg*>(&dialog);
                ASSERT_NE(compareDialog, nullptr);
                choose(*compareDialog);
                // The choice may have closed the dialog itself, as the browse case does with
                // reject(). Accepting it then would turn that cancel into a comparison.
                if (compareDialog->isVisible()) {
                    compareDialog->accept();
                }
            },
            QDialog::Accepted);
        // Answers are used in the order they are queued. The progress dialog opens after the
        // compare dialog, so its answer may be added only now.
        if (then) {
            then();
        }
        EXPECT_TRUE(view_->OnCommand(kIdCompare));
    }
    static void chooseFile(CPrmCompDlg& dialog, const std::string& path) {
        platqt::findControl<QRadioButton>(&dialog, kIdcCompareFile)->click();
        platqt::findControl<QLineEdit>(&dialog, kIdcComparePath)->setText(QString::fromStdString(path));
    }
    void compareWithFile(const std::string& path) {
        compare([path](CPrmCompDlg& dialog) { chooseFile(dialog, path); });
    }
    void compareWithDrive() {
        // The choice function touches nothing, so this relies on the compare dialog opening with
        // the drive selected. The second function queues the answer that lets the read run to its
        // end.
        compare([](CPrmCompDlg&) {}, [this] { letTransferEnd(); });
    }

    // The compare windows that exist.
    static std::vector<CUieCmpExecDlg*> windows() {
        // The top-level widgets include hidden ones, so a window kept hidden after a failed run is
        // found too. The result is a separate vector, which lets callers delete the windows while
        // they walk through it.
        std::vector<CUieCmpExecDlg*> found;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* window = dynamic_cast<CUieCmpExecDlg*>(w)) {
                found.push_back(window);
            }
        }
        return found;
    }
    // The count is checked with EXPECT because an ASSERT cannot be used in a function that returns
    // a value. With no window the result is null, so callers that go on to use it must check it
    // first.
    static CUieCmpExecDlg* onlyWindow() {
        const auto found = windows();
        EXPECT_EQ(found.size(), 1U);
        return found.empty() ? nullptr : found.front();
    }
    static std::string status(const CUieCmpExecDlg& window) {
        return platqt::findControl<QLabel>(&window, kIdcCompareStatus)->text().toStdString();
    }
    // The expected status is built from the program's own text resource with the count in place of
    // %d, so a change of wording does not break the tests.
    static std::string doneText(int count) {
        return plat::fillPlaceholders(platqt::loadString(kIdsCompareDone), "%d", {std::to_string(count)});
    }
    static std::vector<std::string> listedNames(const CUieCmpExecDlg& window) {
        std::vector<std::string> names;
        for (int i = 0; i < window.list()->topLevelItemCount(); ++i) {
            names.push_back(window.list()->topLevelItem(i)->text(0).toStdString());
        }
        return names;
    }
    // Counts the entries of the view's row table whose nResult is 2, the result of a code that
    // differs. This looks at the data behind the list, independently of the rows a window shows.
    [[nodiscard]] int differing() const {
        const CmpResultTable& table = *view_->GetRowTable();
        return static_cast<int>(
            std::count_if(table.begin(), table.end(), [](const stCmpResult& e) { return e.nResult == 2; }));
    }
    // "00.07: <title>" of a code, as the list shows it.
    std::string listed(const char* name) {
        const SPrdFnc_Data& rec = code(*set(), name);
        return FuncCodeToNumber(name) + ": " + std::string(plat::bufferText(rec.szTitle));
    }

    CPrmEditView* view_ = nullptr;
};

// Each case writes a file from the document, may then change the document, compares the two and
// checks status, list rows and row table against the same expected names. The document is put back
// at the end, so the cases do not affect each other.
TEST_F(ParamCompareTest, AFileComparisonListsWhatDiffersAndShows) {
    struct Case {
        const char* what;
        std::function<void(CPrmDataSet& file)> changeFile;
        std::function<void(CPrmDataSet& doc)> changeDoc;
        std::vector<const char*> listed;
    };
    // The expected names stand in table order, not in the order of the changes: F07 is changed
    // first, yet F03 is listed first. A difference of 0.0001 lists nothing because both numbers
    // give the same text, and a code that is hidden or of access level 1 in the document is left
    // out although its value differs.
    const Case cases[] = {
        {"identical", {}, {}, {}},
        {"two codes differ",
         [](CPrmDataSet& f) {
             code(f, "F07").dValue += 1;
             code(f, "F03").dValue -= 5;
         },
         {},
         {"F03", "F07"}},
        {"the same text of different numbers",
         {},
         [](CPrmDataSet& d) { code(d, "F07").dValue += 0.0001; },
         {}},
        {"a code hidden here",
         [](CPrmDataSet& f) { code(f, "F07").dValue += 1; },
         [](CPrmDataSet& d) { code(d, "F07").bVisible = 0; },
         {}},
        {"a code of access level 1",
         [](CPrmDataSet& f) { code(f, "F07").dValue += 1; },
         [](CPrmDataSet& d) { code(d, "F07").nAccessLevel = 1; },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto saved = CPrmDataSet::Create(kModelKind);
        saved->CopyFrom(set());
        // The file has to be written before changeDoc runs. Written afterwards, it would copy the
        // document's change too, and the case would compare equal values.
        const std::string path = paramFile("other.FPC", c.changeFile);
        if (c.changeDoc) {
            c.changeDoc(*set());
        }
        compareWithFile(path);
        CUieCmpExecDlg* window = onlyWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(status(*window), doneText(static_cast<int>(c.listed.size())));
        EXPECT_EQ(differing(), static_cast<int>(c.listed.size()));
        std::vector<std::string> expected;
        for (const char* name : c.listed) {
            expected.push_back(listed(name));
        }
        EXPECT_EQ(listedNames(*window), expected);
        for (int i = 0; i < window->list()->topLevelItemCount(); ++i) {
            // The row carries the code's index, counted from 1, in its user data. It leads back to
            // the record and, less one, to the entry of the row table.
            const int index = window->list()->topLevelItem(i)->data(0, Qt::UserRole).toInt();
            EXPECT_EQ(std::string(plat::bufferText(set()->GetRecord(index)->szName)), c.listed[i]);
            EXPECT_EQ((*view_->GetRowTable())[static_cast<std::size_t>(index - 1)].strListLine, "");
        }
        EXPECT_EQ(std::string(plat::bufferText(set()->szCompareFile)), path);
        // Entry k belongs to code k + 1.
        const stCmpResult& f07 =
            (*view_->GetRowTable())[static_cast<std::size_t>(indexOf(*set(), "F07") - 1)];
        // The grid line is filled in every case, also where F07 does not differ or is not listed.
        // Its first four characters are the name and a tab.
        EXPECT_EQ(f07.strGridLine.substr(0, 4), "F07\t");
        // Closing only schedules the deletion, so the pending deletes must be run before the
        // windows are counted. The window pointer must not be used after that.
        window->close();
        flushDeletes();
        EXPECT_TRUE(windows().empty()) << "closing the window destroys it";
        set()->CopyFrom(saved->set());
    }
}

TEST_F(ParamCompareTest, CompareAgainRebuildsTheListAndSelectingShowsTheCode) {
    CPrmInfoDlg* info = dynamic_cast<CPrmInfoDlg*>(theApp.mainFrameWindow()->GetParaInfoWnd());
    ASSERT_NE(info, nullptr);
    const std::string path = paramFile("other.FPC", [](CPrmDataSet& f) { code(f, "F07").dValue += 1; });
    compareWithFile(path);
    CUieCmpExecDlg* window = onlyWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(listedNames(*window), std::vector<std::string>{listed("F07")});

    // The document changes while the window is open. Compare again has to read its present values,
    // so F03 joins F07, which already differed through the file.
    code(*set(), "F03").dValue -= 1;
    platqt::findControl<QPushButton>(window, kIdcCompareAgain)->click();
    EXPECT_EQ(listedNames(*window), (std::vector<std::string>{listed("F03"), listed("F07")}));
    EXPECT_EQ(status(*window), doneText(2));

    // Row 1 is the second row, F07. Selecting it passes both the code's index and the document's
    // set to the information window, and both are checked.
    window->list()->setCurrentItem(window->list()->topLevelItem(1));
    EXPECT_EQ(info->shownCode(), indexOf(*set(), "F07"));
    EXPECT_EQ(info->shownSet(), set());

    // The printer reads the listed rows, one line each, and ends after the last.
    std::array<char, 200> buffer{};
    int length = 0;
    ASSERT_NE(window->m_pPrinter, nullptr);
    // GetLine returns 1 for each line it delivers and 0 when none is left. With F03 and F07 listed
    // the results are 1, 1, 0, and the first line starts with the number of F03.
    EXPECT_EQ(window->m_pPrinter->GetLine(buffer.data(), &length, static_cast<int>(buffer.size())), 1);
    EXPECT_EQ(std::string(buffer.data()).substr(0, 6), "00.03 ");
    EXPECT_EQ(window->m_pPrinter->GetLine(buffer.data(), &length, static_cast<int>(buffer.size())), 1);
    EXPECT_EQ(window->m_pPrinter->GetLine(buffer.data(), &length, static_cast<int>(buffer.size())), 0);

    // A second compare command makes a second window; the first stays.
    compareWithFile(path);
    EXPECT_EQ(windows().size(), 2U);
}

// A file cut short compares its codes against the table's defaults: the user is told from which code on
// before the list is taken for the file's values, and a whole file is compared without a word.
TEST_F(ParamCompareTest, AFileCutShortIsToldBeforeItsComparisonShows) {
    const std::string path = paramFile("other.FPC");
    const std::size_t before = boxes_.count();
    compareWithFile(path);
    EXPECT_EQ(boxes_.count(), before) << "a whole file is compared silently";
    // These windows are removed so that onlyWindow() below finds just the one made by the next
    // comparison.
    for (CUieCmpExecDlg* w : windows()) {
        delete w;
    }

    // Code k stands on line k + 1 of the file, after its two header lines.
    const std::string whole = data_.read("other.FPC");
    // The lines are views into whole, so subtracting the data pointers gives the offset at which a
    // line starts. For this, whole must stay alive and unchanged while lines is in use.
    const auto lines = plat::splitLines(whole);
    // This is an index into lines counted from 0: entries 0 and 1 are the headers, code 1 is entry
    // 2, so code k is entry k + 1. Keeping only the text before that entry makes F07 the first
    // code the file lacks.
    const auto f07 = static_cast<std::size_t>(indexOf(*set(), "F07") + 1);
    ASSERT_LT(f07, lines.size());
    (void)data_.write("other.FPC",
                      whole.substr(0, static_cast<std::size_t>(lines[f07].data() - whole.data())));
    compareWithFile(path);
    ASSERT_EQ(boxes_.count(), before + 1);
    EXPECT_NE(boxes_.last().text.find("The file ends before code " + FuncCodeToNumber("F07") + ":"),
              std::string::npos)
        << boxes_.last().text;
    CUieCmpExecDlg* window = onlyWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible()) << "the comparison still shows";
    delete window;

    // A whole file whose value of F07 is no number is compared with F07 at the table's value, and told.
    std::string line(lines[f07]);
    // The value is the field between the first and the second comma. In a line "a,20,b" it starts
    // at 2 and the next comma is at 4, so two characters are replaced. Only the copy is edited;
    // the offset and size of the old line still tell where the rest of the file begins.
    const std::size_t value = line.find(',') + 1;
    line.replace(value, line.find(',', value) - value, " abc");
    (void)data_.write(
        "other.FPC",
        whole.substr(0, static_cast<std::size_t>(lines[f07].data() - whole.data())) + line +
            whole.substr(static_cast<std::size_t>(lines[f07].data() - whole.data()) + lines[f07].size()));
    compareWithFile(path);
    // The count runs on from before: one box for the cut file and one for this value, and none for
    // the whole file compared first.
    ASSERT_EQ(boxes_.count(), before + 2);
    EXPECT_EQ(boxes_.last().text,
              "The value of code " + FuncCodeToNumber("F07") +
                  " in the file is no number or lies outside its setting range: 1 function "
                  "code shows the value of the function-code table instead, marked in the list.");
    EXPECT_NE(onlyWindow(), nullptr);
}

// Each case must bring up exactly one message box, leave no entry marked as differing and show no
// window. Cases that change the program folder, the view or the drive undo it themselves, since
// all cases run in one fixture.
TEST_F(ParamCompareTest, EveryFailureShowsItsMessageAndComparesNothing) {
    struct Case {
        const char* what;
        std::function<void()> act;
        std::uint32_t message;
        bool window; // a compare window remains (a run that failed keeps it hidden)
    };
    const Case cases[] = {
        {"no choice",
         [this] {
             compare([](CPrmCompDlg& d) {
                 for (const auto id : {kIdcCompareDrive, kIdcCompareFile}) {
                     auto* radio = platqt::findControl<QRadioButton>(&d, id);
                     // Qt does not let the checked button of an exclusive group be unchecked, so
                     // the exclusiveness has to go first. Otherwise one choice would remain and
                     // the message would not appear.
                     radio->setAutoExclusive(false);
                     radio->setChecked(false);
                 }
             });
         },
         kIdsCompareNoChoice, false},
        {"browsed file of another extension",
         [this] {
             dialogs_.choose(file("other.txt", "x"));
             compare([](CPrmCompDlg& d) {
                 chooseFile(d, "");
                 // The file dialog's answer was queued before this click, which opens that dialog.
                 // The path stays empty because the file is refused, and the reject below ends the
                 // command, so the only box is the one from browsing.
                 platqt::findControl<QPushButton>(&d, kIdcCompareBrowse)->click();
                 EXPECT_EQ(d.m_strPath, "");
                 d.reject();
             });
         },
         kIdsCompareNotParamFile, false},
        {"missing file", [this] { compareWithFile((data_.path() / "none.FPC").string()); },
         kIdsCompareFileMissing, false},
        {"file the check refuses", [this] { compareWithFile(file("bad.FPC", "not a parameter file\r\n")); },
         kIdsCompareFileMissing, false},
        {"file of another series",
         [this] {
             const std::string path = paramFile("other.FPC");
             std::string bytes = data_.read("other.FPC");
             const std::size_t at = bytes.find("K4500");
             ASSERT_NE(at, std::string::npos);
             // Both names have five characters, so the length of the file and the position of
             // everything after the name stay the same. Only the first occurrence is changed.
             bytes.replace(at, 5, "K4100");
             (void)data_.write("other.FPC", bytes);
             compareWithFile(path);
         },
         kIdsSeriesMismatchRead, false},
        {"inverter type without compare window",
         [this] {
             // Only the view's type is changed; the file is still written for kModelKind. The type
             // is set back afterwards because the later cases need a compare window to be made.
             view_->m_nInvType = 7;
             compareWithFile(paramFile("other.FPC"));
             view_->m_nInvType = kModelKind;
         },
         kIdsCompareWindowFailed, false},
        {"file that does not load",
         [this] {
             const std::string path = paramFile("other.FPC");
             // The parameter file is saved while the table is still there, and only then is the
             // table removed, so it is the loading that fails. The table is copied back for the
             // next case.
             std::filesystem::remove(program_.path() / "K4500.fpb");
             compareWithFile(path);
             program_.copyShipped("K4500.fpb");
         },
         kIdsCompareFileFailed, true},
        {"drive that does not answer the read",
         [this] {
             // Group F (wire group 0) fails; u96 still answers the series check.
             drivesim::FaultRule rule;
             // 0x00FF is the last register of group 0, so the fault ends there. Group 250, which
             // holds u96, lies far above it and is still answered.
             rule.lastRegister = 0x00FF;
             rule.kind = drivesim::FaultKind::ExceptionAnswer;
             line_.bank().addFault(rule);
             compareWithDrive();
             line_.bank().clearFaults();
         },
         kIdsCompareDriveFailed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = boxes_.count();
        c.act();
        ASSERT_EQ(boxes_.count(), before + 1);
        EXPECT_EQ(boxes_.boxes().back().text, platqt::loadString(c.message));
        EXPECT_EQ(differing(), 0);
        const auto left = windows();
        // A run that fails after its window was made leaves that window hidden, while earlier
        // failures leave none. What is left is deleted here, or the next case would count it as
        // its own.
        EXPECT_EQ(left.size(), c.window ? 1U : 0U);
        for (CUieCmpExecDlg* w : left) {
            EXPECT_FALSE(w->isVisible());
            delete w;
        }
    }
}

TEST_F(ParamCompareTest, ADriveComparisonListsTheChangedWordsAndNamesTheDrive) {
    const SPrdFnc_Data& f07 = code(*set(), "F07");
    const SPrdFnc_Data& f03 = code(*set(), "F03");
    // The change is made to the word held by the drive, not to the displayed value, and starts
    // from the word that is there. The document stays as it was, so exactly these two codes
    // differ.
    line_.setWord(f07.nGroupCode, f07.nNumber, *line_.word(f07.nGroupCode, f07.nNumber) + 10);
    line_.setWord(f03.nGroupCode, f03.nNumber, *line_.word(f03.nGroupCode, f03.nNumber) - 10);
    // Every 10004 waits for its own read; its controls are off meanwhile.
    bool disabledDuringRead = false;
    modal_.answer([&](QDialog&) {},
                  QDialog::Accepted); // the compare dialog: the drive
    // This answer runs while the read is in progress, the only time at which the disabled button
    // and running() can be seen. The results are kept in a variable and checked after the command
    // returns.
    modal_.answer([&](QDialog& progress) {
        for (CUieCmpExecDlg* w : windows()) {
            disabledDuringRead =
                !platqt::findControl<QPushButton>(w, kIdcCompareAgain)->isEnabled() && w->running();
        }
        // Events are processed until the dialog ends by itself, so the read can finish. Returning
        // sooner would let the dialog be closed in the middle of the transfer.
        while (progress.isVisible()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    });
    EXPECT_TRUE(view_->OnCommand(kIdCompare));
    CUieCmpExecDlg* window = onlyWindow();
    ASSERT_NE(window, nullptr) << testing::PrintToString(boxTexts());
    EXPECT_TRUE(disabledDuringRead);
    EXPECT_EQ(listedNames(*window), (std::vector<std::string>{listed("F03"), listed("F07")}));
    std::array<char, SRVPRD_MODEL_TEXT_SIZE> model{};
    // The expected model text is asked from the drive itself, so the stored name and the heading
    // are checked against what this station reports.
    ASSERT_EQ(srvPrd_Para_InverterType(line_.station(), model.data()), 0);
    const std::string modelText(plat::bufferText(model));
    EXPECT_EQ(std::string(plat::bufferText(set()->szCompareModel)), modelText);
    EXPECT_NE(platqt::findControl<QLabel>(window, kIdcCompareHeading)->text().toStdString().find(modelText),
              std::string::npos);
    EXPECT_TRUE(platqt::findControl<QPushButton>(window, kIdcCompareAgain)->isEnabled());
}

TEST_F(ParamCompareTest, ACodeTheDriveLacksIsListedWithoutADriveValue) {
    const SPrdFnc_Data& f07 = code(*set(), "F07");
    line_.removeCode(f07.nGroupCode, f07.nNumber);
    compareWithDrive();
    CUieCmpExecDlg* window = onlyWindow();
    ASSERT_NE(window, nullptr);
    // The drive refuses the whole run of words that holds F07: each code of it is listed, without a
    // drive value.
    const std::vector<std::string> names = listedNames(*window);
    const auto at = std::find(names.begin(), names.end(), listed("F07"));
    ASSERT_NE(at, names.end());
    // Column 2 holds the drive's value. It is empty here because nothing was read for the code,
    // and the row is listed all the same.
    EXPECT_EQ(window->list()->topLevelItem(static_cast<int>(at - names.begin()))->text(2).toStdString(), "");
    // Codes that could not be read count as results too, so the count reaches the number of codes
    // in the set.
    EXPECT_EQ(window->m_nResultCount, set()->nFuncCount) << "a full result";
}

TEST_F(ParamCompareTest, ClosingTheDocumentTakesItsCompareWindowsAndTheShownSet) {
    CPrmInfoDlg* info = dynamic_cast<CPrmInfoDlg*>(theApp.mainFrameWindow()->GetParaInfoWnd());
    ASSERT_NE(info, nullptr);
    compareWithFile(paramFile("other.FPC", [](CPrmDataSet& f) { code(f, "F07").dValue += 1; }));
    CUieCmpExecDlg* window = onlyWindow();
    ASSERT_NE(window, nullptr);
    // The selection makes the information window refer to the document's set. That is the
    // reference closing the document has to clear, since the set goes away with the document.
    window->list()->setCurrentItem(window->list()->topLevelItem(0));
    ASSERT_EQ(info->shownSet(), set());
    info->show();
    doc_->OnCloseDocument();
    flushDeletes();
    EXPECT_TRUE(windows().empty());
    EXPECT_EQ(info->shownSet(), nullptr);
    EXPECT_TRUE(info->shownLines().empty());
    (void)info->grab(); // paints the background only
    // The command is sent twice with no set shown. Only that it is handled both times is checked.
    EXPECT_TRUE(theApp.mainFrameWindow()->OnCommand(kIdInfoWindow));
    EXPECT_TRUE(theApp.mainFrameWindow()->OnCommand(kIdInfoWindow));
}

// Tests the information window on its own, with a set loaded straight from the table file and no
// document or view. The window is shown during SetUp, so the tests can paint it at once.
class InfoWindowTest : public apptest::ParamDocTest {
protected:
    void SetUp() override {
        ParamDocTest::SetUp();
        set_ = CPrmDataSet::Create(kModelKind);
        set_->SetTablePath((program_ / "K4500.fpb").string());
        ASSERT_EQ(set_->InitNew(kModelKind), 0);
        info_ = std::make_unique<CPrmInfoDlg>(nullptr);
        info_->resize(250, 100);
        info_->show();
    }
    // The first code of category.
    int codeOfCategory(int category) const {
        // Codes without help text are passed over, as are those whose category cannot be read. The
        // result is 0 when no code fits, which is no valid index, so callers must check for it.
        for (int i = 1; i <= set_->nFuncCount; ++i) {
            int found = 0;
            if (srvPrd_Para_No_Skubun_Rd(set_.get(), i, &found) == 0 && found == category &&
                set_->GetRecord(i)->szHelp[0] != '\0') {
                return i;
            }
        }
        return 0;
    }
    // Paints the window and tells whether anything but white was painted.
    bool paintsText() {
        // The strip at the right as wide as the scroll bar is left out, because the bar itself is
        // not white and would count as text in an empty window.
        const QImage image = info_->grab().toImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width() - info_->scrollBar()->width(); ++x) {
                if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                    return true;
                }
            }
        }
        return false;
    }
    // The event goes straight to the given widget and is handled before the call returns, so the
    // focus does not matter and the scroll position can be checked at once.
    void key(QWidget* target, int k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }

    std::unique_ptr<CPrmDataSet> set_;
    // Declared after set_ so that it is destroyed first: the window may still refer to the set
    // while it goes away.
    std::unique_ptr<CPrmInfoDlg> info_;
};

TEST_F(InfoWindowTest, LineTwoIsTheRangeOrTheHelpText) {
    const int ranged = codeOfCategory(2);
    const int helped = codeOfCategory(6);
    ASSERT_NE(ranged, 0);
    ASSERT_NE(helped, 0);
    info_->ShowCode(ranged, set_.get());
    const SPrdFnc_Data& rec = *set_->GetRecord(ranged);
    ASSERT_EQ(info_->shownLines().size(), 2U);
    EXPECT_EQ(info_->shownLines()[0], FuncCodeToNumber(plat::bufferText(rec.szName)) + ":\t" +
                                          std::string(plat::bufferText(rec.szTitle)));
    // The limits are cut to whole numbers before they fill the two %d places, the minimum first
    // and then the maximum.
    EXPECT_EQ(info_->shownLines()[1], plat::fillPlaceholders(platqt::loadString(kIdsSettingRange), "%d",
                                                             {std::to_string(static_cast<int>(rec.dMin)),
                                                              std::to_string(static_cast<int>(rec.dMax))}));
    // With a null set the window goes on using the set of the call before, which is why the
    // expected help text comes from set_.
    info_->ShowCode(helped, nullptr);
    EXPECT_EQ(info_->shownLines()[1], std::string(plat::bufferText(set_->GetRecord(helped)->szHelp)));
    EXPECT_TRUE(paintsText());
}

TEST_F(InfoWindowTest, AnIndexOutsideTheSetPaintsTheBackgroundOnly) {
    // The indexes lie just below the first code, just past the last one and well beyond. The
    // window keeps the number it was given but paints nothing for it, and the valid index after
    // the loop shows that it can still paint.
    for (const int index : {0, set_->nFuncCount + 1, 1501, 2000}) {
        SCOPED_TRACE(index);
        info_->ShowCode(index, set_.get());
        EXPECT_EQ(info_->shownCode(), index) << "kept";
        EXPECT_FALSE(paintsText());
    }
    info_->ShowCode(1, set_.get());
    EXPECT_TRUE(paintsText());
    // The function is static and gets only the set, so it has to find the window that shows it.
    // After the call nothing of that set may be painted any more.
    CPrmInfoDlg::ForgetSet(set_.get());
    EXPECT_FALSE(paintsText());
}

TEST_F(InfoWindowTest, ScrollingStaysInRangeAndFollowsTheCode) {
    // A narrow window makes the help text of a code many lines long.
    info_->resize(80, 60);
    const int helped = codeOfCategory(6);
    ASSERT_NE(helped, 0);
    info_->ShowCode(helped, set_.get());
    (void)info_->grab();
    QScrollBar* bar = info_->scrollBar();
    const int max = bar->maximum();
    ASSERT_GT(max, 2);
    // With a height of 60 this is 54 / 12 = 4 in whole numbers, plus 1, so a page has 5 lines.
    EXPECT_EQ(info_->pageLines(), (60 - 4 - 2) / 12 + 1);

    // Three notches more than the range has steps, so the last ones would go past the end if the
    // position were not limited. A delta of -120 is one notch downwards.
    for (int i = 0; i < max + 3; ++i) {
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(info_.get(), &wheel);
    }
    EXPECT_EQ(bar->value(), max);
    key(info_.get(), Qt::Key_PageDown);
    EXPECT_EQ(bar->value(), max);
    key(info_.get(), Qt::Key_Home);
    EXPECT_EQ(bar->value(), 0);
    key(info_.get(), Qt::Key_Up);
    EXPECT_EQ(bar->value(), 0);
    // The arrows scroll with the focus in a child of the window.
    key(bar, Qt::Key_Down);
    EXPECT_EQ(bar->value(), 1);
    key(info_.get(), Qt::Key_End);
    EXPECT_EQ(bar->value(), max);

    // The position is at the end when the same code is shown again and must stay there. Code 1
    // then has to take it back to 0.
    info_->ShowCode(helped, set_.get());
    (void)info_->grab();
    EXPECT_EQ(bar->value(), max) << "the same code keeps its position";
    info_->ShowCode(1, set_.get());
    (void)info_->grab();
    EXPECT_EQ(bar->value(), 0) << "another code starts at the top";
}

TEST_F(InfoWindowTest, PlacementIsRestoredOnlyOnTheScreenAndSaved) {
    setIni("ParaInfoWnd", "WndX", "40");
    setIni("ParaInfoWnd", "WndY", "60");
    setIni("ParaInfoWnd", "WndW", "320");
    setIni("ParaInfoWnd", "WndH", "140");
    // False restores the placement from the settings and true saves it. Restoring and saving in
    // turn must give the same numbers, or the window would grow by its frame each time.
    info_->StorePlacement(false);
    EXPECT_EQ(info_->frameGeometry().size(), QSize(320, 140)) << "the stored size is the frame's";
    info_->StorePlacement(true);
    EXPECT_EQ(iniValue("ParaInfoWnd", "WndW"), "320");
    EXPECT_EQ(iniValue("ParaInfoWnd", "WndH"), "140") << "a save and a restore do not grow it";
    // A stored width of 30 is not accepted. The window then goes to (300, 100) and keeps the 320 x
    // 140 it had, although the stored position and height are unchanged.
    setIni("ParaInfoWnd", "WndW", "30");
    info_->StorePlacement(false);
    EXPECT_EQ(info_->pos(), QPoint(300, 100));
    EXPECT_EQ(info_->frameGeometry().size(), QSize(320, 140)) << "keeps its size";
}

// Two starts of the window, each restoring its placement before it is first shown and storing it after,
// as the main frame does: the window shows the size it stored, and stores it unchanged, also where a
// window manager frames it only once it is shown.
TEST_F(InfoWindowTest, AReopenedWindowShowsAndStoresTheSizeItHad) {
    // The settings are written once, before the loop, so the second start reads what the first one
    // stored. An error of a few pixels in saving or restoring would show up there.
    setIni("ParaInfoWnd", "WndX", "40");
    setIni("ParaInfoWnd", "WndY", "60");
    setIni("ParaInfoWnd", "WndW", "320");
    setIni("ParaInfoWnd", "WndH", "140");
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        CPrmInfoDlg window(nullptr);
        window.StorePlacement(false);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The frame's size may be known only some time after the window is exposed, so events are
        // processed until it fits. Storing before that could save a size without the frame.
        EXPECT_TRUE(testsupport::pumpUntil([&window] {
            return window.frameGeometry().size() == QSize(320, 140);
        })) << window.frameGeometry().width()
            << " x " << window.frameGeometry().height();
        window.StorePlacement(true);
        EXPECT_EQ(iniValue("ParaInfoWnd", "WndW"), "320");
        EXPECT_EQ(iniValue("ParaInfoWnd", "WndH"), "140");
    }
}

} // namespace
