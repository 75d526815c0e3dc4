// main() of the Qt test programs: one QApplication for the whole run, on the offscreen platform unless the
// environment names another (test discovery at build time runs without a display), and a guard that fails
// any test which lets a message box appear without an answerer instead of blocking on it.
#include "testsupport/messageboxanswerer.h"

#include <gtest/gtest.h>
#include <QApplication>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    platqt::setMessageBoxHandler([](const platqt::MessageBoxRequest& request) {
        ADD_FAILURE() << "message box without an answerer: \"" << request.text << "\"";
        return testsupport::backOutAnswer(request.style);
    });
    const int result = RUN_ALL_TESTS();
    platqt::setMessageBoxHandler({});
    return result;
}
