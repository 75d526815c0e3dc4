// The small controls as they paint and notify: the edit box's key notices, the colour button, edit and
// static, the combo box's line samples and remembered selection, and the seven-segment display.
#include "platform/qt/controlid.h"
#include "platform/qt/notifyevent.h"
#include "platform/qt/systemcolor.h"
#include "testsupport/controls.h"
#include "ui/controls/colorbutton.h"
#include "ui/controls/coloredit.h"
#include "ui/controls/colorstatic.h"
#include "ui/controls/comboboxen.h"
#include "ui/controls/editbox.h"
#include "ui/controls/linesample.h"
#include "ui/controls/staticcounter.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <vector>

namespace {

using platqt::makeColorRef;

using ParentWindow = testsupport::NotifiedWindow;

// Sends key events to an edit box and paints the other controls into images, then checks the
// notices and single pixels. Key notices go through the event queue to the parent, so the test has
// to deliver posted events before it reads them. The painting tests set colours, widths or modes
// first and render afterwards, since a pixel shows just the state at that paint. Pixel positions
// are picked from the geometry of the control: its edge, margins, line width or figure cells.
TEST(EditBox, KeyReleasesNotifyTheParent) {
    const struct {
        const char* name;
        int key;
        bool autoRepeat;
        bool pressedHere;
        int code; // 0: no notice
    } cases[] = {
        {"Enter", Qt::Key_Return, false, true, 210},
        {"keypad Enter", Qt::Key_Enter, false, true, 210},
        {"Up", Qt::Key_Up, false, true, 211},
        {"Down", Qt::Key_Down, false, true, 212},
        {"Escape", Qt::Key_Escape, false, true, 218},
        {"another key", Qt::Key_A, false, true, 0},
        {"auto-repeat", Qt::Key_Return, true, true, 0},
        {"Escape that closed another window", Qt::Key_Escape, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh parent and edit for each case, so that a key press remembered from one case
        // cannot count in the next. The parent owns the edit and deletes it at the end of the
        // pass.
        ParentWindow parent;
        auto* edit = new CUieEditBox(&parent);
        platqt::setControlId(edit, 11007);
        // The edit reports a release only if it saw the press too. An Escape that closes another
        // window leaves just its release here, and that must not reach the parent as notice 218.
        if (c.pressedHere) {
            QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
            QApplication::sendEvent(edit, &press);
        }
        QKeyEvent release(QEvent::KeyRelease, c.key, Qt::NoModifier, QString(), c.autoRepeat);
        QApplication::sendEvent(edit, &release);
        EXPECT_TRUE(parent.notices.empty()) << "posted, not sent";
        // Delivers the queued notice now, as no event loop runs in the test. Without this call the
        // list would stay empty for the keys that do notify.
        QCoreApplication::sendPostedEvents(&parent);
        if (c.code != 0) {
            EXPECT_EQ(parent.notices, (std::vector<ParentWindow::Notice>{{c.code, 11007}}));
        } else {
            EXPECT_TRUE(parent.notices.empty());
        }
    }
}

// Renders the widget at a fixed size without putting it on the screen, so that the pixel
// coordinates in the tests hold.
QImage grabbed(QWidget& widget, QSize size) {
    widget.resize(size);
    return widget.grab().toImage();
}

QColor at(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

TEST(ColorButton, FillsItselfInsideASunkenEdgeWithoutText) {
    CColorButton button;
    button.setText("never shown");
    QImage image = grabbed(button, {60, 24});
    const QColor blue(0, 0, 255);
    // Red sits in the low byte of a colour value and blue in the third, so 0xFF0000 is blue, not
    // red.
    EXPECT_EQ(button.m_crColor, 0xFF0000U);
    int otherInside = 0;
    // Leaves out a border of two pixels on every side: x runs from 2 to 57 of 60 and y from 2 to
    // 21 of 24. One pixel of text in between would raise the count.
    for (int y = 2; y < 22; ++y) {
        for (int x = 2; x < 58; ++x) {
            otherInside += at(image, x, y) == blue ? 0 : 1;
        }
    }
    EXPECT_EQ(otherInside, 0);
    EXPECT_NE(at(image, 0, 0), blue) << "the edge";

    button.m_crColor = makeColorRef(10, 200, 30);
    image = grabbed(button, {60, 24});
    EXPECT_EQ(at(image, 30, 12), QColor(10, 200, 30));
}

TEST(ColorEdit, ColoursAndReadOnly) {
    CColorEdit edit;
    EXPECT_EQ(edit.bkColor(), platqt::systemColor(platqt::COLOR_3DFACE));
    EXPECT_EQ(edit.textColor(), 0U);
    edit.SetBkColor(makeColorRef(250, 200, 0));
    EXPECT_EQ(at(grabbed(edit, {80, 24}), 40, 12), QColor(250, 200, 0));

    // The argument is more than a flag: 1 makes the edit read-only and keeps its colour, 0 makes
    // it writable and white, and 2 makes it read-only and white.
    edit.SetReadOnly(1);
    EXPECT_TRUE(edit.isReadOnly());
    EXPECT_EQ(edit.bkColor(), makeColorRef(250, 200, 0)) << "1 keeps the background";
    EXPECT_EQ(at(grabbed(edit, {80, 24}), 40, 12), QColor(250, 200, 0));
    edit.SetReadOnly(0);
    EXPECT_FALSE(edit.isReadOnly());
    EXPECT_EQ(edit.bkColor(), makeColorRef(255, 255, 255));
    // Sets a colour other than white again, as the call before has already whitened the background
    // and the next check would prove nothing.
    edit.SetBkColor(makeColorRef(250, 200, 0));
    edit.SetReadOnly(2);
    EXPECT_TRUE(edit.isReadOnly());
    EXPECT_EQ(edit.bkColor(), makeColorRef(255, 255, 255)) << "any value but 1 whitens it";
}

TEST(ColorStatic, TextModeInItsColoursAndLineModeAsASample) {
    CColorStatic label;
    EXPECT_EQ(label.bkColor(), platqt::systemColor(platqt::COLOR_3DFACE));
    label.SetBkColor(makeColorRef(0, 0, 128));
    EXPECT_EQ(at(grabbed(label, {100, 20}), 50, 10), QColor(0, 0, 128));

    label.SetLineMode(1);
    label.SetLineColor(makeColorRef(255, 0, 0));
    // A width of 3 centred on y = 10, the middle of the 20 pixel height, covers rows 9 to 11. Row
    // 3 stays in the menu colour.
    label.SetLineWidth(3);
    const QColor menu = platqt::systemQColor(platqt::COLOR_MENU);
    const QColor red(255, 0, 0);
    QImage image = grabbed(label, {100, 20});
    EXPECT_EQ(at(image, 50, 10), red);
    EXPECT_EQ(at(image, 50, 9), red);
    EXPECT_EQ(at(image, 50, 11), red);
    EXPECT_EQ(at(image, 50, 3), menu);
    EXPECT_EQ(at(image, 1, 10), menu) << "4 pixels in from either side";
    EXPECT_EQ(at(image, 98, 10), menu);

    label.SetLineWidth(1);
    label.SetLineStyle(2); // dots: gaps in the menu colour
    image = grabbed(label, {100, 20});
    // Counts the gaps along the line instead of testing fixed columns, so the test does not depend
    // on where the dot pattern starts. A solid line would give 0 of the 80 columns.
    int gaps = 0;
    for (int x = 10; x < 90; ++x) {
        gaps += at(image, x, 10) == menu ? 1 : 0;
    }
    EXPECT_GT(gaps, 10);
}

TEST(ComboBoxEn, DrawsItemsByTheSamplePens) {
    CComboBoxEn combo;
    for (const char* item : {"1", "2", "3", "4"}) {
        combo.addItem(item);
    }
    combo.SetItemHeight(20);
    EXPECT_EQ(combo.MeasureItem(), 20);
    combo.SetDrawMode(drovane::kComboWidthSamples);
    combo.SetLineColor(makeColorRef(0, 0, 255));

    QImage image(100, 20, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        combo.DrawItem(painter, QRect(0, 0, 100, 20), 3, false, false);
    }
    const QColor blue(0, 0, 255);
    const QColor window = platqt::systemQColor(platqt::COLOR_WINDOW);
    // Item 3: width 4 across y = 10, 8 pixels in.
    EXPECT_EQ(image.pixelColor(50, 9), blue);
    EXPECT_EQ(image.pixelColor(50, 11), blue);
    EXPECT_EQ(image.pixelColor(50, 4), window);
    // Column 96 lies in the margin of 8 pixels at the right, which takes up columns 92 to 99.
    EXPECT_EQ(image.pixelColor(96, 10), window);

    {
        QPainter painter(&image);
        // Draws over the image of the item before without clearing it, so the highlight at y = 4
        // also shows that an item paints its whole background.
        combo.DrawItem(painter, QRect(0, 0, 100, 20), 0, true, false);
    }
    EXPECT_EQ(image.pixelColor(50, 10), QColor(Qt::white)) << "a selected sample is white";
    EXPECT_EQ(image.pixelColor(50, 4), platqt::systemQColor(platqt::COLOR_HIGHLIGHT));

    combo.SetDrawMode(drovane::kComboTextOnly);
    {
        QPainter painter(&image);
        // Black is neither the window colour nor left from an earlier item, so the window colour
        // in the middle can come only from this call.
        image.fill(Qt::black);
        combo.DrawItem(painter, QRect(0, 0, 100, 20), 1, false, false);
    }
    EXPECT_EQ(image.pixelColor(50, 10), window) << "text only";
}

TEST(ComboBoxEn, RemembersTheSelectionUntilItsItemIsThere) {
    CComboBoxEn combo;
    // The call returns -1 as the list is empty, but index 2 is kept. Once the third item has been
    // added, it becomes the selection without another call.
    EXPECT_EQ(combo.SetCurSel(2), -1);
    for (const char* item : {"solid", "dash", "dot", "dash-dot"}) {
        combo.addItem(item);
    }
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_EQ(combo.SetCurSel(1), 1);
    EXPECT_EQ(combo.GetCurSel(), 1);
    // Index 9 is past the four items, so the call fails and also drops the selection of item 1.
    EXPECT_EQ(combo.SetCurSel(9), -1);
    EXPECT_EQ(combo.GetCurSel(), -1);

    combo.setItemData(0, 5);
    EXPECT_FALSE(combo.itemDataIsZero(0));
    // An item whose data was never set counts as zero, while an index without an item does not.
    EXPECT_TRUE(combo.itemDataIsZero(1));
    EXPECT_FALSE(combo.itemDataIsZero(4)) << "no item";
}

TEST(StaticCounter, PaintsLitAndDimmedFiguresAndKeepsItsFirstMetrics) {
    CStaticCounter counter;
    EXPECT_EQ(counter.text(), "0");
    counter.SetValue(-1.5);
    EXPECT_EQ(counter.text(), "-1.50");
    counter.SetText("8");

    // Height 40: s = 2, L = 14, cells 22 wide; '8' at position 7 (x 154), its dimmed figure at 0.
    QImage image(200, 40, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        counter.paint(painter, QRect(0, 0, 200, 40));
    }
    EXPECT_EQ(image.pixelColor(160, 2), QColor(0, 255, 0)) << "segment a of the 8";
    EXPECT_EQ(image.pixelColor(9, 2), QColor(0, 85, 0)) << "the dimmed figure";
    EXPECT_EQ(image.pixelColor(80, 2), QColor(Qt::black));

    // Later paints keep the metrics of the first, whatever the height.
    QImage taller(200, 80, QImage::Format_RGB32);
    // The counter has painted once at height 40, so it still uses 22 pixel cells here. Larger
    // cells would move position 7 to the right, away from the pixel at x = 160, and the row y = 60
    // lies below the small figures.
    counter.SetShowUnlit(0);
    counter.SetSegmentColor(makeColorRef(255, 0, 0));
    counter.SetBkColor(makeColorRef(0, 0, 64));
    {
        QPainter painter(&taller);
        counter.paint(painter, QRect(0, 0, 200, 80));
    }
    EXPECT_EQ(taller.pixelColor(160, 2), QColor(255, 0, 0));
    EXPECT_EQ(taller.pixelColor(9, 2), QColor(0, 0, 64)) << "unlit segments switched off";
    EXPECT_EQ(taller.pixelColor(160, 60), QColor(0, 0, 64));

    // The special value makes the counter take the system's button text and face colours in place
    // of the ones set above.
    counter.SetSegmentColor(CStaticCounter::kSystemDefault);
    counter.SetBkColor(CStaticCounter::kSystemDefault);
    {
        QPainter painter(&taller);
        counter.paint(painter, QRect(0, 0, 200, 80));
    }
    EXPECT_EQ(taller.pixelColor(160, 2), platqt::systemQColor(platqt::COLOR_BTNTEXT));
    EXPECT_EQ(taller.pixelColor(80, 60), platqt::systemQColor(platqt::COLOR_3DFACE));
}

} // namespace
