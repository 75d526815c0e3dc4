// The parameter document and its set against a drive on a pseudo-terminal: new documents, drive reads
// and writes under the progress dialog or a sink of the test's own, cancel and give-up, and copies of a
// set.
#include "drive/funccodenumber.h"
#include "ids/commandids.h"
#include "ids/resourceids.h"
#include "Kestrom.h"
#include "paramdocfixture.h"
#include "params/chart/prmchartedit.h"
#include "params/chart/prmchartlogic.h"
#include "params/document/prmeditview.h"
#include "params/document/prmtransfer.h"
#include "platform/lineio.h"
#include "platform/qt/controlid.h"
#include "platform/qt/grid.h"

#include <cstring>
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QLineEdit>
#include <thread>
#include <vector>

namespace {

using apptest::ParamDocTest;

// The number found counts from 1: GetRecord takes it as it is, while stFunc needs it less one, so
// code 7 is stFunc[6]. Callers check that it is above 0 before they rely on it.
int indexOf(const SPrdPara_Data& set, const char* name) {
    return srvPrd_Func_Get(&set, name);
}

TEST_F(ParamDocTest, NewDocumentFromTheModelsDefaults) {
    CSdpEditDoc* doc = newDocument();
    ASSERT_NE(doc, nullptr);
    const CPrmDataSet& set = *doc->GetDataSet();
    EXPECT_GT(set.nFuncCount, 0);
    EXPECT_TRUE(doc->IsModified()); // NewFileNeedSave defaults to 1
    EXPECT_EQ(boxes_.count(), 0u);
    // No [OptionList] key for this model: every group is chosen.
    for (int i = 0; i < SRVPRD_GROUP_OPTIONS; ++i) {
        EXPECT_EQ(set.nGroupOption[i], 1) << i;
    }

    // OnNewDocument runs again on the same document and takes the file name from the title without
    // its number, so "Para 3" gives "Para".
    doc->SetTitle("Para 3");
    ASSERT_TRUE(doc->OnNewDocument());
    EXPECT_STREQ(doc->GetDataSet()->szFileName, "Para");

    // The key is read anew by each OnNewDocument, so the same document object now starts out
    // unmodified and SaveModified has nothing to ask about.
    setIni("FileSerive", "NewFileNeedSave", "0");
    ASSERT_TRUE(doc->OnNewDocument());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(doc->SaveModified()) << "an unchanged new document closes without asking";
    EXPECT_EQ(modal_.count(), 0u);
}

TEST_F(ParamDocTest, NewDocumentReadsTheChosenGroupsFromTheDrive) {
    CMainFrame& frame = *theApp.mainFrameWindow();
    // newDocument(1) takes its groups from the main frame, so the choice has to stand there first.
    // The flag array is emptied before groups 0 and 2 are set, which keeps flags of an earlier
    // choice out of the result.
    frame.m_nGroupCount = 5;
    frame.m_bAllGroups = 0;
    frame.m_nGroupFlags = {};
    frame.m_nGroupFlags[0] = 1;
    frame.m_nGroupFlags[2] = 1;
    letTransferEnd();
    CSdpEditDoc* doc = newDocument(1);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(boxes_.count(), 0u);
    EXPECT_TRUE(doc->IsModified());
    const CPrmDataSet& set = *doc->GetDataSet();
    EXPECT_GT(set.nFuncCount, 0);
    // Five groups are offered but six options are compared: the last 0 shows that an option past
    // the group count is not set.
    const int expected[6] = {1, 0, 1, 0, 0, 0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(set.nGroupOption[i], expected[i]) << i;
    }
    // Equal counters show that the read worked through its whole total, which the mere existence
    // of the document would not prove.
    EXPECT_EQ(kestrom::progressDone(const_cast<CPrmDataSet&>(set)).load(),
              kestrom::progressTotal(const_cast<CPrmDataSet&>(set)).load());
}

TEST_F(ParamDocTest, NewDocumentAfterAFailedRead) {
    struct Case {
        const char* what;
        rtu::wire::Exception exception;
        bool created;
        const char* textPart;
    };
    const Case cases[] = {
        {"status 8 keeps what was read", rtu::wire::Exception::MemoryParity, true, "status 8"},
        {"another failure creates nothing", rtu::wire::Exception::DeviceFailure, false, "status 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The bank outlives a round, so the fault of the previous case is taken out before the
        // next one is put in. Otherwise the second case could still meet status 8.
        line_.bank().clearFaults();
        failDrive(c.exception);
        letTransferEnd();
        // The recorded boxes add up over the cases, so each round counts from where the last one
        // ended.
        const std::size_t before = boxes_.count();
        CSdpEditDoc* doc = newDocument(1);
        EXPECT_EQ(doc != nullptr, c.created);
        ASSERT_EQ(boxes_.count(), before + 1);
        EXPECT_NE(boxes_.last().text.find(c.textPart), std::string::npos) << boxes_.last().text;
    }
}

TEST_F(ParamDocTest, CancelledReadCreatesNoDocumentAndTheWorkerHasEnded) {
    // Each answer takes a while, so that Cancel lands in the middle of the read.
    drivesim::FaultRule slow;
    slow.kind = drivesim::FaultKind::LateAnswer;
    slow.delay = std::chrono::milliseconds(30);
    line_.bank().addFault(slow);
    // cancelTransfer is given the address of watched, not the set itself. Both watched and the set
    // live to the end of the test, well past the ReadFromDrive call in which the cancel arrives.
    CPrmDataSet* reading = nullptr;
    const SPrdPara_Data* watched = nullptr;
    auto set = CPrmDataSet::Create(kModelKind);
    reading = set.get();
    watched = reading;
    reading->SetTablePath((program_ / "K4500.fpb").string());
    ASSERT_EQ(reading->InitNew(kModelKind), 0);
    cancelTransfer(&watched);
    EXPECT_EQ(reading->ReadFromDrive(1, 0, progress_), SRVPRD_ERR_CANCEL);
    // The dialog gave its worker up, yet the read returned only once the worker had taken its last step.
    EXPECT_EQ(kestrom::progressDone(*reading).load(), -1);
    // The cancel word keeps the same code that ReadFromDrive returned, so a cancel can be told
    // from another failure after the progress count has gone to -1.
    EXPECT_EQ(kestrom::cancelWord(*reading).load(), SRVPRD_ERR_CANCEL);
}

TEST_F(ParamDocTest, ReadKeepsTheCustomListsAndWriteSendsTheChangedCodes) {
    auto set = CPrmDataSet::Create(kModelKind);
    // The open is meant to fail. It still has to leave the set with a list table that can be
    // walked, and the next lines check that this table exists and that its first entry is the end
    // mark.
    ASSERT_EQ(set->OpenFile("/no/such/file.FPC") != 0, true);
    ASSERT_NE(set->m_pItemList, nullptr);
    EXPECT_EQ(set->GetItemList()[0].nFirst, -1) << "a set without custom lists ends its table at once";
    set->SetTablePath((program_ / "K4500.fpb").string());
    ASSERT_EQ(set->InitNew(kModelKind), 0);
    // One list and its end mark: the table is read up to the first entry whose nFirst is -1, so
    // the second entry must be written along with the first.
    set->m_pItemList[0] = {4, 12, "Mine"};
    set->m_pItemList[1] = {-1, 0, ""};

    letTransferEnd();
    set->SetTablePath((program_ / "K4500.fpb").string()); // a table load clears it
    // A second argument of 1 goes with a table path set just before, here and in the sink test;
    // the reads that pass 0 do not set the path again. The custom lists must come through this
    // read although the table is loaded anew.
    ASSERT_EQ(set->ReadFromDrive(1, 1, progress_), 0);
    EXPECT_EQ(set->GetItemList(), set->m_pItemList.get());
    EXPECT_EQ(set->m_pItemList[0].nFirst, 4);
    EXPECT_EQ(set->m_pItemList[0].nSecond, 12);
    EXPECT_STREQ(set->m_pItemList[0].szName, "Mine");
    EXPECT_EQ(set->m_pItemList[1].nFirst, -1);
    EXPECT_FALSE(set->IsAnyChanged()) << "a fresh read leaves nothing to write";

    const int i = indexOf(*set, "F07");
    ASSERT_GT(i, 0);
    // The new value must differ from the one just read, or there would be no change to write. A
    // record at 5 in a range of 0 to 5 is set to 0, and one at 3 is set to 5; both ends are within
    // the range, so SetValue accepts them.
    const double value = set->GetRecord(i)->dValue == set->GetRecord(i)->dMax ? set->GetRecord(i)->dMin
                                                                              : set->GetRecord(i)->dMax;
    ASSERT_EQ(set->SetValue(i, value), 0);
    EXPECT_TRUE(set->IsAnyChanged());
    letTransferEnd();
    // The write sends just the records marked as changed. The drive's word is then compared in its
    // encoded form, and the marks must be gone, so that a second write would not send F07 again.
    ASSERT_EQ(set->WriteToDrive(1, SRVPRD_WRITE_CHANGED, 0, 1, progress_), 0);
    const SPrdFnc_Data& rec = *set->GetRecord(i);
    EXPECT_EQ(line_.word(rec.nGroupCode, rec.nNumber), drivesim::wordOf(*set, rec, value));
    EXPECT_FALSE(set->IsAnyChanged());
}

TEST_F(ParamDocTest, TransferToAMissingRowEndsTheDialogAsFailed) {
    auto set = CPrmDataSet::Create(kModelKind);
    set->SetTablePath((program_ / "K4500.fpb").string());
    ASSERT_EQ(set->InitNew(kModelKind), 0);
    // The progress dialog opens even though the transfer cannot succeed, so its end is prepared
    // here as for a good one.
    letTransferEnd();
    EXPECT_EQ(set->WriteToDrive(40, SRVPRD_WRITE_ALL, 0, 0, progress_), SRVPRD_ERR_KIND);
    // The count ends at -1 for a failure just as for a cancel. What tells the two apart is the
    // return value: SRVPRD_ERR_KIND here, SRVPRD_ERR_CANCEL there.
    EXPECT_EQ(kestrom::progressDone(*set).load(), -1);
}

// A sink without a window: it runs the work on a thread of its own to the end, or drops it unrun as a
// worker told to stop before it started does, then takes one last poll.
class ScriptedSink final : public drovane::TransferProgressSink {
public:
    // Set to false, the work is destroyed without having run, which must reach the caller as a
    // cancel.
    bool runsWork = true;
    // One entry for each runTransfer call, in the order of the calls, so a test can see that no
    // transfer went past the sink.
    std::vector<drovane::TransferDirection> directions;
    // The answer of the last poll: 100 after a complete transfer, -1 after one that ended without
    // completing.
    int lastPoll = 0;

    void runTransfer(drovane::TransferDirection direction, Work work, Progress progress) override {
        directions.push_back(direction);
        if (runsWork) {
            // The thread borrows work by reference, which holds because join comes before the next
            // statement. A default stop_token has no stop source behind it, so the work is never
            // asked to stop.
            std::thread([&work] { work(std::stop_token()); }).join();
        }
        // Dropping the callable frees what it holds before the poll is made. For work that never
        // ran, this is the one event from which the transfer can learn that it is over, so a poll
        // taken earlier would not show the final state.
        work = nullptr;
        lastPoll = progress(drovane::kProgressPoll);
    }
};

TEST_F(ParamDocTest, TransfersRunThroughTheCallersSinkAndOpenNoWindow) {
    auto set = CPrmDataSet::Create(kModelKind);
    set->SetTablePath((program_ / "K4500.fpb").string());
    ASSERT_EQ(set->InitNew(kModelKind), 0);
    ScriptedSink sink;
    set->SetTablePath((program_ / "K4500.fpb").string());
    EXPECT_EQ(set->ReadFromDrive(1, 1, sink), 0);
    EXPECT_EQ(sink.lastPoll, 100);
    // Nothing has changed since the read, so there is no record to send. Even so the transfer goes
    // through the sink and ends at 100, not at -1.
    EXPECT_EQ(set->WriteToDrive(1, SRVPRD_WRITE_CHANGED, 0, 0, sink), 0);
    EXPECT_EQ(sink.lastPoll, 100);
    EXPECT_EQ(sink.directions,
              (std::vector{drovane::TransferDirection::FromDrive, drovane::TransferDirection::ToDrive}));
    EXPECT_EQ(modal_.count(), 0u);
}

TEST_F(ParamDocTest, ATransferWhoseWorkIsDroppedUnrunEndsAsCancelled) {
    auto set = CPrmDataSet::Create(kModelKind);
    set->SetTablePath((program_ / "K4500.fpb").string());
    ASSERT_EQ(set->InitNew(kModelKind), 0);
    ScriptedSink sink;
    sink.runsWork = false;
    EXPECT_EQ(set->ReadFromDrive(1, 0, sink), SRVPRD_ERR_CANCEL);
    EXPECT_EQ(sink.lastPoll, -1);
    EXPECT_EQ(kestrom::progressDone(*set).load(), -1);
    // The dropped read leaves the set usable: a write on the same set starts, is dropped in turn
    // and ends with the same code.
    EXPECT_EQ(set->WriteToDrive(1, SRVPRD_WRITE_ALL, 0, 0, sink), SRVPRD_ERR_CANCEL);
    EXPECT_EQ(sink.lastPoll, -1);
}

TEST_F(ParamDocTest, ACopyOwnsItsCustomLists) {
    // The copy starts from kind 0 and never loads a table itself, so the codes and lists it has at
    // the end came through CopyFrom.
    auto copy = CPrmDataSet::Create(0);
    {
        auto source = CPrmDataSet::Create(kModelKind);
        source->SetTablePath((program_ / "K4500.fpb").string());
        ASSERT_EQ(source->InitNew(kModelKind), 0);
        source->m_pItemList[0] = {2, 3, "Pumps"};
        // The source is destroyed at the end of this block. Had the copy kept a pointer into the
        // source's lists, the checks below would read freed memory.
        copy->CopyFrom(source.get());
    }
    ASSERT_NE(copy->GetItemList(), nullptr);
    EXPECT_EQ(copy->GetItemList(), copy->m_pItemList.get());
    EXPECT_STREQ(copy->GetItemList()[0].szName, "Pumps");
    EXPECT_GT(copy->nFuncCount, 0);
}

// A file cut short or overwritten in the middle still opens, and the user learns from which code on the
// values are the table's and not the file's; a whole file opens without a word.
TEST_F(ParamDocTest, AFileWithoutEveryCodeLineOpensAndSaysWhereItStops) {
    CSdpEditDoc* made = newDocument();
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(made->OnSaveDocument((program_ / "WHOLE.FPC").string()));
    const std::string whole = program_.read("WHOLE.FPC");
    const SPrdPara_Data& set = *made->GetDataSet();
    const int count = kestrom::funcCount(set);
    // The cases use fixed codes up to 57 as well as the middle and the last two codes, so the
    // table has to be long enough for all of them to exist.
    ASSERT_GT(count, 100);
    const auto lines = plat::splitLines(whole);
    // Two header lines come first, so code 1 is lines[2] and code 10 is lines[11], the twelfth
    // line of the file.
    const auto lineOf = [&](int code) { return lines[static_cast<std::size_t>(code + 1)]; };
    const auto startOf = [&](int code) {
        // The lines are views into whole, so the distance between the two data pointers is the
        // byte offset of the line. This holds as long as whole is not changed, which is why each
        // damaged text is built as a copy.
        return static_cast<std::size_t>(lineOf(code).data() - whole.data());
    };
    const auto numberOf = [&](int code) { return drovane::FuncCodeToNumber(set.stFunc[code - 1].szName); };

    std::string garbled = whole.substr(0, startOf(10));
    // The garbage replaces 47 lines, codes 10 to 56, and the good lines from code 57 on follow it.
    // They do not count as read: the expected message includes every code from 10 to the end, 191
    // of 200 for example.
    for (int code = 10; code <= 56; ++code) {
        garbled += "#~ garbage ~#\r\n";
    }
    garbled += whole.substr(startOf(57));
    std::string noValue(whole);
    noValue.replace(startOf(count - 1), lineOf(count - 1).size(), "  1,   , 0, 0, 0, 0 ,0, 0, 0, 0, 0, -, 0");
    std::string lastNoValue(whole);
    // With only the last code lost the count is 1, which brings out the singular wording of the
    // message.
    lastNoValue.replace(startOf(count), lineOf(count).size(), "  1,   , 0, 0, 0, 0 ,0, 0, 0, 0, 0, -, 0");

    struct Case {
        const char* name;
        std::string text;
        std::string message; // empty: none
    };
    // With 200 codes half is 100, and a cut there loses codes 100 to 200, which is count - half +
    // 1 = 101. The cut nine bytes into the line gives the same message, since a partial line
    // counts as missing.
    const int half = count / 2;
    const Case cases[] = {
        {"whole", whole, ""},
        {"cut inside a line", whole.substr(0, startOf(half) + 9),
         "The file ends before code " + numberOf(half) + ": " + std::to_string(count - half + 1) +
             " function codes show the values of the function-code table, not of the file."},
        {"cut after a line", whole.substr(0, startOf(half)),
         "The file ends before code " + numberOf(half) + ": " + std::to_string(count - half + 1) +
             " function codes show the values of the function-code table, not of the file."},
        {"garbage over lines 12-58", garbled,
         "The line of code " + numberOf(10) + " in the file cannot be read: " + std::to_string(count - 9) +
             " function codes show the values of the function-code table, not of the file."},
        {"a line without its value", noValue,
         "The line of code " + numberOf(count - 1) +
             " in the file cannot be read: 2 function codes show the values of the function-code table, not "
             "of the file."},
        {"the last line without its value", lastNoValue,
         "The line of code " + numberOf(count) +
             " in the file cannot be read: 1 function code shows the value of the function-code table, not "
             "of the file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = program_.write("OPENED.FPC", c.text).string();
        const std::size_t before = boxes_.count();
        platqt::Document* opened = theApp.OpenDocumentFile(path);
        ASSERT_NE(opened, nullptr) << "the document still opens";
        if (c.message.empty()) {
            EXPECT_EQ(boxes_.count(), before);
        } else {
            ASSERT_EQ(boxes_.count(), before + 1);
            EXPECT_EQ(boxes_.last().text, c.message);
        }
        // Every round writes the same OPENED.FPC, so the document is closed before the next case
        // opens that path.
        opened->OnCloseDocument();
    }
}

// A file whose value of F07 lies far outside its range and whose F08 is no number: the file opens and says
// so, both codes show the table's values, marked, in the grid and in the value box alike, and Write all
// sends those values and nothing of the file's.
TEST_F(ParamDocTest, AFileValueThatIsNoNumberOrOutOfRangeIsToldAndNeverWritten) {
    CSdpEditDoc* made = newDocument();
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(made->OnSaveDocument((program_ / "WHOLE.FPC").string()));
    const SPrdPara_Data& table = *made->GetDataSet();
    const int f07 = indexOf(table, "F07");
    const int f08 = indexOf(table, "F08");
    // The message names just the first bad code and counts the rest, so F07 has to come before F08
    // in the table for the text expected below.
    ASSERT_LT(f07, f08);
    const double tableF07 = table.stFunc[f07 - 1].dValue;
    const double tableF08 = table.stFunc[f08 - 1].dValue;
    // 99999 must lie above the maximum, or the value put in for F07 would be a valid one.
    ASSERT_LT(table.stFunc[f07 - 1].dMax, 99999.0);
    std::string text = program_.read("WHOLE.FPC");
    // Code k stands on line k + 1, after the two header lines; its value is its second field.
    const auto replaceValue = [&text](int code, const char* value) {
        std::size_t start = 0;
        for (int line = 0; line < code + 1; ++line) {
            // Each step passes one line end. For code 7 that makes eight, which leaves start on
            // the ninth line, the one after two headers and six codes.
            start = text.find('\n', start) + 1;
        }
        const std::size_t from = text.find(',', start) + 1;
        // The text between the first and second comma is replaced. A different length does no
        // harm, as the next call searches for its line from the start again.
        text.replace(from, text.find(',', from) - from, value);
    };
    replaceValue(f07, " 99999.00");
    replaceValue(f08, " abc");
    const std::string path = program_.write("DAMAGED.FPC", text).string();

    auto* opened = dynamic_cast<CPrmEditDoc*>(theApp.OpenDocumentFile(path));
    ASSERT_NE(opened, nullptr) << "the file still opens";
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.last().text,
              "The value of code " + drovane::FuncCodeToNumber("F07") +
                  " in the file is no number or lies outside its setting range: 2 function "
                  "codes show the value of the function-code table instead, marked in the list.");
    const CPrmDataSet& set = *opened->GetDataSet();
    EXPECT_EQ(set.stFunc[f07 - 1].dValue, tableF07);
    EXPECT_EQ(set.stFunc[f08 - 1].dValue, tableF08);

    auto* view = dynamic_cast<CPrmEditView*>(opened->views().front());
    ASSERT_NE(view, nullptr);
    auto* page = dynamic_cast<CPrmChartEditPage*>(view->chartPage());
    ASSERT_NE(page, nullptr);
    // Events still waiting in the queue get their chance to set up the grid first. OnInitGrid is
    // called by hand only if the page is not ready after that, so the grid is not set up twice.
    QCoreApplication::sendPostedEvents();
    if (page->m_bGridReady == 0) {
        page->OnInitGrid();
    }
    auto* box = platqt::findControl<QLineEdit>(page, drovane::kIdcChartValueBox);
    ASSERT_NE(box, nullptr);
    for (const int code : {f07, f08}) {
        SCOPED_TRACE(code);
        page->grid()->setCol(drovane::chart::kValueColumn);
        // The grid's row number is the code's number. The cell is made current before the handler
        // is called, since the value box follows the current cell and cellForeColor reads its
        // colour.
        page->grid()->setRow(code);
        page->OnGridRowColChange();
        EXPECT_EQ(box->text().toStdString(), page->grid()->textMatrix(code, drovane::chart::kValueColumn));
        EXPECT_EQ(page->grid()->cellForeColor(), drovane::chart::valueColor(set.stFunc[code - 1]));
        EXPECT_NE(drovane::chart::valueColor(set.stFunc[code - 1]), drovane::chart::kNormalColor) << "marked";
    }

    // The drive is of the set's model; its F07 and F08 hold other values than the table's.
    const SPrdFnc_Data& u96 = set.stFunc[indexOf(set, "u96") - 1];
    // The upper digit is fixed and the low four bits come from the set's own u96 value: a value of
    // 3 gives 0x2003. Without a matching model in the drive, the write would not be a test of the
    // values alone.
    line_.setWord(kU96Group, 96, static_cast<std::uint16_t>(0x2000 | (static_cast<int>(u96.dValue) & 0xF)));
    const SPrdFnc_Data& rec07 = set.stFunc[f07 - 1];
    const SPrdFnc_Data& rec08 = set.stFunc[f08 - 1];
    line_.setWord(rec07.nGroupCode, rec07.nNumber, 1);
    line_.setWord(rec08.nGroupCode, rec08.nNumber, 1);
    // The answer to the confirmation and the end of the transfer are both prepared first, because
    // OnCommand shows the box and runs the whole write before it returns.
    boxes_.answer(platqt::IDOK);
    letTransferEnd();
    view->OnCommand(drovane::kIdWriteAll);
    EXPECT_EQ(line_.word(rec07.nGroupCode, rec07.nNumber), drivesim::wordOf(set, rec07, tableF07));
    EXPECT_EQ(line_.word(rec08.nGroupCode, rec08.nNumber), drivesim::wordOf(set, rec08, tableF08));
    EXPECT_EQ(boxes_.count(), 2u) << "the confirmation alone";
}

} // namespace
