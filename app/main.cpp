// Drovane: the desktop program.
#include "framework/vantrexapp.h"
#include "messages/messages.h"
#include "platform/paths.h"
#include "programwiring.h"
#include "trace/view/plotregistration.h"

#include <QApplication>
#include <string>
#include <vector>

// Sets the application name before any box can use it as caption, then registers the plot control
// and wires theApp before InitInstance runs. The program's own path is left out of the arguments.
// A failed start still runs ExitInstance but returns 1 without entering the event loop.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(
        drovane::kProgramTitle.data(), static_cast<qsizetype>(drovane::kProgramTitle.size())));
    std::vector<std::string> arguments;
    for (const QString& argument : QApplication::arguments().mid(1)) {
        arguments.push_back(argument.toStdString());
    }
    // A failure shows when a trace window cannot make its plot.
    drovane::registerPlotControl(plat::programFolder());
    drovane::wireProgram(theApp);
    theApp.setCommandLine(std::move(arguments));
    if (!theApp.InitInstance()) {
        theApp.ExitInstance();
        return 1;
    }
    QApplication::exec();
    return theApp.ExitInstance();
}
