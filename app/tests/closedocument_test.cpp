// Closing a changed parameter document: the close dialog's choices, the write to the selected drive and
// the save, and what keeps the document open.
#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "Kestrom.h"
#include "paramdocfixture.h"
#include "params/document/fileclosedlg.h"
#include "params/document/tuningstate.h"
#include "platform/qt/childframe.h"
#include "platform/qt/controlid.h"
#include "platform/qt/frameworkids.h"
#include "platform/qt/resourcetext.h"
#include "platform/qt/view.h"
#include "ui/sheets/sheet.h"
#include "ui/sheets/sheetview.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

namespace {

using apptest::ParamDocTest;

// A view whose auto-tuning page runs or not, as the test says; it counts the document's questions.
class TuningView : public platqt::View, public drovane::TuningState {
public:
    // The tuning state is fixed for the view's whole life, so a test that needs both answers
    // builds one view for each.
    explicit TuningView(bool busy) : busy_(busy) {}
    [[nodiscard]] bool IsTuningBusy() const override {
        ++asked;
        return busy_;
    }
    // Mutable because the question arrives through a const method. A count above 0 proves that the
    // document reached this view and did not decide without it.
    mutable int asked = 0;

private:
    bool busy_;
};

// Each test starts with an open document and a simulated drive that agrees with it, edits F07 and
// then calls SaveModified or the close command. Dialog answers are queued beforehand, because the
// dialogs run inside that call.
class CloseDocumentTest : public ParamDocTest {
protected:
    void SetUp() override {
        ParamDocTest::SetUp();
        doc_ = newDocument();
        ASSERT_NE(doc_, nullptr);
        // The drive is of the set's model, voltage class and capacity.
        CPrmDataSet& set = *doc_->GetDataSet();
        const SPrdFnc_Data& u96 = code("u96");
        const SPrdFnc_Data& u98 = code("u98");
        // Only the low four bits of the code's value go into the word, so the upper bits stay
        // 0x2000 whatever the value is. A value of 3 gives 0x2003.
        line_.setWord(kU96Group, 96,
                      static_cast<std::uint16_t>(0x2000 | (static_cast<int>(u96.dValue) & 0xF)));
        line_.setWord(kU96Group, 98, drivesim::wordOf(set, u98, u98.dValue));
        f07_ = srvPrd_Func_Get(&set, "F07");
        // An index of 0 or less means that the table has no F07. The failed assertion then ends
        // SetUp and the test body does not run.
        ASSERT_GT(f07_, 0);
    }

    // Looks the index up on each call and returns the document's own record, so writing through
    // the reference changes the document. The name must exist in the table, since the record is
    // dereferenced without a check.
    SPrdFnc_Data& code(const char* name) {
        return *doc_->GetRecord(srvPrd_Func_Get(doc_->GetDataSet(), name));
    }

    // F07 edited in the document, away from the drive's value.
    void editCode() {
        // The value goes to the maximum, or to the minimum if it already is at the maximum.
        // Repeated calls therefore switch between the two ends and each one is a real change,
        // which the loops below rely on.
        const SPrdFnc_Data& rec = code("F07");
        ASSERT_EQ(doc_->SetValue(f07_, rec.dValue == rec.dMax ? rec.dMin : rec.dMax, nullptr), 0);
    }

    // The next close dialog: its check boxes set as given, then a button pressed.
    void answerClose(int save, int write, int button) {
        // The three numbers are captured by value because the answer runs later, inside
        // SaveModified, when this function has already returned.
        modal_.answer([save, write, button](QDialog& dialog) {
            ASSERT_NE(dynamic_cast<CUieFileCloseDlg*>(&dialog), nullptr);
            // Both boxes are set explicitly, so the outcome does not depend on what the dialog
            // proposed. The proposal has a test of its own.
            platqt::findControl<QCheckBox>(&dialog, drovane::kIdcFileCloseSave)->setChecked(save != 0);
            platqt::findControl<QCheckBox>(&dialog, drovane::kIdcFileCloseWrite)->setChecked(write != 0);
            platqt::findControl<QPushButton>(&dialog, button)->click();
        });
    }

    // Reads the word straight from the simulated line by the record's own group and number, so it
    // shows what the drive holds and not what the document believes.
    [[nodiscard]] std::optional<std::uint16_t> driveF07() {
        const SPrdFnc_Data& rec = code("F07");
        return line_.word(rec.nGroupCode, rec.nNumber);
    }

    CSdpEditDoc* doc_ = nullptr;
    int f07_ = 0;
};

TEST_F(CloseDocumentTest, ProposesSavingAChangedDocumentAndWritingMarkedCodes) {
    struct Case {
        const char* what;
        bool modified;
        int changed;
        int mark;
        bool save;
        bool write;
    };
    // Each row turns on one reason alone: the document's modified flag, a record's changed flag,
    // or its transfer mark. The first ticks only the save box, the other two only the write box.
    const Case cases[] = {
        {"modified only", true, 0, 0, true, false},
        {"a code still changed", false, 1, 0, false, true},
        {"a code a write failed to send", false, 0, -73, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All three inputs are set anew in every round, so nothing left from the row before can
        // tick a box.
        doc_->SetModifiedFlag(c.modified);
        SPrdFnc_Data& rec = code("F07");
        rec.bChanged = c.changed;
        rec.nTransferMark = c.mark;
        bool saveShown = false;
        bool writeShown = false;
        // The answer only reads the boxes and presses no button, so the dialog ends as cancelled
        // and SaveModified returns false. Capturing by reference works here because the answer
        // runs before the round's locals go away.
        modal_.answer([&](QDialog& dialog) {
            saveShown = platqt::findControl<QCheckBox>(&dialog, drovane::kIdcFileCloseSave)->isChecked();
            writeShown = platqt::findControl<QCheckBox>(&dialog, drovane::kIdcFileCloseWrite)->isChecked();
        });
        EXPECT_FALSE(doc_->SaveModified()) << "Cancel keeps the document";
        EXPECT_EQ(saveShown, c.save);
        EXPECT_EQ(writeShown, c.write);
    }
}

TEST_F(CloseDocumentTest, ClosesWithoutAskingWhenNothingChanged) {
    doc_->SetModifiedFlag(false);
    // The mark's value matters, not just that it is nonzero: -73 in the test above proposes a
    // write, while 1 must not even open the dialog.
    code("F07").nTransferMark = 1; // absent from the drive: nothing to write
    EXPECT_TRUE(doc_->SaveModified());
    EXPECT_EQ(modal_.count(), 0u);
}

TEST_F(CloseDocumentTest, RefusesSilentlyWhileATuningRuns) {
    editCode();
    for (const bool busy : {true, false}) {
        SCOPED_TRACE(busy ? "tuning" : "idle");
        TuningView view(busy);
        // The view lives on the stack of this round, so it has to be removed again before the
        // round ends, or the document would keep a pointer to a destroyed view.
        doc_->AddView(&view);
        const std::size_t dialogs = modal_.count();
        if (!busy) {
            modal_.answer({}); // the close dialog, cancelled
        }
        EXPECT_FALSE(doc_->SaveModified());
        doc_->RemoveView(&view);
        EXPECT_GT(view.asked, 0) << "the document asks every view";
        // SaveModified returns false in both rounds, once for the tuning and once for the
        // cancelled dialog. Only the number of dialogs tells the two apart; it is taken as a
        // difference because the count runs on.
        EXPECT_EQ(modal_.count() - dialogs, busy ? 0u : 1u) << "only a document without a tuning asks";
    }
    EXPECT_EQ(boxes_.count(), 0u);
}

TEST_F(CloseDocumentTest, CloseWithoutSavingAsksAgainWhenConfigured) {
    setIni("FileSerive", "ReconfirmSave", "1");
    editCode();
    // Cancel in the second question returns to the dialog, which the user then cancels.
    answerClose(1, 1, platqt::IDNO);
    boxes_.answer(platqt::IDCANCEL);
    EXPECT_FALSE(doc_->SaveModified());
    ASSERT_EQ(boxes_.count(), 1u);
    EXPECT_EQ(boxes_.last().text, platqt::loadString(drovane::kIdsCloseReconfirm));
    EXPECT_EQ(boxes_.last().style, platqt::MB_OKCANCEL | platqt::MB_ICONEXCLAMATION);

    answerClose(1, 1, platqt::IDNO);
    boxes_.answer(platqt::IDOK);
    // Read after the edit and before the close, so an unwanted write of the edited value would
    // show as a difference.
    const auto before = driveF07();
    EXPECT_TRUE(doc_->SaveModified());
    EXPECT_EQ(driveF07(), before) << "nothing written";
    EXPECT_EQ(dialogs_.count(), 0u) << "nothing saved";

    setIni("FileSerive", "ReconfirmSave", "0");
    answerClose(1, 1, platqt::IDNO);
    EXPECT_TRUE(doc_->SaveModified());
    // The two boxes are the ones answered with Cancel and OK above. With the setting at 0 the
    // third close adds none.
    EXPECT_EQ(boxes_.count(), 2u);
}

TEST_F(CloseDocumentTest, WriteAndSaveOnClose) {
    struct Case {
        const char* what;
        bool write;
        bool save;
        std::optional<const char*> file; // the save dialog's answer: a name, or cancelled
        bool closes;
    };
    // The rows run on one document and build on each other. The first row writes one end of F07's
    // range; the edits of the next three switch to the other end, back, and over again. The last
    // row therefore finds the drive at the opposite end, and a missing write would be noticed.
    const Case cases[] = {
        {"write only", true, false, std::nullopt, true},
        {"save, dialog cancelled", false, true, std::nullopt, false},
        {"save to a file", false, true, "saved.FPC", true},
        {"write and save", true, true, "both.FPC", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        editCode();
        answerClose(c.save, c.write, platqt::IDOK);
        // Queued after the close dialog's answer and before SaveModified, since the transfer runs
        // inside that call and answers are used in order.
        if (c.write) {
            letTransferEnd();
        }
        if (c.save) {
            // An empty name occurs both in a row that does not save and in one whose save dialog
            // is cancelled, so it is looked at only when the row saves.
            if (c.file) {
                dialogs_.choose((data_ / *c.file).string());
            } else {
                dialogs_.cancel();
            }
        }
        EXPECT_EQ(doc_->SaveModified(), c.closes);
        const SPrdFnc_Data& rec = code("F07");
        if (c.write) {
            EXPECT_EQ(driveF07(), drivesim::wordOf(*doc_->GetDataSet(), rec, rec.dValue));
            EXPECT_FALSE(doc_->GetDataSet()->IsAnyChanged());
        }
        if (c.file) {
            EXPECT_TRUE(std::filesystem::exists(data_ / *c.file));
            EXPECT_FALSE(doc_->IsModified());
            EXPECT_EQ(dialogs_.dialogs().back().initialName, doc_->GetTitle());
            ASSERT_NE(theApp.recentFiles(), nullptr);
            EXPECT_EQ(theApp.recentFiles()->entries().front(), (data_ / *c.file).string());
        }
    }
    EXPECT_EQ(boxes_.count(), 0u);
}

TEST_F(CloseDocumentTest, AFailedWriteKeepsTheDocumentOpen) {
    struct Case {
        const char* what;
        int selectedRow; // of the connection file; -1: the file cannot be read
        bool failWrites;
        bool transfer;        // the write starts
        const char* textPart; // of the one box, or nullptr for none
    };
    // Only the second row fails before a transfer starts, so no end of transfer is queued for it.
    // With the file gone the transfer does start and then fails.
    const Case cases[] = {
        {"no connection file", -1, false, true, "cannot be opened"},
        {"the window shows no drive", 0, false, false, "connection number"},
        {"the drive refuses the write", 1, true, true, "status 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string connections = linktest::connectionFileOf(line_.station());
        if (c.selectedRow == 0) {
            // Exactly the 14 characters of the setting are replaced, turning the selected row from
            // 1 to 0. The text is built anew each round, so the change does not reach the next
            // row.
            connections.replace(connections.find("SETTING:0001,1"), 14, "SETTING:0001,0");
        }
        if (c.selectedRow < 0) {
            std::filesystem::remove(program_ / "KORV.CST");
        } else {
            (void)program_.write("KORV.CST", connections);
        }
        if (c.selectedRow >= 0) {
            // The window's Drive box shows what the file now says, as after focus entered it; a file
            // gone meanwhile leaves the box as it was, and the write finds no file to resolve the row.
            dynamic_cast<CUieSheetView&>(*doc_->views().front()).sheet()->FillConnectionCombo();
        }
        line_.bank().clearFaults();
        if (c.failWrites) {
            drivesim::FaultRule rule;
            rule.kind = drivesim::FaultKind::ExceptionAnswer;
            rule.firstRegister = 0x0000; // the F group only: the model read still answers
            rule.lastRegister = 0x00FF;
            line_.bank().addFault(rule);
        }
        editCode();
        answerClose(0, 1, platqt::IDOK);
        if (c.transfer) {
            letTransferEnd();
        }
        // The count includes the boxes of earlier rows, so each row must add exactly one to it.
        const std::size_t before = boxes_.count();
        EXPECT_FALSE(doc_->SaveModified());
        ASSERT_EQ(boxes_.count(), before + 1);
        EXPECT_NE(boxes_.last().text.find(c.textPart), std::string::npos) << boxes_.last().text;
        // The edit stays marked as changed after the failure, so the next close proposes the write
        // again.
        EXPECT_TRUE(doc_->GetDataSet()->IsAnyChanged());
    }
}

TEST_F(CloseDocumentTest, ACancelledWriteClearsTheCancelWord) {
    drivesim::FaultRule slow;
    slow.kind = drivesim::FaultKind::LateAnswer;
    slow.delay = std::chrono::milliseconds(30);
    // The 30 ms delay on the answers keeps the transfer going long enough for the progress dialog
    // to be cancelled in the middle of it.
    line_.bank().addFault(slow);
    CPrmDataSet* set = doc_->GetDataSet();
    editCode();
    answerClose(0, 1, platqt::IDOK);
    // The second queued answer goes to the progress dialog. The cast to a reference throws if
    // another dialog turns up in its place.
    modal_.answer([](QDialog& dialog) { dynamic_cast<CUieProgressDlg&>(dialog).OnCancel(); });
    EXPECT_FALSE(doc_->SaveModified());
    EXPECT_EQ(boxes_.count(), 0u) << "a cancel is not an error";
    // The word belongs to the set, and the set lives on because the document stays open. A value
    // left there would outlast the cancelled transfer.
    EXPECT_EQ(kestrom::cancelWord(*set).load(), 0);
}

// Two windows read from two drives: the connection file's selected row is the second drive's, as the last
// read left it, while the first window still shows the first drive. Closing the first window writes its
// change to the drive it shows; the user unticks "Save to a file" with the mouse and presses OK.
TEST_F(CloseDocumentTest, TheCloseWritesToTheDriveTheWindowShows) {
    constexpr int kSecond = 7;
    auto codes = CPrmDataSet::Create(kModelKind);
    codes->SetTablePath((program_ / "K4500.fpb").string());
    ASSERT_EQ(codes->InitNew(kModelKind), 0);
    giveDrive(*codes, kSecond);
    const auto u96 = line_.word(kU96Group, 96);
    const auto u98 = line_.word(kU96Group, 98);
    ASSERT_TRUE(u96 && u98);
    // The second drive gets the same two identifying words as the first, so both match the model
    // of the documents read from them.
    line_.bank().withDrive(kSecond, [&](drivesim::SimulatedDrive& d) {
        (void)d.setWord(drivesim::registerOf(kU96Group, 96), *u96);
        (void)d.setWord(drivesim::registerOf(kU96Group, 98), *u98);
    });
    const auto connections = [this](int selected) {
        std::string text = "INV:FLAG:CONNECTED SETTING:0001," + std::to_string(selected) +
                           ",0,0,0\r\nInverter connection list\r\n";
        text += "1,1," + std::to_string(line_.station()) + ",0,0,Drive 1,2\r\n";
        text += "2,1," + std::to_string(kSecond) + ",0,0,Drive 3,2\r\n";
        // The list has 32 rows: the two drives in rows 1 and 2, and unused entries for rows 3 to
        // 32.
        for (int row = 3; row <= 32; ++row) {
            text += std::to_string(row) + ",0,0,0,0,,0\r\n";
        }
        (void)program_.write("KORV.CST", text);
    };
    connections(1);
    letTransferEnd();
    CSdpEditDoc* first = newDocument(1);
    ASSERT_NE(first, nullptr);
    // The file is switched between the two reads and stays at row 2. A close that took its drive
    // from the file would now write to station 7 instead of the first window's drive.
    connections(2);
    letTransferEnd();
    ASSERT_NE(newDocument(2), nullptr);

    const SPrdFnc_Data& f07 = *first->GetRecord(f07_);
    // Group and number are copied because the checks at the end run after the document has closed,
    // when its record can no longer be used.
    const int group = f07.nGroupCode;
    const int number = f07.nNumber;
    const std::uint16_t before = drivesim::wordOf(*first->GetDataSet(), f07, f07.dValue);
    ASSERT_EQ(first->SetValue(f07_, 9.99, nullptr), 0);
    const std::uint16_t changed = drivesim::wordOf(*first->GetDataSet(), f07, 9.99);
    // If 9.99 gave the same word as the old value, the final checks would pass without any write.
    ASSERT_NE(before, changed);
    const auto secondF07 = [&] {
        return line_.bank().withDrive(kSecond, [&](drivesim::SimulatedDrive& d) {
            return d.word(
                drivesim::registerOf(static_cast<std::uint8_t>(group), static_cast<std::uint8_t>(number)));
        });
    };
    // Both drives start with the same F07, so a difference at the end can come only from the
    // close.
    ASSERT_EQ(secondF07(), before);

    CMainFrame& frame = *theApp.mainFrameWindow();
    frame.show();
    platqt::View* view = first->views().front();
    // The close command acts on the active document, and the second window was opened last. The
    // first one has to be activated, or the wrong document would close.
    frame.mdiArea()->setActiveSubWindow(view->GetParentFrame());
    ASSERT_EQ(frame.GetActiveDocument(), first);

    std::string noteAfterUntick;
    modal_.answer([&noteAfterUntick](QDialog& dialog) {
        ASSERT_NE(dynamic_cast<CUieFileCloseDlg*>(&dialog), nullptr);
        auto* save = platqt::findControl<QCheckBox>(&dialog, drovane::kIdcFileCloseSave);
        ASSERT_TRUE(save->isChecked());
        // A check box reacts only on its indicator and label, so the click goes 4 pixels from the
        // left edge at half height. A real click also emits the clicked signal, which setChecked
        // does not.
        QTest::mouseClick(save, Qt::LeftButton, {}, QPoint(4, save->height() / 2));
        EXPECT_FALSE(save->isChecked());
        noteAfterUntick =
            platqt::findControl<QLabel>(&dialog, drovane::kIdcFileCloseSaveNote)->text().toStdString();
        EXPECT_TRUE(platqt::findControl<QCheckBox>(&dialog, drovane::kIdcFileCloseWrite)->isChecked());
        QTest::mouseClick(platqt::findControl<QPushButton>(&dialog, platqt::IDOK), Qt::LeftButton);
    });
    letTransferEnd();
    // The close goes through the frame's command, as from the menu, and not through SaveModified
    // directly. The document pointer is not used after this.
    frame.OnCommand(platqt::kIdFileClose);
    flushDeletes();

    EXPECT_EQ(noteAfterUntick, platqt::loadString(drovane::kIdsCloseNoSaveNote));
    EXPECT_EQ(boxes_.count(), 0u);
    EXPECT_EQ(line_.word(group, number), changed) << "the drive the window shows";
    EXPECT_EQ(secondF07(), before) << "the drive of the other window";
}

} // namespace
