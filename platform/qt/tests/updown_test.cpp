// The up-down control: steps by arrow, key and code within a range in either direction, the owner's delta
// handler that hears every step and may refuse it, and the buddy's keys.
#include "platform/qt/updown.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

using platqt::UpDown;

// Steps an up-down control through its step method, its two arrow buttons and the keyboard, and
// checks the position that results. A step first goes to the delta handler with the current
// position and the proposed change; only if the handler lets it pass is the position moved and
// kept within the range. Up means towards the upper bound, whichever bound is the larger number.
TEST(UpDown, StepsStayWithinTheRangeInEitherDirection) {
    struct Case {
        int lower;
        int upper;
        int start;
        bool up;
        int pos;
        int delta; // what the handler hears
    };
    // With 100 as lower and 0 as upper, up counts downwards: from 10 the handler hears -1 and the
    // position becomes 9. From 0 it hears -1 as well, but the position stays.
    const Case cases[] = {
        {1, 255, 10, true, 11, 1},    {1, 255, 10, false, 9, -1}, {1, 255, 255, true, 255, 1},
        {1, 255, 1, false, 1, -1},    {100, 0, 10, true, 9, -1},  {100, 0, 0, true, 0, -1},
        {100, 0, 100, false, 100, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.lower << ".." << c.upper << " from " << c.start << (c.up ? " up" : " down"));
        UpDown control;
        control.setRange(c.lower, c.upper);
        control.setPos(c.start);
        std::vector<std::pair<int, int>> heard;
        control.setDeltaHandler([&](int pos, int delta) {
            heard.emplace_back(pos, delta);
            // False lets the step go ahead; true would refuse it.
            return false;
        });
        QSignalSpy moved(&control, &UpDown::positionChanged);
        control.step(c.up);
        EXPECT_EQ(control.pos(), c.pos);
        ASSERT_EQ(heard.size(), 1U); // heard even at an end of the range
        EXPECT_EQ(heard[0], std::pair(c.start, c.delta));
        EXPECT_EQ(moved.count(), c.pos == c.start ? 0 : 1);
    }
}

TEST(UpDown, TheOwnerMayRefuseAStep) {
    UpDown control;
    control.setRange(1, 255);
    control.setPos(5);
    control.setDeltaHandler([](int, int delta) { return delta > 0; });
    control.step(true);
    EXPECT_EQ(control.pos(), 5);
    control.step(false);
    EXPECT_EQ(control.pos(), 4);
}

TEST(UpDown, ArrowsKeysAndTheBuddysKeysStep) {
    QWidget window;
    auto* edit = new QLineEdit(&window);
    auto* control = new UpDown(&window);
    control->setRange(1, 255);
    control->setPos(50);
    control->setBuddy(edit);
    window.show();
    const auto buttons = control->findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 2);
    for (QToolButton* button : buttons) {
        // Read afresh for each button, so the check holds in whichever order the buttons are
        // found. One adds and the other subtracts, which leaves 50 for the keys below.
        const int before = control->pos();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(control->pos(), before + (button->arrowType() == Qt::UpArrow ? 1 : -1));
    }
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(control->pos(), 51);
    QTest::keyClick(control, Qt::Key_Down);
    EXPECT_EQ(control->pos(), 50);
    QTest::keyClick(edit, Qt::Key_A);
    // The text is this letter alone, so the steps before it wrote no number into the edit.
    EXPECT_EQ(edit->text(), "a"); // other keys still reach the edit
    // Setting a position beyond the range brings it to the nearest bound.
    control->setPos(1000);
    EXPECT_EQ(control->pos(), 255);
}

} // namespace
