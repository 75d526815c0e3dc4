// main() of the Qt test programs: one QApplication for the whole run, on the offscreen platform unless the
// environment names another (test discovery at build time runs without a display), and guards that fail
// any test which lets a message box or a file dialog appear without an answerer instead of blocking on it.
#include "testsupport/filedialoganswerer.h"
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
    platqt::setFileDialogHandler([](const platqt::FileDialogRequest& request) {
        ADD_FAILURE() << "file dialog without an answerer (filter \"" << request.filter << "\")";
        return std::optional<std::string>();
    });
    const int result = RUN_ALL_TESTS();
    platqt::setFileDialogHandler({});
    platqt::setMessageBoxHandler({});
    return result;
}
