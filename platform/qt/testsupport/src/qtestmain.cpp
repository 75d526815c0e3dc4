// main() of the Qt test programs: one QApplication for the whole run, on the offscreen platform unless the
// environment names another (test discovery at build time runs without a display), and guards that fail
// any test which lets a message box, a file dialog, a print dialog or a print preview appear without an
// answerer instead of blocking on it.
#include "testsupport/filedialoganswerer.h"
#include "testsupport/messageboxanswerer.h"
#include "testsupport/printanswerer.h"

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
    platqt::setPrintDialogHandler([](const platqt::PrintDialogRequest& /*request*/) {
        ADD_FAILURE() << "print dialog without an answerer";
        return std::unique_ptr<QPrinter>();
    });
    platqt::setPrintPreviewHandler([](const platqt::PrintPreviewRequest& request) {
        ADD_FAILURE() << "print preview without an answerer (\"" << request.title << "\")";
    });
    const int result = RUN_ALL_TESTS();
    platqt::setPrintPreviewHandler({});
    platqt::setPrintDialogHandler({});
    platqt::setFileDialogHandler({});
    platqt::setMessageBoxHandler({});
    return result;
}
