#include "platform/qt/mainwindow.h"
#include "platform/qt/messagebox.h"
#include "testsupport/messageboxanswerer.h"

#include <functional>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <memory>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

using namespace platqt;

// Runs the real box: the installed guard is set aside, and inspect() gets the box once it is up.
int showReal(const MessageBoxRequest& request, const std::function<void(QMessageBox&)>& inspect) {
    const MessageBoxHandler guard = setMessageBoxHandler({});
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            box != nullptr && !seen) {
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

struct StyleCase {
    unsigned style;
    std::vector<QMessageBox::StandardButton> buttons;
    QMessageBox::Icon icon;
    QMessageBox::StandardButton defaultButton;
};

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
        ASSERT_EQ(ids.size(), c.buttons.size());
        for (std::size_t press = 0; press < ids.size(); ++press) {
            MessageBoxRequest request;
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

TEST(MessageBox, ClosingTheBoxAnswersCancelOrItsOnlyButton) {
    const std::pair<unsigned, int> cases[] = {
        {MB_OK, IDOK}, {MB_OKCANCEL, IDCANCEL}, {MB_YESNOCANCEL, IDCANCEL}, {MB_RETRYCANCEL, IDCANCEL}};
    for (const auto& [style, expected] : cases) {
        MessageBoxRequest request;
        request.style = style;
        EXPECT_EQ(showReal(request, [](QMessageBox& box) { box.reject(); }), expected) << style;
    }
}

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
    EXPECT_EQ(box.style, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(box.helpId, 1234u);
    EXPECT_FALSE(box.beep);
    EXPECT_EQ(box.owner, main.get());
    setMainWindow(nullptr);
    QApplication::setApplicationName(savedName);
}

TEST(MessageBox, OwnerIsTheFocusedWindowThenTheMainWindow) {
    EXPECT_EQ(defaultMessageOwner(), nullptr);
    auto main = std::make_unique<QWidget>();
    setMainWindow(main.get());
    EXPECT_EQ(defaultMessageOwner(), main.get());

    QWidget dialog;
    auto* edit = new QLineEdit(&dialog);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    edit->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(defaultMessageOwner(), &dialog);
    dialog.hide();
    QApplication::setActiveWindow(nullptr);

    main.reset();
    EXPECT_EQ(mainWindow(), nullptr); // a destroyed main window is forgotten
    EXPECT_EQ(defaultMessageOwner(), nullptr);
}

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

TEST(MessageBoxAnswerer, BackOutAnswers) {
    EXPECT_EQ(testsupport::backOutAnswer(MB_OK), IDOK);
    EXPECT_EQ(testsupport::backOutAnswer(MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(testsupport::backOutAnswer(MB_ABORTRETRYIGNORE), IDABORT);
    EXPECT_EQ(testsupport::backOutAnswer(MB_YESNOCANCEL), IDCANCEL);
    EXPECT_EQ(testsupport::backOutAnswer(MB_YESNO), IDNO);
    EXPECT_EQ(testsupport::backOutAnswer(MB_RETRYCANCEL), IDCANCEL);
}

int answerToAnOkBox = 0;

void answerYesToAnOkBox() {
    testsupport::MessageBoxAnswerer answerer;
    answerer.answer(IDYES);
    MessageBoxRequest ok;
    ok.text = "only OK";
    answerToAnOkBox = showMessageBox(ok);
}

TEST(MessageBoxAnswerer, AnAnswerTheBoxDoesNotOfferFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(answerYesToAnOkBox(), "is not a button of the box");
    EXPECT_EQ(answerToAnOkBox, IDOK);
}

TEST(MessageBoxAnswerer, RestoresTheHandlerItReplaced) {
    int outer = 0;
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
    EXPECT_EQ(outer, 1);
    setMessageBoxHandler(saved);
}

} // namespace
