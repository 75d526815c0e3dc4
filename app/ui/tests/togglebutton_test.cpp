#include "ui/controls/togglebutton.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPixmap>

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

// The frequency's Set turns blue once written, and is disabled when the source goes back to the inverter:
// it must then look disabled, with no blue caption.
TEST(ToggleButton, ADisabledButtonDrawsItsCaptionGreyWhateverItsColour) {
    const auto bluePixels = [](ToggleButton& button) {
        const QImage image = button.grab().toImage();
        int blue = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                blue += c.blue() > c.red() + 100 && c.blue() > c.green() + 100 ? 1 : 0;
            }
        }
        return blue;
    };
    ToggleButton button(QStringLiteral("Set"));
    button.resize(80, 24);
    button.setForeColor(platqt::makeColorRef(0, 0, 255));
    ASSERT_GT(bluePixels(button), 0) << "enabled, the caption is blue";
    button.setEnabled(false);
    EXPECT_EQ(bluePixels(button), 0);
}

} // namespace
