// The parameter view against a drive on a pseudo-terminal: its pages, the busy check of its drive
// commands, the three writes and their reports, the read, the initialisation and its wait, and the
// routing of its commands from the main frame.
#include "framework/commsetdlg.h"
#include "framework/mainframe.h"
#include "ids/commandids.h"
#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "Kestrom.h"
#include "params/print/prmprintlayout.h"
#include "paramviewfixture.h"
#include "platform/qt/frameworkids.h"
#include "platform/qt/resources.h"
#include "ui/progress/progressdlg.h"
#include "ui/sheets/sheet.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

using apptest::ParamViewTest;
using drovane::InitChoice;

// These tests run a real parameter view against a simulated drive and judge it by what it leaves
// behind: the message boxes shown, the words in the drive, and the calls recorded by the fake
// pages. Boxes and modal dialogs block the call that opens them, so a test queues its answers in
// boxes_, modal_ or dialogs_ first and then calls the view. Box texts are read from a count taken
// before the call, which keeps earlier boxes out of the comparison. The connect target lives in
// the global theApp, and the tests that change it put it back to 0 at their end.
constexpr int kH03Group = 4;
constexpr int kH03Number = 3;

// Runs the event loop until done() or the limit.
template <typename Done>
void pumpUntil(Done done, int limitMs = 20000) {
    // The condition is tested before the clock, so one that already holds processes no events.
    // Running into the limit is not reported here: the function just returns, and the expectations
    // after the call have to notice. processEvents does not wait for new events, so the loop spins
    // and looks at done() again at short intervals.
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < limitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

TEST_F(ParamViewTest, PagesRowTableAndTheTuningState) {
    CPrmEditView* view = openView();
    ASSERT_NE(view, nullptr);
    // Model kind 3 has one auto-tuning page.
    ASSERT_NE(chart_, nullptr);
    // The fixture fills a slot of tuning_ when the view asks for that page, so an empty second
    // slot means it was not requested. The chart page and one tuning page make the two pages of
    // the sheet.
    ASSERT_NE(tuning_[0], nullptr);
    EXPECT_EQ(tuning_[1], nullptr);
    EXPECT_EQ(view->sheet()->GetPageCount(), 2);
    // The header the view reports is the room its print layout takes from the first page of an A4 sheet.
    const drovane::PrmPrintLayout a4{drovane::twipsOfMillimetres(297)};
    EXPECT_EQ(view->GetPrintHeaderLines(), a4.linesPerPage(2) - a4.linesPerPage(1));
    // The compare results have a row for every code of the set, and a new view shows none yet.
    const CmpResultTable* rows = view->GetRowTable();
    ASSERT_NE(rows, nullptr);
    EXPECT_GE(rows->size(), static_cast<std::size_t>(doc_->GetDataSet()->nFuncCount));
    EXPECT_TRUE(std::all_of(rows->begin(), rows->end(), [](const stCmpResult& r) {
        return r.nResult == 0 && r.strListLine.empty() && r.strGridLine.empty();
    }));

    struct Case {
        int state;
        bool polling;
        bool busy;
    };
    // States 0 and 30 count as idle, and 1, 2 and 5 as busy. The last two rows pair the idle
    // states with polling, which makes the view busy whatever the state says.
    const Case cases[] = {{0, false, false},  {1, false, true}, {2, false, true}, {5, false, true},
                          {30, false, false}, {0, true, true},  {30, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << (c.polling ? " polling" : ""));
        tuning_[0]->state = c.state;
        tuning_[0]->polling = c.polling;
        EXPECT_EQ(view->IsTuningBusy(), c.busy);
    }
}

TEST_F(ParamViewTest, ValueChangesReachTheChartPage) {
    CPrmEditView* view = openView();
    ASSERT_NE(view, nullptr);
    const int index = srvPrd_Func_Get(doc_->GetDataSet(), "F07");
    // Calls recorded while the view opened are dropped, because the list is compared whole below.
    // The new value and the update together must leave one entry, the index of F07 with flags 0.
    chart_->calls.clear();
    ASSERT_EQ(doc_->SetValue(index, code("F07").dMin, nullptr), 0);
    doc_->UpdateAllViews(nullptr, 999);
    EXPECT_EQ(chart_->calls, (std::vector<std::string>{"changed " + std::to_string(index) + " 0"}));
}

TEST_F(ParamViewTest, BusyTuningPageRefusesTheDriveCommands) {
    struct Case {
        unsigned command;
        int target;
        int state;
        bool refused;
    };
    using namespace drovane;
    // The refusal depends on command, target and state together. State 1 stops a write of all
    // codes at target 0 but not at target 1, and a read at target 0 but not at target 2. States 30
    // and 0 let the command through.
    const Case cases[] = {
        {kIdWriteChanged, 0, 1, true}, {kIdWriteChanged, 1, 2, true},    {kIdWriteChanged, 0, 30, false},
        {kIdWriteAll, 0, 1, true},     {kIdWriteAll, 1, 1, false},       {kIdWriteDiffering, 1, 2, true},
        {kIdReadDrive, 0, 1, true},    {kIdReadDrive, 2, 1, false},      {kIdInitializeDrive, 1, 1, true},
        {kIdCommSettings, 0, 2, true}, {kIdWriteDiffering, 0, 0, false},
    };
    CPrmEditView* view = openView();
    ASSERT_NE(view, nullptr);
    // The initialise command gets a choice in case it passes the check, while readAnswer_ stays
    // empty, so the read let through at target 2 receives no choice from its dialog hook.
    initAnswer_ = InitChoice{4, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << " target " << c.target << " state " << c.state);
        theApp.m_nConnectTarget = static_cast<std::uint8_t>(c.target);
        tuning_[0]->state = c.state;
        const std::size_t before = boxes_.count();
        // The drive's H03 word is taken before the command and compared afterwards, so a command
        // that slipped through as far as initialising the drive would show.
        const auto h03 = line_.word(kH03Group, kH03Number);
        // Whatever goes on is stopped at its first question.
        ASSERT_TRUE(view->OnCommand(c.command));
        const std::vector<std::string> shown = boxTexts(before);
        // Only the first new box decides whether the command was refused. A command that is let
        // through may show a question of its own or no box, and both count as not refused.
        const bool refusal = !shown.empty() && shown.front() == text(kIdsTuningRunning);
        EXPECT_EQ(refusal, c.refused);
        if (c.refused) {
            EXPECT_EQ(shown.size(), 1u);
        }
        EXPECT_EQ(line_.word(kH03Group, kH03Number), h03);
        // Polling must be on again whichever way the command ended, refused at the check or
        // stopped at its question.
        EXPECT_EQ(theApp.mainFrameWindow()->m_bPolling, 1);
    }
    theApp.m_nConnectTarget = 0;
}

TEST_F(ParamViewTest, CancelledConfirmationWritesNothingAndResumesPolling) {
    CPrmEditView* view = openView();
    ASSERT_NE(view, nullptr);
    const int f07 = srvPrd_Func_Get(doc_->GetDataSet(), "F07");
    const auto before = driveWord("F07");
    // The document gets a value of its own, so there is a change to write and the unchanged drive
    // word below means something.
    ASSERT_EQ(doc_->SetValue(f07, code("F07").dMax, nullptr), 0);
    int pausedAtWrite = -1;
    chart_->calls.clear();
    struct Case {
        unsigned command;
        std::uint32_t confirmation;
    };
    const Case cases[] = {{drovane::kIdWriteChanged, drovane::kIdsWriteChangedConfirm},
                          {drovane::kIdWriteAll, drovane::kIdsWriteAllConfirm},
                          {drovane::kIdWriteDiffering, drovane::kIdsWriteDifferingConfirm}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const std::size_t shown = boxes_.count();
        boxes_.answer(platqt::IDCANCEL);
        pausedAtWrite = -1;
        // The view moves the focus to the value edit during the command, and the hook samples the
        // polling flag at that moment. The start value -1 is neither on nor off, so a hook that
        // did not run fails the comparison with 0 as well.
        chart_->onFocus = [&] { pausedAtWrite = theApp.mainFrameWindow()->m_bPolling; };
        view->OnCommand(c.command);
        EXPECT_EQ(boxTexts(shown), (std::vector<std::string>{text(c.confirmation)}));
        EXPECT_EQ(pausedAtWrite, 0) << "polling is paused around the write";
        EXPECT_EQ(theApp.mainFrameWindow()->m_bPolling, 1);
        EXPECT_EQ(driveWord("F07"), before);
    }
    // A transfer would open a modal dialog, so a count of zero after three cancelled commands
    // shows that they ended at the confirmation.
    EXPECT_EQ(modal_.count(), 0u) << "no transfer started";
}

TEST_F(ParamViewTest, WriteReportsAsTheResultSays) {
    CPrmEditView* view = openView();
    ASSERT_NE(view, nullptr);
    const SPrdFnc_Data& f07 = code("F07");
    const std::uint16_t f07Register = drivesim::registerOf(static_cast<std::uint8_t>(f07.nGroupCode),
                                                           static_cast<std::uint8_t>(f07.nNumber));
    const std::string f07Name = f07.szName;
    struct Case {
        const char* what;
        int mode;
        bool refuseF07;
        bool cancel;
        int result;
        std::string textPart; // empty: no box
    };
    // An empty textPart means that nothing may follow the confirmation. The refused case looks for
    // the name of F07 inside the message and not for the whole text, so the wording around it is
    // free to change.
    const Case cases[] = {
        {"written", SRVPRD_WRITE_ALL, false, false, 0, ""},
        {"a code refused names it", SRVPRD_WRITE_ALL, true, false, srvPrdInverterStatusResult(3), f07Name},
        {"cancelled is silent", SRVPRD_WRITE_ALL, false, true, SRVPRD_ERR_CANCEL, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The bank keeps its rules between cases. Without this the refusal of F07 would still be
        // in force in the cancelled case.
        line_.bank().clearFaults();
        if (c.refuseF07) {
            drivesim::FaultRule rule;
            // The first and last register are the same, so the rule hits F07 alone and the other
            // codes of the set are still accepted.
            rule.firstRegister = f07Register;
            rule.lastRegister = f07Register;
            rule.kind = drivesim::FaultKind::ExceptionAnswer;
            rule.exception = rtu::wire::Exception::IllegalValue;
            line_.bank().addFault(rule);
        }
        const std::size_t before = boxes_.count();
        boxes_.answer(platqt::IDOK);
        // This variable stands outside the branch because its address goes to cancelTransfer, and
        // it has to be alive while WriteDrive runs further down.
        const CPrmDataSet* set = doc_->GetDataSet();
        if (c.cancel) {
            cancelTransfer(reinterpret_cast<const SPrdPara_Data* const*>(&set));
        } else {
            letTransferEnd();
        }
        EXPECT_EQ(view->WriteDrive(c.mode), c.result);
        // The first new box is the confirmation, answered with OK above. Starting one later leaves
        // what the view reported about the result.
        const std::vector<std::string> shown = boxTexts(before + 1);
        if (c.textPart.empty()) {
            // The streamed shown.front() is evaluated only if the expectation fails, that is, when
            // there is a first element. An empty list is therefore not read.
            EXPECT_TRUE(shown.empty()) << shown.front();
        } else {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_NE(shown.front().find(c.textPart), std::string::npos) << shown.front();
        }
    }
    line_.bank().clearFaults();

    // No row chosen: nothing is written, and the user learns why.
    view->sheet()->m_nConnectionNo = 0;
    const std::size_t before = boxes_.count();
    boxes_.answer(platqt::IDOK);
    EXPECT_EQ(view->WriteDrive(SRVPRD_WRITE_CHANGED), SRVPRD_ERR_KIND);
    EXPECT_EQ(view->ReadDrive(1, 1), SRVPRD_ERR_KIND);
    // Three boxes appear in this part: the confirmation of the write, its message, and the message
    // of the read, which asks for no confirmation. Skipping the first leaves two.
    EXPECT_EQ(boxTexts(before + 1).size(), 2u);
}

TEST_F(ParamViewTest, AdapterTargetWritesAllWithoutCheckOrConfirmation) {
    (void)program_.write("REZ.CON", linktest::connectionFileOf(line_.station()));
    // The connection file and the target are both set before the view opens, and the new view then
    // has connection 1 selected. The transfer below needs a chosen row.
    theApp.m_nConnectTarget = 2;
    CPrmEditView* view = openView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetSelectedConnectionNo(), 1);
    // Any value other than 0 would do. It makes the 0 expected after OnWriteAll proof that the
    // command sets the scope itself.
    doc_->GetDataSet()->nWriteScope = 3;
    // The drive's series would fail the check, which is not made.
    line_.setWord(kU96Group, 96, 0x5003);
    const int f07 = srvPrd_Func_Get(doc_->GetDataSet(), "F07");
    ASSERT_EQ(doc_->SetValue(f07, code("F07").dMax, nullptr), 0);
    // The expected word is worked out from the set after its change and before the write, with the
    // same scaling the simulated drive uses.
    const std::uint16_t wanted = drivesim::wordOf(*doc_->GetDataSet(), code("F07"), code("F07").dValue);
    letTransferEnd();
    view->OnWriteAll();
    EXPECT_EQ(doc_->GetDataSet()->nWriteScope, 0);
    // Other boxes are allowed here. The loop rules out just the adapter's confirmation and the
    // series mismatch.
    for (const auto& box : boxes_.boxes()) {
        EXPECT_NE(box.text, text(drovane::kIdsWriteAllAdapter));
        EXPECT_NE(box.text, text(drovane::kIdsSeriesMismatchWrite));
    }
    EXPECT_EQ(driveWord("F07"), wanted);
    theApp.m_nConnectTarget = 0;
}

TEST_F(ParamViewTest, AdapterTargetReportsAFailedModelWriteByItsOwnText) {
    (void)program_.write("REZ.CON", linktest::connectionFileOf(line_.station()));
    commitConnectTarget(2);
    CPrmEditView* view = openView();
    ASSERT_NE(view, nullptr);
    drivesim::FaultRule rule;
    // The fault sits on the register of u96, so the model data is refused while F07 itself would
    // be accepted. That separates a failure before the set from a failure within it.
    rule.firstRegister = drivesim::registerOf(static_cast<std::uint8_t>(kU96Group), 96);
    rule.lastRegister = rule.firstRegister;
    rule.kind = drivesim::FaultKind::ExceptionAnswer;
    rule.exception = rtu::wire::Exception::IllegalValue;
    line_.bank().addFault(rule);
    const std::uint16_t f07Before = *driveWord("F07");
    const int f07 = srvPrd_Func_Get(doc_->GetDataSet(), "F07");
    ASSERT_EQ(doc_->SetValue(f07, code("F07").dMax, nullptr), 0);
    letTransferEnd();
    const std::size_t before = boxes_.count();
    EXPECT_EQ(view->WriteDrive(SRVPRD_WRITE_ALL), SRVPRD_ERR_PREWRITE);
    // The texts are read from before and not from before + 1, because this target asks no
    // confirmation: the failure message is the one box shown.
    EXPECT_EQ(boxTexts(before), (std::vector<std::string>{text(SRVPRD_PREWRITE_MESSAGE)}));
    EXPECT_EQ(boxes_.last().style & platqt::MB_ICONMASK, platqt::MB_ICONEXCLAMATION);
    EXPECT_EQ(driveWord("F07"), f07Before) << "nothing of the set is written after the model data failed";
    line_.bank().clearFaults();
    commitConnectTarget(0);
}

TEST_F(ParamViewTest, ReadRefreshesThePagesAndNamesTheSet) {
    CPrmEditView* view = openView();
    ASSERT_NE(view, nullptr);
    doc_->SetTitle("Para 7");
    // The page is made to report itself as loaded, and the read must then ask it exactly once to
    // show the document's values.
    tuning_[0]->loaded = true;
    const int f07 = srvPrd_Func_Get(doc_->GetDataSet(), "F07");
    const SPrdFnc_Data& rec = code("F07");
    // The drive is given the maximum of F07 while the set still holds its default, so the value
    // found in the set afterwards must have come from the drive.
    line_.setWord(rec.nGroupCode, rec.nNumber, drivesim::wordOf(*doc_->GetDataSet(), rec, rec.dMax));
    readAnswer_ = 1;
    letTransferEnd();
    chart_->calls.clear();
    view->OnCommand(drovane::kIdReadDrive);
    EXPECT_EQ(boxes_.count(), 0u);
    EXPECT_EQ(chart_->calls, (std::vector<std::string>{"read"}));
    EXPECT_EQ(tuning_[0]->shown, 1);
    // The title was set to "Para 7" above, yet the set's file name after the read is "Para",
    // without the number.
    EXPECT_STREQ(doc_->GetDataSet()->szFileName, "Para");
    EXPECT_DOUBLE_EQ(doc_->GetDataSet()->GetRecord(f07)->dValue, rec.dMax);

    // Codes the drive lacks: the pages show what was read, then the user hears of it.
    line_.removeCode(rec.nGroupCode, rec.nNumber);
    // The start value 99 cannot be mistaken for a box count of this test. If the refresh did not
    // happen it stays 99 and the comparison with 0 fails.
    std::size_t boxesAtRefresh = 99;
    chart_->onRead = [&] { boxesAtRefresh = boxes_.count(); };
    letTransferEnd();
    EXPECT_EQ(view->ReadDrive(1, 0), SRVPRD_ERR_ABSENT);
    EXPECT_EQ(boxesAtRefresh, 0u);
    ASSERT_EQ(boxes_.count(), 1u);

    // A cancelled read shows nothing and leaves the pages alone.
    chart_->calls.clear();
    const CPrmDataSet* set = doc_->GetDataSet();
    cancelTransfer(reinterpret_cast<const SPrdPara_Data* const*>(&set));
    EXPECT_EQ(view->ReadDrive(1, 1), SRVPRD_ERR_CANCEL);
    // The one box is still that of the absent codes, so the cancelled read added none.
    EXPECT_EQ(boxes_.count(), 1u);
    EXPECT_TRUE(chart_->calls.empty());
}

// The fixture of the initialisation tests opens the view in advance and shortens the wait. A test
// queues an answer for the confirmation and one modal handler for each progress dialog it expects,
// then calls InitializeDrive, which returns when the whole exchange is over.
class InitializeTest : public ParamViewTest {
protected:
    void SetUp() override {
        ParamViewTest::SetUp();
        view_ = openView();
        ASSERT_NE(view_, nullptr);
        // A series is ten status reads, so at 5 ms a drive that stays busy costs a test about 50
        // ms for each series.
        view_->setInitPollInterval(std::chrono::milliseconds(5));
        // This is the value in the set and not the word in the drive. Tests of failed or abandoned
        // initialisations compare with it to show that the set was left alone.
        h03Before_ = code("H03").dValue;
    }

    void setBusy(bool busy) {
        line_.bank().withDrive(line_.station(), [busy](drivesim::SimulatedDrive& d) { d.setBusy(busy); });
    }
    // The next progress dialog runs to its end; then, when given, f runs.
    void letDialogEnd(std::function<void()> f = {}) {
        // The handler is stored and runs later, after letDialogEnd has returned, so f is captured
        // by copy. Each call serves one dialog, which means two dialogs in a row need two calls.
        modal_.answer([f](QDialog& dialog) {
            pumpUntil([&] { return !dialog.isVisible(); });
            if (f) {
                f();
            }
        });
    }

    CPrmEditView* view_ = nullptr;
    double h03Before_ = 0;
};

TEST_F(InitializeTest, ConfirmationCodeAndWriteFailures) {
    struct Case {
        const char* what;
        int funcKind;
        int answer;
        int result;
        std::vector<std::uint32_t> texts;
    };
    // Both cases stop before a write. The first ends at the confirmation, while the second
    // confirms and then finds that kind 7 has no initialisation code, which adds a second box.
    const Case cases[] = {
        {"cancelled", 4, platqt::IDCANCEL, SRVPRD_ERR_CANCEL, {drovane::kIdsInitConfirm}},
        {"a kind without code",
         7,
         platqt::IDOK,
         SRVPRD_ERR_GENERAL,
         {drovane::kIdsInitConfirm, drovane::kIdsInitCodeMissing}},
    };
    const auto h03 = line_.word(kH03Group, kH03Number);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = boxes_.count();
        boxes_.answer(c.answer);
        EXPECT_EQ(view_->InitializeDrive(c.funcKind, 2), c.result);
        std::vector<std::string> expected;
        for (const std::uint32_t id : c.texts) {
            expected.push_back(text(id));
        }
        EXPECT_EQ(boxTexts(before), expected);
        EXPECT_EQ(line_.word(kH03Group, kH03Number), h03);
    }
    // A refused write that is not busy is reported, and the set keeps its value.
    line_.addFault(drivesim::FaultKind::ExceptionAnswer, rtu::wire::Exception::IllegalValue);
    boxes_.answer(platqt::IDOK);
    EXPECT_NE(view_->InitializeDrive(4, 2), 0);
    EXPECT_DOUBLE_EQ(code("H03").dValue, h03Before_);
}

// A mode value of the settings file outside the code's range (H03 takes 0 to 6) reaches no drive.
TEST_F(InitializeTest, AModeValueOutsideTheCodesRangeIsNotWritten) {
    const auto h03 = line_.word(kH03Group, kH03Number);
    // This guards the premise of the test: if the range of H03 ever grew to include 99, the test
    // would stop here instead of failing in a misleading way.
    ASSERT_LT(code("H03").dMax, 99);
    boxes_.answer(platqt::IDOK);
    EXPECT_EQ(view_->InitializeDrive(4, 99), SRVPRD_ERR_RANGE);
    EXPECT_EQ(boxTexts(),
              (std::vector<std::string>{text(drovane::kIdsInitConfirm), "The value is out of range."}));
    EXPECT_EQ(line_.word(kH03Group, kH03Number), h03);
    EXPECT_EQ(modal_.count(), 0u) << "no wait for a drive that was never asked";
}

TEST_F(InitializeTest, WrittenToAnIdleDriveRereadsTheSet) {
    // A drive that initialises at once answers the write without going busy.
    line_.bank().withDrive(line_.station(), [](drivesim::SimulatedDrive& d) {
        d.initialisation().setDuration(std::chrono::milliseconds(0));
    });
    boxes_.answer(platqt::IDOK);
    // One dialog is expected, that of the read which follows the write. There is no dialog for
    // waiting because the drive does not go busy.
    letDialogEnd();
    EXPECT_EQ(view_->InitializeDrive(4, 1), 0);
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{text(drovane::kIdsInitConfirm)}));
    EXPECT_EQ(line_.word(kH03Group, kH03Number), 0) << "the initialisation returns H03 to its default";
    EXPECT_EQ(chart_->calls.back(), "read");
}

TEST_F(InitializeTest, BusyDriveIsWaitedForUntilItClears) {
    // The drive is busy before the write is sent, so the write itself meets a busy drive and the
    // view goes into its wait.
    setBusy(true);
    boxes_.answer(platqt::IDOK);
    // A series of a second leaves a loaded machine room to clear the drive before the series ends.
    view_->setInitPollInterval(std::chrono::milliseconds(100));
    // The first series sees the drive busy a while, then clear; the set is read again.
    modal_.answer([this](QDialog& dialog) {
        QElapsedTimer timer;
        timer.start();
        // Events are pumped for 30 ms rather than slept through, because a sleep in this handler
        // would hold up the event loop that the dialog needs.
        pumpUntil([&] { return timer.elapsed() > 30; });
        setBusy(false);
        pumpUntil([&] { return !dialog.isVisible(); });
    });
    // The second handler is for the read of the set that follows the wait. Together with the wait
    // that makes the two dialogs counted at the end.
    letDialogEnd();
    EXPECT_EQ(view_->InitializeDrive(4, 2), 0);
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{text(drovane::kIdsInitConfirm)}));
    EXPECT_EQ(chart_->calls.back(), "read");
    EXPECT_EQ(modal_.count(), 2u);
}

TEST_F(InitializeTest, StillBusyAsksToWaitAndCancelGivesUp) {
    setBusy(true);
    // Answers are used in the order they are queued: the confirmation, then the question after the
    // first series, then the same question after the second.
    boxes_.answer(platqt::IDOK);
    boxes_.answer(platqt::IDOK);     // 15492: wait on
    boxes_.answer(platqt::IDCANCEL); // 15492 again: give up
    letDialogEnd();
    letDialogEnd();
    // The count is taken after the view is open, so requests made while opening it stay out of the
    // difference.
    const std::size_t requests = line_.requests();
    // Giving up is the user's choice and not an error, so the result is 0 although the drive is
    // still busy. The last box tells the user instead.
    EXPECT_EQ(view_->InitializeDrive(4, 2), 0);
    using namespace drovane;
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{text(kIdsInitConfirm), text(kIdsInitStillBusy),
                                                    text(kIdsInitStillBusy), text(kIdsInitGivenUp)}));
    // The write, then ten reads a series.
    EXPECT_EQ(line_.requests() - requests, 2u + 20u);
    EXPECT_DOUBLE_EQ(code("H03").dValue, h03Before_);
}

TEST_F(InitializeTest, FailingStatusReadEndsTheWait) {
    setBusy(true);
    // The longer interval gives the handler below time to place its fault while the series is
    // still at its start.
    view_->setInitPollInterval(std::chrono::milliseconds(300));
    boxes_.answer(platqt::IDOK);
    modal_.answer([this](QDialog& dialog) {
        // The fault is added once the dialog is up. Placed before the call it would hit the write,
        // which would then be refused outright, and no wait would begin.
        line_.addFault(drivesim::FaultKind::ExceptionAnswer, rtu::wire::Exception::DeviceFailure);
        pumpUntil([&] { return !dialog.isVisible(); });
    });
    EXPECT_EQ(view_->InitializeDrive(4, 2), srvPrdInverterStatusResult(9));
    // The question whether to wait on is absent: a status read that fails ends the wait at once,
    // without running the series to its end.
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{text(drovane::kIdsInitConfirm),
                                                    text(drovane::kIdsInitStatusFailed)}));
    EXPECT_DOUBLE_EQ(code("H03").dValue, h03Before_);
}

TEST_F(ParamViewTest, CommandsReachTheViewThroughTheMainFrame) {
    CPrmEditView* view = openView();
    ASSERT_NE(view, nullptr);
    CMainFrame& frame = *theApp.mainFrameWindow();
    EXPECT_EQ(frame.shownMenu(), drovane::kIdrParameterType);
    EXPECT_FALSE(frame.commandActions(drovane::kIdWriteAll).empty());

    // The options are passed on to the page as they are. The false one is matchWidth, so the
    // fake's record ends in "case" and has no "width".
    findAnswer_ = drovane::PrmFindRequest{"F07", {true, true, false}};
    chart_->calls.clear();
    EXPECT_TRUE(frame.OnCommand(drovane::kIdFindCode));
    EXPECT_EQ(chart_->calls, (std::vector<std::string>{"find F07 case"}));
    EXPECT_TRUE(frame.OnCommand(drovane::kIdCompare));
    EXPECT_EQ(comparisons_, 1);

    // Set to default goes to the chart page while it is the page shown.
    EXPECT_TRUE(frame.OnCommand(drovane::kIdSetDefault));
    // The command reaches the page as a posted event, so it has to be delivered before the page's
    // list of commands is looked at.
    QCoreApplication::sendPostedEvents(chart_);
    EXPECT_EQ(chart_->commands.back(), drovane::PrmChartPage::kSetDefaultCommand);
    for (QAction* action : frame.commandActions(drovane::kIdSetDefault)) {
        // The state of an action is refreshed by UpdateCommandUi, so the call comes before the
        // action is asked whether it is enabled.
        frame.UpdateCommandUi();
        EXPECT_TRUE(action->isEnabled());
    }

    doc_->OnCloseDocument();
    // Closing the document leaves windows waiting for deletion. They have to be gone, and the
    // events that follow handled, before the frame shows its own menu again and drops the view's
    // commands.
    flushDeletes();
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.shownMenu(), drovane::kIdrMainFrame);
    EXPECT_TRUE(frame.commandActions(drovane::kIdWriteAll).empty());
}

TEST_F(ParamViewTest, AdapterTargetDisablesTheWriteButtonWhenTheWindowComesForward) {
    CPrmEditView* first = openView();
    ASSERT_NE(first, nullptr);
    // Both windows stay open, but chart_ and tuning_ now point to the pages of the second, so the
    // expectations below speak of that window.
    CPrmEditView* second = openView(); // the fakes are now this window's
    ASSERT_NE(second, nullptr);
    QMdiArea& area = *theApp.mainFrameWindow()->mdiArea();
    const auto frameOf = [](QWidget* view) { return qobject_cast<QMdiSubWindow*>(view->parentWidget()); };
    second->sheet()->SetActivePage(1);
    // Target 2 must disable the buttons and target 0 enable them again. This order also leaves the
    // global target at 0.
    for (const int target : {2, 0}) {
        SCOPED_TRACE(target);
        theApp.m_nConnectTarget = static_cast<std::uint8_t>(target);
        // An empty optional equals neither true nor false, so a value left from the previous pass
        // cannot satisfy the expectation when the view does not call the page.
        chart_->writeButton.reset();
        tuning_[0]->controls.reset();
        // The first window is brought forward so that the next line is a real change of the active
        // window. Activating one that is already active would not bring it forward.
        area.setActiveSubWindow(frameOf(first));
        area.setActiveSubWindow(frameOf(second));
        ASSERT_EQ(area.activeSubWindow(), frameOf(second));
        EXPECT_EQ(chart_->writeButton, target != 2);
        EXPECT_EQ(tuning_[0]->controls, target != 2);
    }
}

TEST_F(ParamViewTest, SaveAsOffersTheDataFolderAndKeepsTheTitleWhenCancelled) {
    CPrmEditView* view = openView();
    ASSERT_NE(view, nullptr);
    doc_->SetTitle("Para 2");
    // The shipped settings have an empty folder: the title alone, never a name at the root.
    const std::pair<std::string, std::string> offers[] = {
        {"", "Para 2"}, {data_.path().string(), data_.path().string() + "/Para 2"}};
    for (const auto& [folder, offered] : offers) {
        SCOPED_TRACE(folder);
        setIni("DataFolder", "Path", folder);
        // The cancel is queued before the command because the file dialog opens inside OnCommand.
        // Afterwards the document must still have no path and its old title.
        dialogs_.cancel();
        view->OnCommand(platqt::kIdFileSaveAs);
        ASSERT_FALSE(dialogs_.dialogs().empty());
        EXPECT_EQ(dialogs_.dialogs().back().initialName, offered);
        EXPECT_EQ(doc_->GetPathName(), "");
        EXPECT_EQ(doc_->GetTitle(), "Para 2");
    }

    const std::string path = (data_.path() / "saved.FPC").string();
    dialogs_.choose(path);
    // The cancelled attempts left the document without a path, so a plain save also asks for a
    // name and takes the one queued above.
    view->OnCommand(platqt::kIdFileSave);
    EXPECT_EQ(doc_->GetPathName(), path);
    EXPECT_TRUE(std::filesystem::exists(path));
}

} // namespace
