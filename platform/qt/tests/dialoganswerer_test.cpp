// The dialog answerer: acts on the next modal dialog from within its modal run and ends it, through nested
// runs, and rejects a dialog it has no answer for.
#include "testsupport/dialoganswerer.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>

namespace {

TEST(DialogAnswerer, ActsOnNestedModalRunsAndEndsEach) {
    testsupport::DialogAnswerer answerer;
    int innerResult = -1;
    bool actedWhileRunning = false;
    answerer.answer(
        [&](QDialog& outer) {
            actedWhileRunning = outer.isVisible();
            QDialog inner(&outer);
            inner.setWindowTitle("inner");
            innerResult = inner.exec(); // no answer queued for it: rejected
            outer.findChild<QLineEdit*>()->setText("typed");
        },
        QDialog::Accepted);

    QDialog outer;
    outer.setWindowTitle("outer");
    auto* edit = new QLineEdit(&outer);
    EXPECT_EQ(outer.exec(), QDialog::Accepted);
    EXPECT_TRUE(actedWhileRunning);
    EXPECT_EQ(innerResult, QDialog::Rejected);
    EXPECT_EQ(edit->text(), "typed");
    ASSERT_EQ(answerer.count(), 2U);
    EXPECT_EQ(answerer.dialogs()[0].title, "outer");
    EXPECT_EQ(answerer.dialogs()[1].title, "inner");
    EXPECT_EQ(answerer.pendingAnswers(), 0U);
}

TEST(DialogAnswerer, ADialogThatTheActionEndsKeepsItsOwnResult) {
    testsupport::DialogAnswerer answerer;
    answerer.answer([](QDialog& dialog) { dialog.done(7); }, QDialog::Accepted);
    QDialog dialog;
    EXPECT_EQ(dialog.exec(), 7);
}

TEST(DialogAnswerer, AModelessDialogIsLeftAlone) {
    testsupport::DialogAnswerer answerer;
    QDialog dialog;
    dialog.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(answerer.count(), 0U);
}

} // namespace
