// The data exchange with the shipped English library: what comes in, what is refused with which message,
// and a page that stays on show while a check fails. The latch buttons and the unit texts beside it.
#include "platform/qt/propertypage.h"
#include "platform/qt/propertysheet.h"
#include "platform/qt/resourcetext.h"
#include "testsupport/languagescope.h"
#include "testsupport/messageboxanswerer.h"
#include "ui/controls/latchbutton.h"
#include "ui/controls/unittext.h"
#include "ui/sheets/dataexchange.h"

#include <array>
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>

using drovane::DataExchange;

namespace {

// Passes values between Qt widgets and plain members in both directions and checks what a refused
// entry does. Going in, a value is checked before it is stored, and the first failure shows a
// message and ends the rest of the pass. Going out, members are written without a range check. A
// property page builds on this: a failed exchange keeps the sheet from leaving it. The fixture
// loads the English texts first, since the messages are compared word for word.
class DataExchangeTest : public ::testing::Test {
protected:
    testsupport::LanguageScope language_{"ENG"};
    testsupport::MessageBoxAnswerer boxes_;
};

TEST_F(DataExchangeTest, NumbersComeInOnlyWhenTheyPassTheirChecks) {
    // Two messages are told apart: text that is no integer gets the plain one, a number outside
    // the limits gets the one with the range. 99999999999 does not fit 32 bits but is still a
    // number, so it gets the range message. Blanks around a number are ignored.
    const struct {
        const char* typed;
        std::int16_t expected; // the member after the exchange (it held 7)
        const char* message;   // "": none
    } cases[] = {
        {"800", 800, ""},
        {" 0 ", 0, ""},
        {"801", 7, "Enter an integer between 0 and 800."},
        {"-1", 7, "Enter an integer between 0 and 800."},
        {"12a", 7, "Enter an integer."},
        {"", 7, "Enter an integer."},
        {"99999999999", 7, "Enter an integer between 0 and 800."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A new answerer for each case starts its count at 0, so the boxes of earlier cases do not
        // add up.
        testsupport::MessageBoxAnswerer boxes;
        QLineEdit box;
        box.setText(QString::fromUtf8(c.typed));
        std::int16_t member = 7;
        DataExchange dx(DataExchange::Direction::In);
        dx.number(box, member, 0, 800);
        EXPECT_EQ(member, c.expected);
        EXPECT_EQ(dx.failed(), *c.message != '\0');
        ASSERT_EQ(boxes.count(), *c.message != '\0' ? 1U : 0U);
        if (boxes.count() == 1) {
            EXPECT_EQ(boxes.last().text, c.message);
        }
    }
}

TEST_F(DataExchangeTest, TheTypesRangeHoldsWithoutOneGivenAndOutWritesTheMember) {
    QLineEdit box;
    // 40000 does not fit a 16-bit member, whose range ends at 32767. It is refused and not wrapped
    // to a negative number.
    box.setText(QStringLiteral("40000"));
    std::int16_t member = 3;
    DataExchange in(DataExchange::Direction::In);
    in.number(box, member);
    EXPECT_EQ(member, 3);
    EXPECT_EQ(boxes_.last().text, "Enter an integer between -32768 and 32767.");

    DataExchange out(DataExchange::Direction::Out);
    member = -12;
    out.number(box, member, 0, 800); // out of range going out: shown as it is, no check
    EXPECT_EQ(box.text(), QStringLiteral("-12"));
    EXPECT_FALSE(out.failed());
}

TEST_F(DataExchangeTest, AFailedCheckStopsThePass) {
    QLineEdit first;
    QLineEdit second;
    QCheckBox check;
    QComboBox list;
    list.addItems({QStringLiteral("a"), QStringLiteral("b")});
    list.setCurrentIndex(1);
    check.setChecked(true);
    first.setText(QStringLiteral("x"));
    second.setText(QStringLiteral("5"));
    std::int32_t a = 1;
    std::int32_t b = 1;
    int checked = 0;
    int selected = 0;
    // The widgets hold 5, checked and index 1, all different from the members. Had the pass gone
    // on after the "x", b would be 5 and the last two would be 1.
    DataExchange dx(DataExchange::Direction::In);
    dx.number(first, a, 0, 9);
    dx.number(second, b, 0, 9);
    dx.check(check, checked);
    dx.selection(list, selected);
    EXPECT_EQ(boxes_.count(), 1U);
    EXPECT_EQ((std::array{a, b, checked, selected}), (std::array{1, 1, 0, 0}));
}

TEST_F(DataExchangeTest, TextsChecksListsAndRadiosBothWays) {
    QLineEdit text;
    QCheckBox check;
    QComboBox list;
    list.addItems({QStringLiteral("a"), QStringLiteral("b")});
    QRadioButton r0;
    QRadioButton r1;
    QRadioButton r2;
    const std::array<QAbstractButton*, 3> group{&r0, &r1, &r2};
    std::string name = "abcdef";
    int checked = 1;
    int selected = 1;
    int radio = 2;
    DataExchange out(DataExchange::Direction::Out);
    // The length given here also becomes the edit's own limit, so the user cannot type more than 4
    // characters.
    out.text(text, name, 4);
    out.check(check, checked);
    out.selection(list, selected);
    out.radio(group, radio);
    EXPECT_EQ(text.maxLength(), 4);
    EXPECT_TRUE(check.isChecked());
    EXPECT_EQ(list.currentIndex(), 1);
    EXPECT_TRUE(r2.isChecked());

    text.setText(QStringLiteral("xy"));
    check.setChecked(false);
    list.setCurrentIndex(0);
    r0.setChecked(true);
    // The radio buttons have no parent, so Qt does not treat them as one exclusive group. Without
    // this line r0 and r2 would both be checked.
    r2.setChecked(false);
    DataExchange in(DataExchange::Direction::In);
    in.text(text, name);
    in.check(check, checked);
    in.selection(list, selected);
    in.radio(group, radio);
    EXPECT_EQ(name, "xy");
    EXPECT_EQ((std::array{checked, selected, radio}), (std::array{0, 0, 0}));

    radio = -1; // none checked going out
    DataExchange none(DataExchange::Direction::Out);
    // r0 is still checked from the step before, so -1 has to clear a button and not merely leave
    // the group alone.
    none.radio(group, radio);
    EXPECT_FALSE(r0.isChecked() || r1.isChecked() || r2.isChecked());
}

// A page that keeps itself on show while its one box does not pass.
class NumberPage : public platqt::PropertyPage, public drovane::DataExchangeWindow {
public:
    NumberPage() : platqt::PropertyPage(10243) {}
    bool OnInitDialog() override {
        // The exchange dereferences this pointer, so the edit must exist before the first
        // UpdateData. The page is its parent and deletes it.
        box = new QLineEdit(this);
        return platqt::PropertyPage::OnInitDialog();
    }
    // False means that a check failed, and the sheet then stays on this page.
    bool OnKillActive() override { return UpdateData(true); }
    QLineEdit* box = nullptr;
    std::int16_t value = 5;

protected:
    void DoDataExchange(DataExchange& dx) override { dx.number(*box, value, 1, 20); }
};

TEST_F(DataExchangeTest, APageStaysOnShowWhileACheckFails) {
    platqt::PropertySheet sheet;
    auto* first = new NumberPage;
    auto* second = new NumberPage;
    sheet.AddPage(first);
    sheet.AddPage(second);
    ASSERT_TRUE(sheet.Create(nullptr));
    // 21 is one above the page's limit of 20, so the change is refused and the member keeps its 5.
    // The box is there to be filled because Create has already set up the first page.
    first->box->setText(QStringLiteral("21"));
    EXPECT_FALSE(sheet.SetActivePage(1));
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(first->value, 5);
    first->box->setText(QStringLiteral("20"));
    EXPECT_TRUE(sheet.SetActivePage(1));
    EXPECT_EQ(first->value, 20);
    // Only the refused change showed a message. The second one passed without a box.
    EXPECT_EQ(boxes_.count(), 1U);
}

TEST(LatchButton, OnlyItsOwnerPressesIt) {
    LatchButton button;
    QSignalSpy clicks(&button, &QPushButton::clicked);
    // A click is still signalled but does not change the pressed state in either direction, so the
    // owner has to call setPressed in answer to it.
    button.click();
    EXPECT_FALSE(button.isPressed());
    button.setPressed(true);
    button.click();
    EXPECT_TRUE(button.isPressed());
    EXPECT_EQ(clicks.count(), 2);
}

TEST_F(DataExchangeTest, UnitTextsFollowTheirCode) {
    // Compared with the loaded resource text, as this unit's name depends on the language. Codes
    // without a unit, such as 0 and -1, give an empty text.
    EXPECT_EQ(drovane::unitText(1), platqt::loadString(14000));
    EXPECT_EQ(drovane::unitText(2), "Hz");
    EXPECT_EQ(drovane::unitText(0), "");
    EXPECT_EQ(drovane::unitText(-1), "");
}

} // namespace
