// The password prompt, the gear-ratio dialog and the value dialog with the shipped English library: what
// OK takes and refuses, what the arrows do and what the dialogs show.
#include "platform/qt/controlid.h"
#include "platform/qt/resourcetext.h"
#include "platform/qt/updown.h"
#include "testsupport/controls.h"
#include "testsupport/dialoganswerer.h"
#include "testsupport/languagescope.h"
#include "testsupport/messageboxanswerer.h"
#include "ui/dialogs/gearratiodlg.h"
#include "ui/dialogs/passworddlg.h"
#include "ui/dialogs/valueinputdlg.h"

#include <gtest/gtest.h>
#include <optional>
#include <QLabel>
#include <QLineEdit>

namespace {

// Gives a reference, so callers can set and read the text directly; id must be that of a line edit
// in the dialog.
QLineEdit& edit(const QWidget& dialog, int id) {
    return testsupport::control<QLineEdit>(dialog, id);
}

// Expected texts are loaded by id from the same library the dialogs use, so the tests do not
// depend on the wording.
std::string text(std::uint32_t id) {
    return platqt::loadString(id);
}

// The language is the first member, so it is in place before the answerers are made and is given
// up after them.
class SpareDialogs : public ::testing::Test {
protected:
    testsupport::LanguageScope language_{"ENG"};
    testsupport::MessageBoxAnswerer boxes_;
    testsupport::DialogAnswerer dialogs_;
};

TEST_F(SpareDialogs, PasswordPrompt) {
    // The marker for a locked password is itself a library text, so it has to be loaded after the
    // language is set.
    const std::string locked = text(15484);
    const struct {
        std::optional<const char*> typed; // nothing: Cancel
        std::string expected;
        bool quiet;
        int result;
        std::optional<std::uint32_t> message;
    } cases[] = {
        {std::nullopt, "abc", false, 2, std::nullopt},
        {"abc", "abc", false, 1, std::nullopt},
        {"Abc", "abc", false, 7, 15436},
        {"Abc", "abc", true, 7, std::nullopt},
        {locked.c_str(), locked, false, 2, 15483}, // the marker itself does not open the lock
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.value_or("(cancel)"));
        const std::size_t before = boxes_.count();
        if (c.typed) {
            // The answer is set up before VerifyPassword is called, because that call returns only
            // once the prompt has been closed.
            dialogs_.answer([&c](QDialog& d) { edit(d, 11904).setText(QString::fromUtf8(*c.typed)); },
                            QDialog::Accepted);
        } else {
            dialogs_.answer({}, QDialog::Rejected);
        }
        CUiePasswordDlg dialog;
        EXPECT_EQ(dialog.VerifyPassword(c.expected, c.quiet), c.result);
        // Counting from before the call catches a box that should not appear, such as one in the
        // quiet case, as well as a missing one.
        ASSERT_EQ(boxes_.count(), before + (c.message ? 1 : 0));
        if (c.message) {
            EXPECT_EQ(boxes_.last().text, text(*c.message));
        }
    }
    // The free function gives the same result for a mismatch, 7, and the title is checked against
    // the dialog's own resource text.
    dialogs_.answer([](QDialog& d) { edit(d, 11904).setText("x"); }, QDialog::Accepted);
    EXPECT_EQ(ShowPasswordDlg("y"), 7);
    EXPECT_EQ(dialogs_.dialogs().back().title.toStdString(), platqt::loadDialogText(10277, 0));
}

// Each refusal shows one message box and leaves the dialog unaccepted. 4294967297 is 2^32 + 1 and
// would become a valid 1 if it were cut to 32 bits, so it has to be refused as too large.
TEST_F(SpareDialogs, GearRatioTakesOneTo9999) {
    const struct {
        const char* first;
        const char* second;
        bool taken;
    } cases[] = {
        {"1", "9999", true}, {"0", "5", false},  {"5", "10000", false},
        {"abc", "5", false}, {"-1", "5", false}, {"4294967297", "5", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + ":" + c.second);
        CUieGearRatioDlg dialog(1);
        // Initialisation fills the edits from the members, so it must come before the test types
        // its own texts.
        dialog.OnInitDialog();
        edit(dialog, 11024).setText(c.first);
        edit(dialog, 11907).setText(c.second);
        const std::size_t before = boxes_.count();
        dialog.accept();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.taken);
        EXPECT_EQ(boxes_.count(), before + (c.taken ? 0 : 1));
        if (!c.taken) {
            EXPECT_EQ(boxes_.last().text, text(15380));
        } else {
            EXPECT_EQ(dialog.m_nFirst, 1U);
            EXPECT_EQ(dialog.m_nSecond, 9999U);
        }
    }
}

TEST_F(SpareDialogs, GearRatioNamesItsKindAndItsArrowsStayInRange) {
    // Kind 0 gets the same name as kind 1.
    for (const auto& [kind, what] : {std::pair{1, 14701U}, std::pair{2, 14702U}, std::pair{0, 14701U}}) {
        CUieGearRatioDlg dialog(kind);
        dialog.m_nFirst = 9998;
        dialog.m_nSecond = 2;
        dialog.OnInitDialog();
        EXPECT_EQ(dialog.windowTitle().toStdString(), text(what)) << kind;
        const auto* label = platqt::findControl<QLabel>(&dialog, 11010);
        ASSERT_NE(label, nullptr);
        EXPECT_NE(label->text().toStdString().find(text(what)), std::string::npos) << kind;
        // The name must have replaced the placeholder in the label's text.
        EXPECT_EQ(label->text().indexOf("%s"), -1);
        // Two steps each way, of which only the first can move: 9998 goes to 9999 and stays, 2
        // goes to 1 and stays.
        dialog.m_spinFirst->step(true);
        dialog.m_spinFirst->step(true);
        dialog.m_spinSecond->step(false);
        dialog.m_spinSecond->step(false);
        EXPECT_EQ(edit(dialog, 11024).text(), "9999");
        EXPECT_EQ(edit(dialog, 11907).text(), "1");
    }
}

TEST_F(SpareDialogs, ValueDialogTakesWhatLiesWithinItsLimits) {
    const struct {
        const char* typed;
        std::optional<double> taken;
    } cases[] = {
        {"0", std::nullopt}, {"9000.01", std::nullopt}, {"abc", std::nullopt}, {"", std::nullopt},
        {"0.01", 0.01},      {"9000", 9000.0},          {" 12.50", 12.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        CUieValueInputDlg dialog;
        // A valid starting value that none of the cases types, so an accepted case must really
        // have read the edit.
        dialog.m_dValue = 3;
        dialog.OnInitDialog();
        edit(dialog, 11024).setText(c.typed);
        const std::size_t before = boxes_.count();
        dialog.accept();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.taken.has_value());
        if (c.taken) {
            // OK writes the number from the edit back to the member; both 0.01 and 9000 are still
            // within the limits.
            EXPECT_DOUBLE_EQ(dialog.m_dValue, *c.taken);
            EXPECT_EQ(boxes_.count(), before);
        } else {
            EXPECT_EQ(boxes_.last().text, text(15380));
        }
    }
}

TEST_F(SpareDialogs, ValueDialogShowsItsTextsAndStepsWithinTheLimits) {
    CUieValueInputDlg dialog;
    EXPECT_EQ(dialog.m_strCaption, text(15435));
    EXPECT_EQ(dialog.m_strLabel, text(15434));
    dialog.m_strUnit = "Hz";
    // Rounds to 9000.00 with the two decimals of the edit. The initial value is then taken from
    // that text and not from the member as it was set.
    dialog.m_dValue = 8999.999;
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.windowTitle().toStdString(), text(15435));
    EXPECT_EQ(platqt::findControl<QLabel>(&dialog, 11369)->text(), "Hz");
    EXPECT_EQ(edit(dialog, 11024).text(), "9000.00");
    EXPECT_DOUBLE_EQ(dialog.m_dInitValue, 9000.0) << "the value as the edit shows it";
    EXPECT_EQ(dialog.m_spin->pos(), 0);
    dialog.m_spin->step(true);
    EXPECT_EQ(edit(dialog, 11024).text(), "9000.00") << "clamped to the maximum";
    // With the minimum raised to 1, a step down from 1.005 would fall below it. The result is
    // padded to six characters, hence the two blanks before 1.00, while 9000.00 is already longer.
    dialog.m_dMin = 1;
    edit(dialog, 11024).setText(" 1.005");
    dialog.m_spin->step(false);
    EXPECT_EQ(edit(dialog, 11024).text(), "  1.00") << "clamped to the minimum, in the format";

    edit(dialog, 11024).setText("abc");
    dialog.m_spin->step(true);
    EXPECT_EQ(edit(dialog, 11024).text(), "abc") << "no number, no step";
    dialog.m_dValue = 2.5;
    // With false the value goes from the member to the edit, replacing the text that was no
    // number.
    dialog.UpdateValue(false);
    EXPECT_EQ(edit(dialog, 11024).text(), "  2.50");
}

} // namespace
