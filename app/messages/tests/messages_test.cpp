/*
 * Checks the captions, styles, owners and texts of the program's own box and of the framework's
 * box. The fixture loads a small set of strings in place of a real language library, and the
 * answerer records each request and supplies the button. The application name and the library
 * title differ on purpose, so a caption shows which kind of box was built.
 */
#include "messages/messages.h"
#include "platform/qt/mainwindow.h"
#include "testsupport/languagescope.h"
#include "testsupport/messageboxanswerer.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QWidget>

namespace {

using namespace platqt;
using testsupport::LanguageScope;

// The bytes past ASCII are UTF-8 and check that the caption comes through unchanged.
constexpr std::string_view kLibraryTitle = "Title of the library \xE6\xA0\x87\xE9\xA2\x98";

// The window framework takes the application name from the program's own title at start.
class Messages : public ::testing::Test {
protected:
    // The application name is shared by the whole process, so it is saved here and restored in the
    // destructor for the tests that follow.
    Messages() : savedName_(QApplication::applicationName()) {
        QApplication::setApplicationName(QString::fromUtf8(
            drovane::kProgramTitle.data(), static_cast<qsizetype>(drovane::kProgramTitle.size())));
    }
    ~Messages() override { QApplication::setApplicationName(savedName_); }

    // String 14183 carries an extra %s and %n to show that filling the number leaves them alone.
    // Ids not listed here, such as 999 and 31337, count as missing.
    LanguageScope language_{{57344, kLibraryTitle},
                            {14001, "Message fourteen thousand one"},
                            {14182, "Message %d has no text"},
                            {14183, "The number %d is wrong %s %n"},
                            {33500, "%s \xE2\x80\x94 %s"}};
    testsupport::MessageBoxAnswerer answerer_;

private:
    QString savedName_;
};

TEST_F(Messages, ProgramBoxHasOneOkButtonTheInformationIconAndTheLibraryTitle) {
    const unsigned styles[] = {MB_OK, MB_YESNO | MB_ICONQUESTION,
                               MB_RETRYCANCEL | MB_ICONHAND | MB_DEFBUTTON2, MB_OKCANCEL};
    for (const unsigned style : styles) {
        EXPECT_EQ(drovane::ShowMessageBox("plain text", style), IDOK);
        EXPECT_EQ(drovane::ShowMessageText("more text", style), IDOK);
        EXPECT_EQ(drovane::ShowMessageId(14001, style), IDOK);
    }
    // Four styles with three calls each give 12 boxes. The calls keep their order, so the
    // remainder of i divided by 3 tells which function made box i.
    ASSERT_EQ(answerer_.count(), 3 * std::size(styles));
    for (std::size_t i = 0; i < answerer_.count(); ++i) {
        const auto& box = answerer_.boxes()[i];
        EXPECT_EQ(box.style, MB_OK | MB_ICONINFORMATION) << i;
        EXPECT_TRUE(box.beep) << i;
        EXPECT_EQ(box.caption, kLibraryTitle) << i;
        EXPECT_EQ(box.text, i % 3 == 0   ? "plain text"
                            : i % 3 == 1 ? "more text"
                                         : "Message fourteen thousand one");
    }
}

TEST_F(Messages, ProgramBoxBelongsToTheMainWindowWhateverWindowIsNamed) {
    QWidget main;
    QWidget other;
    setMainWindow(&main);
    EXPECT_EQ(drovane::ShowMessageIdFor(14001, &other), IDOK);
    // Cleared before the checks because main is a local widget and the setting would outlive it.
    setMainWindow(nullptr);
    EXPECT_EQ(answerer_.last().owner, &main);
    EXPECT_EQ(answerer_.last().text, "Message fourteen thousand one");
}

TEST_F(Messages, AMissingStringGivesAnEmptyText) {
    EXPECT_EQ(drovane::ShowMessageId(999), IDOK);
    EXPECT_EQ(answerer_.last().text, "");
    platqt::setResourceLibrary(nullptr); // no library at all: empty caption too
    EXPECT_EQ(drovane::ShowMessageId(14001), IDOK);
    EXPECT_EQ(answerer_.last().text, "");
    EXPECT_EQ(answerer_.last().caption, "");
}

TEST_F(Messages, FrameworkBoxHonoursTheStyleWithTheProgramTitle) {
    // Answers are queued and used in order: the first box gets IDYES, the second IDRETRY. A box
    // with no queued answer gets IDOK, as the other tests rely on.
    answerer_.answer(IDYES);
    answerer_.answer(IDRETRY);
    EXPECT_EQ(drovane::ShowMessageStyled("Go on?", MB_YESNO, 77), IDYES);
    EXPECT_EQ(drovane::ShowMessageStyled("Again?", MB_RETRYCANCEL | MB_ICONEXCLAMATION), IDRETRY);
    ASSERT_EQ(answerer_.count(), 2u);
    const auto& yesNo = answerer_.boxes()[0];
    EXPECT_EQ(yesNo.caption, drovane::kProgramTitle);
    EXPECT_EQ(yesNo.text, "Go on?");
    // The style named no icon, so the Yes/No buttons bring the question icon. The second box names
    // its icon and keeps it.
    EXPECT_EQ(yesNo.style, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(yesNo.helpId, 77u);
    EXPECT_FALSE(yesNo.beep);
    EXPECT_EQ(answerer_.boxes()[1].style, MB_RETRYCANCEL | MB_ICONEXCLAMATION);
}

TEST_F(Messages, NumberErrorFillsOnlyItsNumber) {
    EXPECT_EQ(drovane::ShowNumberError(-42), -3);
    EXPECT_EQ(answerer_.last().text, "The number -42 is wrong %s %n");
    EXPECT_EQ(answerer_.last().style, MB_OK | MB_ICONHAND);
    EXPECT_EQ(answerer_.last().caption, drovane::kProgramTitle);
}

TEST_F(Messages, MessageIdOrNumber) {
    answerer_.answer(IDCANCEL);
    EXPECT_EQ(drovane::ShowMessageIdOrNumber(14001, MB_OKCANCEL, 5), IDCANCEL);
    EXPECT_EQ(answerer_.last().text, "Message fourteen thousand one");
    // With OK and Cancel the default is the exclamation icon, so the added icon depends on the
    // buttons.
    EXPECT_EQ(answerer_.last().style, MB_OKCANCEL | MB_ICONEXCLAMATION);
    EXPECT_EQ(drovane::ShowMessageIdOrNumber(31337, MB_OK | MB_ICONINFORMATION), IDOK);
    EXPECT_EQ(answerer_.last().text, "Message 31337 has no text");
    EXPECT_EQ(answerer_.last().style, MB_OK | MB_ICONINFORMATION);
}

// A box about a drive: the window and the drive on the first line, as the edition's string joins them; a
// drive no longer listed leaves the window alone. The styled box opens over its window and answers later.
TEST_F(Messages, ABoxAboutADriveNamesTheWindowAndTheDrive) {
    // String 33500 joins the two names here, so the dash comes from the language library and not
    // from the code.
    EXPECT_EQ(drovane::windowDriveText("Trial Run", "No. 2[  1] Pump 1", "Text"),
              "Trial Run \xE2\x80\x94 No. 2[  1] Pump 1\nText");
    EXPECT_EQ(drovane::windowDriveText("Trial Run", "", "Text"), "Trial Run\nText");

    QWidget window;
    answerer_.answer(IDRETRY);
    int answer = 0;
    drovane::openStyledMessage(&window, "Asked", MB_RETRYCANCEL, [&answer](int id) { answer = id; });
    ASSERT_EQ(answerer_.count(), 1u);
    EXPECT_EQ(answerer_.last().owner, &window);
    EXPECT_EQ(answerer_.last().caption, drovane::kProgramTitle);
    // Retry and Cancel get no default icon, so the style stays as passed.
    EXPECT_EQ(answerer_.last().style, MB_RETRYCANCEL);
    // The answer arrives through the event queue, not inside openStyledMessage. Without this call
    // answer would still be 0.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(answer, IDRETRY);
}

} // namespace
