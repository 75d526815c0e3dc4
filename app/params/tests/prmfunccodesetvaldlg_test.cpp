// The value dialog as its user works it: what it shows, the spin stepping the typed text, and OK taking
// only what the code accepts.
#include "ids/resourceids.h"
#include "ids/stringids.h"
#include "params/chart/prmfunccodesetvaldlg.h"
#include "params/chart/prmvaluebeep.h"
#include "params/chart/prmvaluerules.h"
#include "params/document/prmdataset.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/resourcetext.h"
#include "platform/qt/updown.h"
#include "testsupport/controls.h"
#include "testsupport/dialoganswerer.h"
#include "testsupport/languagescope.h"
#include "testsupport/messageboxanswerer.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <string>

namespace {

using namespace drovane;
using testsupport::control;

// Gives each test a data set with one function code and a counter for the beeps of refused steps.
// Tests reshape the record through code() before they build the dialog on it.
class ValueDialog : public ::testing::Test {
protected:
    ValueDialog() {
        // The hook captures this fixture, so the destructor has to put the previous hook back;
        // otherwise a later beep would call into a destroyed object.
        previousBeep_ = setValueBeepHook([this] { ++beeps_; });
        set_->nFuncCount = 1;
        set_->dN03 = 50;
        code(0x84, 1, 5, 400, 120);
    }
    ~ValueDialog() override { setValueBeepHook(previousBeep_); }

    // Rewrites the same stFunc[0] on each call, so a reference from an earlier call sees the new
    // values too. bHex is not reset here; a test that changes it has to set it for each case.
    SPrdFnc_Data& code(std::uint8_t special, int attribute, double low, double high, double value) {
        SPrdFnc_Data& rec = set_->stFunc[0];
        std::strcpy(rec.szName, "F07");
        rec.nIndex = 1;
        rec.wDispFlags = 1;
        rec.wAttribute = static_cast<std::uint16_t>(attribute);
        rec.bSpecial = special;
        rec.dMin = low;
        rec.dMax = high;
        rec.dValue = value;
        return rec;
    }

    QLineEdit& edit(const QWidget& dlg) { return control<QLineEdit>(dlg, kIdcValueText); }

    // Members are built in this order before the constructor body runs, so set_ exists when the
    // body fills it, and the language scope outlives the data set.
    testsupport::LanguageScope language_{"ENG"};
    std::unique_ptr<CPrmDataSet> set_ = CPrmDataSet::Create(0);
    int beeps_ = 0;
    ValueBeepHook previousBeep_;
};

TEST_F(ValueDialog, ShowsTheCodesNumberAndTheValueAsThePageShowsIt) {
    struct Case {
        std::uint8_t special;
        int attribute;
        std::uint8_t hex;
        double value;
        const char* text;
    };
    // The same 32767 reads OFF with special 0x84 and 999 with 0x81, and -1 under attribute 75
    // reads [P]. Attributes 1, 3, 5 and 7 give none, one, two and three decimals. The hex flag
    // turns 31 into 0x1F.
    const Case cases[] = {
        {0x84, 1, 0, 32767, "OFF"}, {0x81, 1, 0, 32767, "999"}, {0, 75, 0, -1, "[P]"},
        {0, 1, 0, 120, "120"},      {0, 3, 0, 12.3, "12.3"},    {0, 5, 0, 1.5, "1.50"},
        {0, 7, 0, 0.25, "0.250"},   {0, 1, 1, 31, "0x1F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The range of -1 to 40000 holds each value of the table, including 32767 and -1, so none
        // is out of bounds.
        SPrdFnc_Data& rec = code(c.special, c.attribute, -1, 40000, c.value);
        rec.bHex = c.hex;
        CPrmFuncCodeSetValDlg dlg(nullptr, set_.get(), &rec, nullptr);
        dlg.OnInitDialog();
        EXPECT_EQ(edit(dlg).text().toStdString(), c.text);
        // The dialog's text and the shared formatter are held to the same expected string, so a
        // change to only one of them fails here.
        EXPECT_EQ(formatValueText(rec, c.value, valueScaleOf(*set_)), c.text);
        EXPECT_EQ(control<QLabel>(dlg, kIdcValueNumber).text().toStdString(), "00.07");
        EXPECT_EQ(dlg.m_dN03, 50);
    }
}

// OFF sits one step above the maximum: 399 goes to 400, then to OFF, and stays there. A step down
// from OFF returns to 400, not to 32766, and none of these steps beeps.
TEST_F(ValueDialog, SpinArrowsAndKeysStepTheTypedText) {
    SPrdFnc_Data& rec = code(0x84, 1, 5, 400, 399);
    CPrmFuncCodeSetValDlg dlg(nullptr, set_.get(), &rec, nullptr);
    dlg.OnInitDialog();
    auto& spin = control<platqt::UpDown>(dlg, kIdcValueSpin);
    spin.step(true);
    EXPECT_EQ(edit(dlg).text(), "400");
    spin.step(true);
    EXPECT_EQ(edit(dlg).text(), "OFF");
    spin.step(true);
    EXPECT_EQ(edit(dlg).text(), "OFF");
    // The key event goes straight to the edit field, so the dialog must handle arrow keys there as
    // well as clicks on the spin.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(&edit(dlg), &down);
    EXPECT_EQ(edit(dlg).text(), "400");
    EXPECT_EQ(beeps_, 0);

    // The step starts from the text now in the field, not from the last stepped value: 6 goes to
    // 5, and the second step is refused at the minimum with one beep.
    edit(dlg).setText("6");
    spin.step(false);
    spin.step(false);
    EXPECT_EQ(edit(dlg).text(), "5");
    EXPECT_EQ(beeps_, 1);
    // Text that is no number is left as typed and only beeps.
    edit(dlg).setText("five");
    spin.step(false);
    EXPECT_EQ(edit(dlg).text(), "five");
    EXPECT_EQ(beeps_, 2);
    EXPECT_EQ(spin.pos(), 0);   // the spin keeps no position of its own
    EXPECT_EQ(rec.dValue, 399); // the dialog changes only itself

    // The flags are cleared after the dialog has opened, yet the next step is refused with a beep,
    // so the dialog reads them from the record at the time of the step.
    rec.wDispFlags = 0;
    spin.step(true);
    EXPECT_EQ(beeps_, 3);
}

TEST_F(ValueDialog, OkRefusesWithMessageAndStaysOpenThenTakesTheValue) {
    testsupport::MessageBoxAnswerer boxes;
    testsupport::DialogAnswerer answerer;
    SPrdFnc_Data& rec = code(0x84, 1, 5, 400, 120);
    CPrmFuncCodeSetValDlg dlg(nullptr, set_.get(), &rec, nullptr);
    bool stayed = false;
    // The answers run while exec() is in its modal loop, so the state after the first, refused
    // accept() has to be noted in stayed. The refused text is left selected, ready to be
    // overtyped.
    answerer.answer(
        [&](QDialog& d) {
            auto& text = control<QLineEdit>(d, kIdcValueText);
            text.setText("abc");
            d.accept();
            stayed = d.isVisible() && text.selectedText() == "abc";
            text.setText("off");
            d.accept();
        },
        QDialog::Rejected);
    EXPECT_EQ(dlg.exec(), platqt::IDOK);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, platqt::loadString(kIdsValueRefused));
    EXPECT_EQ(boxes.last().style & platqt::MB_ICONMASK, platqt::MB_ICONEXCLAMATION);
    std::string text;
    double value = 0;
    // The text comes back as typed, in lower case, while the value is the 32767 that stands for
    // OFF. The record keeps its 120; storing the result is left to the caller.
    dlg.GetResult(&text, &value);
    EXPECT_EQ(text, "off");
    EXPECT_EQ(value, 32767);
    EXPECT_EQ(rec.dValue, 120);

    // This reuses the record that rec refers to, so checks on the old value have to come before
    // it. Typed [P] comes back as the text -1, unlike off, which kept its typed form.
    SPrdFnc_Data& parameter = code(0, 75, -1, 100, 3);
    CPrmFuncCodeSetValDlg dlg2(nullptr, set_.get(), &parameter, nullptr);
    dlg2.OnInitDialog();
    edit(dlg2).setText("[P]");
    dlg2.accept();
    EXPECT_EQ(dlg2.result(), platqt::IDOK);
    dlg2.GetResult(&text, &value);
    EXPECT_EQ(text, "-1");
    EXPECT_EQ(value, -1);
    // Still the one message from the first dialog: [P] was accepted without a second.
    EXPECT_EQ(boxes.count(), 1u);
}

} // namespace
