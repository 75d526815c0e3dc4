/*
 * Tests message boxes in two ways: on real QMessageBox widgets, which are inspected and pressed
 * while they are up, and through a scripted answerer that takes the place of the box. Blocking
 * calls return the answer themselves, so the real ones have to be worked from a timer inside their
 * own event loop. Boxes opened for one window return at once and hand the answer to a callback
 * later, so those tests pump events before they look. The handler, the main window and the
 * application name are shared by the whole process, and a test that changes one puts it back.
 */
#include "platform/qt/mainwindow.h"
#include "platform/qt/messagebox.h"
#include "testsupport/eventpump.h"
#include "testsupport/messageboxanswerer.h"

#include <array>
#include <functional>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <memory>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using namespace platqt;

// Runs the real box: the installed guard is set aside, and inspect() gets the box once it is up.
int showReal(const MessageBoxRequest& request, const std::function<void(QMessageBox&)>& inspect) {
    // With an empty handler showMessageBox() puts up the real box. The handler it replaces comes
    // back here and is reinstalled once the box has been answered.
    const MessageBoxHandler guard = setMessageBoxHandler({});
    bool seen = false;
    QTimer poll;
    // showMessageBox() blocks until the box is answered, so only something run by the box's own
    // event loop can reach it. inspect() has to close the box, or the call would not return.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            box != nullptr && !seen) {
            // Set before inspect() runs, so that a further tick cannot call it again if it lets
            // events through.
            seen = true;
            inspect(*box);
        }
    });
    poll.start(5);
    const int answer = showMessageBox(request);
    setMessageBoxHandler(guard);
    EXPECT_TRUE(seen);
    return answer;
}

QAbstractButton* buttonOf(QMessageBox& box, QMessageBox::StandardButton which) {
    return box.button(which);
}

// One style and the box it should give. The buttons stand in the order of messageBoxButtons(),
// because the test presses buttons[i] and expects the id at the same index.
struct StyleCase {
    unsigned style;
    std::vector<QMessageBox::StandardButton> buttons;
    QMessageBox::Icon icon;
    QMessageBox::StandardButton defaultButton;
};

// A box answers once, so each style is shown anew for each of its buttons: MB_YESNOCANCEL three
// times, to press Yes, No and Cancel in turn.
TEST(MessageBox, RealBoxShowsTheStyleAndAnswersTheButtonPressed) {
    using B = QMessageBox;
    const StyleCase cases[] = {
        {MB_OK, {B::Ok}, B::NoIcon, B::Ok},
        {MB_OKCANCEL | MB_ICONEXCLAMATION, {B::Ok, B::Cancel}, B::Warning, B::Ok},
        {MB_ABORTRETRYIGNORE | MB_ICONHAND | MB_DEFBUTTON2,
         {B::Abort, B::Retry, B::Ignore},
         B::Critical,
         B::Retry},
        {MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3,
         {B::Yes, B::No, B::Cancel},
         B::Question,
         B::Cancel},
        {MB_YESNO | MB_ICONINFORMATION | MB_DEFBUTTON2, {B::Yes, B::No}, B::Information, B::No},
        {MB_RETRYCANCEL | MB_DEFBUTTON3, {B::Retry, B::Cancel}, B::NoIcon, B::Retry}, // no third button
    };
    for (const auto& c : cases) {
        const std::vector<int> ids = messageBoxButtons(c.style);
        // Stops the test on a mismatch, since the loop below uses positions in ids to index
        // c.buttons.
        ASSERT_EQ(ids.size(), c.buttons.size());
        for (std::size_t press = 0; press < ids.size(); ++press) {
            MessageBoxRequest request;
            // The tags have to appear as typed, not as bold text, and the bytes beyond ASCII must
            // survive as UTF-8, which is what toStdString() gives back.
            request.text = "Line one\nzwei <b>drei</b> \xE4\xB8\xAD";
            request.caption = "Caption \xE6\x96\x87";
            request.style = c.style;
            const int answer = showReal(request, [&](QMessageBox& box) {
                EXPECT_EQ(box.windowTitle().toStdString(), request.caption);
                EXPECT_EQ(box.text().toStdString(), request.text);
                EXPECT_EQ(box.textFormat(), Qt::PlainText);
                EXPECT_EQ(box.icon(), c.icon);
                EXPECT_EQ(box.buttons().size(), static_cast<qsizetype>(c.buttons.size()));
                EXPECT_EQ(box.defaultButton(), buttonOf(box, c.defaultButton));
                buttonOf(box, c.buttons[press])->click();
            });
            EXPECT_EQ(answer, ids[press]) << "style " << c.style << " button " << press;
        }
    }
}

// reject() ends the box with no button clicked, so the answer must come from the style: IDCANCEL
// where Cancel is offered, IDOK when OK stands alone.
TEST(MessageBox, ClosingTheBoxAnswersCancelOrItsOnlyButton) {
    const std::pair<unsigned, int> cases[] = {
        {MB_OK, IDOK}, {MB_OKCANCEL, IDCANCEL}, {MB_YESNOCANCEL, IDCANCEL}, {MB_RETRYCANCEL, IDCANCEL}};
    for (const auto& [style, expected] : cases) {
        MessageBoxRequest request;
        request.style = style;
        EXPECT_EQ(showReal(request, [](QMessageBox& box) { box.reject(); }), expected) << style;
    }
}

// An icon is added only to a style that has none: the exclamation mark for OK and OK/Cancel, the
// question mark for the Yes/No styles, nothing for the Retry styles. Other bits, such as
// MB_DEFBUTTON2, pass through unchanged.
TEST(MessageBox, FrameworkDefaultIcon) {
    const std::pair<unsigned, unsigned> cases[] = {
        {MB_OK, MB_OK | MB_ICONEXCLAMATION},
        {MB_OKCANCEL, MB_OKCANCEL | MB_ICONEXCLAMATION},
        {MB_YESNO, MB_YESNO | MB_ICONQUESTION},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, MB_YESNOCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION},
        {MB_RETRYCANCEL, MB_RETRYCANCEL},
        {MB_ABORTRETRYIGNORE, MB_ABORTRETRYIGNORE},
        {MB_OK | MB_ICONINFORMATION, MB_OK | MB_ICONINFORMATION},
        {MB_YESNO | MB_ICONHAND, MB_YESNO | MB_ICONHAND},
    };
    for (const auto& [style, expected] : cases) {
        EXPECT_EQ(withFrameworkDefaultIcon(style), expected) << style;
    }
}

TEST(MessageBox, FrameworkBoxTakesTheApplicationNameAndOwner) {
    const QString savedName = QApplication::applicationName();
    QApplication::setApplicationName("Framework Title");
    auto main = std::make_unique<QWidget>();
    setMainWindow(main.get());
    testsupport::MessageBoxAnswerer answerer;
    answerer.answer(IDNO);
    EXPECT_EQ(frameworkMessageBox("Go on?", MB_YESNO, 1234), IDNO);
    const auto& box = answerer.last();
    EXPECT_EQ(box.caption, "Framework Title");
    EXPECT_EQ(box.text, "Go on?");
    // The call named no icon; the question mark was filled in for MB_YESNO before the request
    // reached the handler.
    EXPECT_EQ(box.style, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(box.helpId, 1234u);
    EXPECT_FALSE(box.beep);
    EXPECT_EQ(box.owner, main.get());
    // Later tests count on there being no main window.
    setMainWindow(nullptr);
    QApplication::setApplicationName(savedName);
}

TEST(MessageBox, OwnerIsTheFocusedWindowThenTheMainWindow) {
    // Holds only if earlier tests left neither a main window nor a focused widget behind.
    EXPECT_EQ(defaultMessageOwner(), nullptr);
    auto main = std::make_unique<QWidget>();
    setMainWindow(main.get());
    EXPECT_EQ(defaultMessageOwner(), main.get());

    QWidget dialog;
    auto* edit = new QLineEdit(&dialog);
    dialog.show();
    // A widget gets the application's focus only in the active window, so this comes before
    // setFocus().
    QApplication::setActiveWindow(&dialog);
    edit->setFocus();
    // Without the focus the next check would be testing the fallback to the main window instead.
    ASSERT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(defaultMessageOwner(), &dialog);
    // Takes the focus away again, so that the last check finds neither a focused window nor a main
    // one.
    dialog.hide();
    QApplication::setActiveWindow(nullptr);

    main.reset();
    EXPECT_EQ(mainWindow(), nullptr); // a destroyed main window is forgotten
    EXPECT_EQ(defaultMessageOwner(), nullptr);
}

// Two answers are queued for four boxes. The first two use them up in order, and the other two get
// what backOutAnswer() gives for their styles.
TEST(MessageBoxAnswerer, AnswersInOrderThenBacksOut) {
    testsupport::MessageBoxAnswerer answerer;
    answerer.answer(IDRETRY);
    answerer.answer(IDYES);
    MessageBoxRequest retry;
    retry.style = MB_RETRYCANCEL | MB_ICONEXCLAMATION;
    MessageBoxRequest yesNo;
    yesNo.style = MB_YESNO;
    EXPECT_EQ(showMessageBox(retry), IDRETRY);
    EXPECT_EQ(showMessageBox(yesNo), IDYES);
    EXPECT_EQ(showMessageBox(retry), IDCANCEL); // nothing queued: never Retry again
    EXPECT_EQ(showMessageBox(yesNo), IDNO);
    EXPECT_EQ(answerer.count(), 4u);
    EXPECT_EQ(answerer.answersGiven(), (std::vector<int>{IDRETRY, IDYES, IDCANCEL, IDNO}));
}

// Backing out means Cancel where the box has it, otherwise No or Abort, and OK when there is
// nothing else to press.
TEST(MessageBoxAnswerer, BackOutAnswers) {
    EXPECT_EQ(testsupport::backOutAnswer(MB_OK), IDOK);
    EXPECT_EQ(testsupport::backOutAnswer(MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(testsupport::backOutAnswer(MB_ABORTRETRYIGNORE), IDABORT);
    EXPECT_EQ(testsupport::backOutAnswer(MB_YESNOCANCEL), IDCANCEL);
    EXPECT_EQ(testsupport::backOutAnswer(MB_YESNO), IDNO);
    EXPECT_EQ(testsupport::backOutAnswer(MB_RETRYCANCEL), IDCANCEL);
}

// Carries the answer out of the function below, whose test failure is caught by the macro that
// runs it.
int answerToAnOkBox = 0;

void answerYesToAnOkBox() {
    testsupport::MessageBoxAnswerer answerer;
    answerer.answer(IDYES);
    MessageBoxRequest ok;
    ok.text = "only OK";
    answerToAnOkBox = showMessageBox(ok);
}

TEST(MessageBoxAnswerer, AnAnswerTheBoxDoesNotOfferFailsTheTest) {
    // The macro passes only if exactly one non-fatal failure with this text is raised, and keeps
    // it from failing this test. The box is still answered, with IDOK as its back-out answer.
    EXPECT_NONFATAL_FAILURE(answerYesToAnOkBox(), "is not a button of the box");
    EXPECT_EQ(answerToAnOkBox, IDOK);
}

TEST(MessageBoxAnswerer, RestoresTheHandlerItReplaced) {
    int outer = 0;
    // Captures a local by reference, so it must be taken out again before the test returns.
    const MessageBoxHandler saved = setMessageBoxHandler([&](const MessageBoxRequest&) {
        ++outer;
        return IDOK;
    });
    {
        testsupport::MessageBoxAnswerer inner;
        (void)showMessageBox({});
        EXPECT_EQ(inner.count(), 1u);
    }
    (void)showMessageBox({});
    // The first call went to inner and left this at 0; the second, after inner was destroyed,
    // reached the outer handler.
    EXPECT_EQ(outer, 1);
    setMessageBoxHandler(saved);
}

// Two windows side by side in one main window, as two document windows are, each with a button.
class TwoWindows : public ::testing::Test {
protected:
    TwoWindows() {
        main_.resize(700, 400);
        for (int i = 0; i < 2; ++i) {
            // main_ owns the windows and each window its button. Window 0 covers x from 20 to 339
            // and window 1 from 360 to 679, so a click meant for one cannot land on the other.
            windows_[i] = new QWidget(&main_);
            windows_[i]->setGeometry(20 + i * 340, 20, 320, 300);
            buttons_[i] = new QPushButton(QStringLiteral("Press"), windows_[i]);
            buttons_[i]->setGeometry(10, 10, 100, 30);
            QObject::connect(buttons_[i], &QPushButton::clicked, [this, i] { ++presses_[i]; });
        }
        main_.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&main_));
    }

    // Returns while the box is still up. The callback keeps a reference to answers, which
    // therefore has to outlive the wait for the answer.
    void open(int window, std::string text, std::vector<int>& answers, unsigned style = MB_OK) {
        MessageBoxRequest request;
        request.text = std::move(text);
        request.caption = "Caption";
        request.style = style;
        request.owner = windows_[window];
        openMessageBox(request, [&answers](int id) { answers.push_back(id); });
    }

    QWidget main_;
    std::array<QWidget*, 2> windows_{};
    std::array<QPushButton*, 2> buttons_{};
    // Clicks that got through to each button; a count that stays put shows that the window was
    // held back.
    std::array<int, 2> presses_{};
};

TEST_F(TwoWindows, AnOpenBoxHoldsBackOnlyItsOwnWindow) {
    const testsupport::RealMessageBoxes real;
    std::vector<int> answers;
    open(0, "About the first window", answers, MB_RETRYCANCEL);
    const auto shown = testsupport::shownMessageBoxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(openMessageBoxCount(), 1);
    EXPECT_EQ(shown[0]->text().toStdString(), "About the first window");

    QTest::mouseClick(buttons_[1], Qt::LeftButton);
    EXPECT_EQ(presses_[1], 1) << "the other window takes the click";
    QTest::mouseClick(buttons_[0], Qt::LeftButton);
    EXPECT_EQ(presses_[0], 0) << "the box's own window does not";
    EXPECT_TRUE(answers.empty());

    QTest::mouseClick(shown[0]->button(QMessageBox::Retry), Qt::LeftButton);
    // The answer comes through the event loop, so the click alone is not enough to see it.
    ASSERT_TRUE(testsupport::pumpUntil([&answers] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<int>{IDRETRY});
    EXPECT_EQ(openMessageBoxCount(), 0);
    QTest::mouseClick(buttons_[0], Qt::LeftButton);
    EXPECT_EQ(presses_[0], 1) << "answered: the window is free again";
}

TEST_F(TwoWindows, BoxesOfTwoWindowsAndAModalOneNeverCoverEachOther) {
    const testsupport::RealMessageBoxes real;
    std::vector<int> answers;
    // Both windows in the same place, as windows cascaded over each other are.
    windows_[1]->setGeometry(windows_[0]->geometry());
    // Boxes wider than their windows leave little room, so they would overlap unless their
    // placement took account of one another.
    const std::string longText = "A text long enough to make a wide box, longer than either window is "
                                 "wide, on two lines\nthe second line of the text";
    open(0, longText, answers);
    open(1, longText, answers);
    const auto shown = testsupport::shownMessageBoxes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_FALSE(shown[0]->frameGeometry().intersects(shown[1]->frameGeometry()));

    MessageBoxRequest modal;
    // It has the text and the owner of the first open box, which makes that box's place the likely
    // one to collide with.
    modal.text = longText;
    modal.owner = windows_[0];
    EXPECT_EQ(showReal(modal,
                       [&shown](QMessageBox& box) {
                           for (const QMessageBox* open : shown) {
                               EXPECT_FALSE(box.frameGeometry().intersects(open->frameGeometry()));
                           }
                           // Ends only the modal box, which is why the other two are still
                           // unanswered afterwards.
                           box.accept();
                       }),
              IDOK);
    EXPECT_TRUE(answers.empty()) << "the boxes of the windows wait for their own answers";
}

TEST_F(TwoWindows, ABoxGoesWithItsWindowUnanswered) {
    const testsupport::RealMessageBoxes real;
    std::vector<int> answers;
    open(1, "About the second window", answers);
    ASSERT_EQ(testsupport::shownMessageBoxes().size(), 1u);
    // The button is deleted along with its window, so buttons_[1] must not be used from here on.
    delete windows_[1];
    ASSERT_TRUE(testsupport::pumpUntil([] { return testsupport::shownMessageBoxes().empty(); }));
    // Gives a late answer time to arrive, as the box vanishing does not yet prove that no callback
    // follows.
    testsupport::pump(std::chrono::milliseconds(20));
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(openMessageBoxCount(), 0);
}

TEST_F(TwoWindows, TheAnswererAnswersFromTheEventLoop) {
    testsupport::MessageBoxAnswerer answerer;
    answerer.answer(IDCANCEL);
    std::vector<int> answers;
    open(0, "Asked", answers, MB_RETRYCANCEL);
    // The request is recorded during the call, while its answer waits for the event loop to run.
    ASSERT_EQ(answerer.count(), 1u);
    EXPECT_EQ(answerer.last().owner, windows_[0]);
    EXPECT_TRUE(answers.empty()) << "not before the call returns";
    ASSERT_TRUE(testsupport::pumpUntil([&answers] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<int>{IDCANCEL});

    // Nothing is queued now, so the answer would be IDOK. The window is deleted before events run
    // again, and answers keeps its single entry from the first box.
    open(1, "Asked of a window that goes", answers);
    delete windows_[1];
    testsupport::pump(std::chrono::milliseconds(20));
    EXPECT_EQ(answers.size(), 1u) << "a window that has gone takes no answer";
}

} // namespace
