// The line-style dialog over the shipped English library: what it opens with for a record, what the
// style and width lists let through, and what OK and Cancel leave in the record.
#include "ids/resourceids.h"
#include "testsupport/controls.h"
#include "testsupport/dialoganswerer.h"
#include "testsupport/languagescope.h"
#include "trace/settings/tracelinecolordlg.h"
#include "ui/controls/colorbutton.h"
#include "ui/controls/comboboxen.h"

#include <gtest/gtest.h>
#include <QColorDialog>
#include <QLabel>

using drovane::TraceLineStyle;

namespace {

// The tests call the dialog's handlers directly, with OnInitDialog first because it fills the
// lists and shows the record. Only the cancel test goes through exec().
class LineStyleDialog : public ::testing::Test {
protected:
    // As a fixture member it is in place before a test body builds its dialog and outlives every
    // dialog local to that body.
    testsupport::LanguageScope language_{"ENG"};
};

TEST_F(LineStyleDialog, OpensWithTheWidthASolidLineMayHave) {
    // shownWidthItem is a list position, one less than the width. Width 9 is capped at 6, the last
    // of the six items, so item 5 is shown and OK stores 6. Width 0 is raised to 1, item 0. With
    // style 3 the record's width 4 is dropped for 1, since that style takes no other.
    const struct {
        TraceLineStyle record;
        int shownStyle;
        int shownWidthItem;
        bool widthsEnabled;
        TraceLineStyle afterOk;
    } cases[] = {
        {{0x123456, 3, 4}, 3, 0, false, {0x123456, 3, 1}},
        {{0x00FF00, 0, 9}, 0, 5, true, {0x00FF00, 0, 6}},
        {{0, 0, 0}, 0, 0, true, {0, 0, 1}},
        {{0, 0, 3}, 0, 2, true, {0, 0, 3}},
        {{0, 7, 2}, 0, 1, true, {0, 0, 2}}, // a style the dialog does not offer is solid
        {{0, -1, 4}, 0, 3, true, {0, 0, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.record.nKind << " width " << c.record.nThickness);
        // The dialog writes through the pointer it is given, so it gets a copy and the table row
        // stays available as the expected value.
        TraceLineStyle record = c.record;
        CTraceLineColorDlg dialog(nullptr, &record);
        dialog.OnInitDialog();
        EXPECT_EQ(dialog.styleList->count(), 5);
        EXPECT_EQ(dialog.widthList->count(), 6);
        EXPECT_EQ(dialog.styleList->GetCurSel(), c.shownStyle);
        EXPECT_EQ(dialog.widthList->GetCurSel(), c.shownWidthItem);
        EXPECT_EQ(dialog.widthList->isEnabled(), c.widthsEnabled);
        EXPECT_EQ(testsupport::control<QLabel>(dialog, drovane::kIdcLineWidthLabel).isEnabled(),
                  c.widthsEnabled);
        EXPECT_EQ(dialog.colorButton->m_crColor, static_cast<platqt::ColorRef>(c.record.nColor));
        EXPECT_EQ(record, c.record); // nothing written before OK
        dialog.OnOK();
        EXPECT_EQ(record, c.afterOk);
    }
}

TEST_F(LineStyleDialog, OnlyASolidLineTakesAWidth) {
    TraceLineStyle record{0, 2, 1};
    CTraceLineColorDlg dialog(nullptr, &record);
    dialog.OnInitDialog();
    ASSERT_FALSE(dialog.widthList->isEnabled());

    // Selecting an item and running its handler are separate steps here: OnStyleChange works from
    // the selection already made.
    dialog.styleList->SetCurSel(0);
    dialog.OnStyleChange();
    EXPECT_TRUE(dialog.widthList->isEnabled());
    dialog.widthList->SetCurSel(2);
    dialog.OnWidthChange();
    EXPECT_EQ(dialog.widthList->GetCurSel(), 2);

    // Leaving the solid style has to undo the width chosen above: item 2 falls back to item 0, so
    // OK cannot store width 3 with a style that does not take it.
    dialog.styleList->SetCurSel(2);
    dialog.OnStyleChange();
    EXPECT_FALSE(dialog.widthList->isEnabled());
    EXPECT_EQ(dialog.widthList->GetCurSel(), 0);
    dialog.widthList->SetCurSel(4); // a width chosen all the same goes back to 1
    dialog.OnWidthChange();
    EXPECT_EQ(dialog.widthList->GetCurSel(), 0);
    dialog.OnOK();
    EXPECT_EQ(record, (TraceLineStyle{0, 2, 1}));
}

TEST_F(LineStyleDialog, TheColourDialogChangesTheColourOnlyWithOk) {
    testsupport::DialogAnswerer dialogs;
    TraceLineStyle record{0x0000FF, 0, 2};
    CTraceLineColorDlg dialog(nullptr, &record);
    dialog.OnInitDialog();
    // A default QColor is invalid, so the comparison below fails if the answer never ran.
    QColor offered;
    // The answer has to be in place before OnColor, which opens the colour dialog. The cast to a
    // reference throws if some other dialog appears.
    dialogs.answer(
        [&offered](QDialog& d) {
            auto& colours = dynamic_cast<QColorDialog&>(d);
            offered = colours.currentColor();
            colours.setCurrentColor(QColor(0x10, 0x20, 0x30));
        },
        QDialog::Rejected);
    dialog.OnColor();
    // The record keeps red in the lowest byte, so 0x0000FF is offered as pure red. In the other
    // direction (0x10, 0x20, 0x30) becomes 0x302010.
    EXPECT_EQ(offered, QColor(0xFF, 0, 0));
    EXPECT_EQ(dialog.color, 0x0000FFU);

    dialogs.answer(
        [](QDialog& d) { dynamic_cast<QColorDialog&>(d).setCurrentColor(QColor(0x10, 0x20, 0x30)); },
        QDialog::Accepted);
    dialog.OnColor();
    EXPECT_EQ(dialog.colorButton->m_crColor, 0x302010U);
    // An accepted colour reaches the button at once but stays out of the record until the line
    // dialog itself is accepted.
    EXPECT_EQ(record.nColor, 0x0000FF);
    dialog.OnOK();
    EXPECT_EQ(record, (TraceLineStyle{0x302010, 0, 2}));
}

TEST_F(LineStyleDialog, CancelOrNoRecordWritesNothing) {
    testsupport::DialogAnswerer dialogs;
    TraceLineStyle record{0x0000FF, 1, 1};
    {
        CTraceLineColorDlg dialog(nullptr, &record);
        // The style is changed from 1 to 4 before the rejection, so an unchanged record shows that
        // the edit was discarded and not that nothing was edited.
        dialogs.answer([](QDialog& d) { static_cast<CTraceLineColorDlg&>(d).styleList->SetCurSel(4); },
                       QDialog::Rejected);
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    }
    EXPECT_EQ(record, (TraceLineStyle{0x0000FF, 1, 1}));
    // Without a record the dialog still opens on width item 0, and OK closes it as accepted with
    // nowhere to write.
    CTraceLineColorDlg without(nullptr, nullptr);
    without.OnInitDialog();
    EXPECT_EQ(without.widthList->GetCurSel(), 0);
    without.OnOK();
    EXPECT_EQ(without.result(), QDialog::Accepted);
}

TEST_F(LineStyleDialog, ShowsItsTexts) {
    TraceLineStyle record{};
    CTraceLineColorDlg dialog(nullptr, &record);
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Line Style"));
    EXPECT_EQ(testsupport::control<QLabel>(dialog, drovane::kIdcLineWidthLabel).text(),
              QStringLiteral("Width:"));
}

} // namespace
