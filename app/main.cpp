// Drovane: the desktop program.
#include "framework/vantrexapp.h"
#include "messages/messages.h"
#include "programwiring.h"

#include <QApplication>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(
        drovane::kProgramTitle.data(), static_cast<qsizetype>(drovane::kProgramTitle.size())));
    std::vector<std::string> arguments;
    for (const QString& argument : QApplication::arguments().mid(1)) {
        arguments.push_back(argument.toStdString());
    }
    drovane::wireProgram(theApp);
    theApp.setCommandLine(std::move(arguments));
    if (!theApp.InitInstance()) {
        theApp.ExitInstance();
        return 1;
    }
    QApplication::exec();
    return theApp.ExitInstance();
}
