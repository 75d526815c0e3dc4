#include "ui/controls/togglebutton.h"

#include <gtest/gtest.h>

namespace {

TEST(ToggleButton, LockedKeepsTheUserFromReleasingItButNotCode) {
    ToggleButton button(QStringLiteral("FWD"));
    int changes = 0;
    QObject::connect(&button, &ToggleButton::change, [&changes] { ++changes; });

    button.click();
    EXPECT_TRUE(button.value());
    button.setLocked(true);
    button.click();
    EXPECT_TRUE(button.value());
    EXPECT_EQ(changes, 1);

    button.setValue(false); // by code, also while locked
    EXPECT_FALSE(button.value());
    EXPECT_EQ(changes, 2);
    button.click(); // a locked button that is up can be pressed
    EXPECT_TRUE(button.value());
    EXPECT_EQ(changes, 3);

    button.setForeColor(platqt::makeColorRef(0, 0, 255));
    EXPECT_EQ(button.palette().color(QPalette::ButtonText), QColor(0, 0, 255));
}

} // namespace
