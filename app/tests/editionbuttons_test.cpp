// The standard buttons of the real boxes and dialogs speak the edition's language: the Chinese edition's
// texts tell the user to press 确定 or 取消, so the buttons must say so.
#include "appfixture.h"
#include "platform/qt/messagebox.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QTimer>
#include <string>
#include <vector>

namespace {

bool hasChinese(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; });
}

// Shows the real box of style and returns the texts of its buttons; the box is closed with Escape.
std::vector<QString> buttonTextsOfRealBox(unsigned style) {
    std::vector<QString> texts;
    QTimer::singleShot(0, [&texts] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            ADD_FAILURE() << "no box";
            return;
        }
        for (QAbstractButton* button : box->buttons()) {
            texts.push_back(button->text());
        }
        box->reject();
    });
    // The answerer of the fixture steps aside for this one box.
    const platqt::MessageBoxHandler answerer = platqt::setMessageBoxHandler({});
    (void)platqt::frameworkMessageBox("?", style);
    platqt::setMessageBoxHandler(answerer);
    return texts;
}

class EditionButtonsTest : public apptest::AppTest, public testing::WithParamInterface<const char*> {
protected:
    EditionButtonsTest() { setIni("Language", "Language", GetParam()); }
    [[nodiscard]] static bool chinese() { return GetParam() == std::string("CHS"); }
};

TEST_P(EditionButtonsTest, EveryButtonOfABoxSpeaksTheEditionsLanguage) {
    start();
    const unsigned styles[] = {platqt::MB_OK,          platqt::MB_OKCANCEL,    platqt::MB_YESNO,
                               platqt::MB_YESNOCANCEL, platqt::MB_RETRYCANCEL, platqt::MB_ABORTRETRYIGNORE};
    for (const unsigned style : styles) {
        SCOPED_TRACE(style);
        const std::vector<QString> texts = buttonTextsOfRealBox(style);
        ASSERT_EQ(texts.size(), platqt::messageBoxButtons(style).size());
        for (const QString& text : texts) {
            EXPECT_EQ(hasChinese(text), chinese()) << text.toStdString();
        }
    }
}

TEST_P(EditionButtonsTest, StandardButtonsOfDialogsSpeakTheEditionsLanguage) {
    start();
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Close |
                             QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Apply);
    for (QAbstractButton* button : buttons.buttons()) {
        EXPECT_EQ(hasChinese(button->text()), chinese()) << button->text().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, EditionButtonsTest, testing::Values("ENG", "CHS"));

} // namespace
