// The steps of the program's start-up, in their order. The application object reports each step as it
// begins to an observer, when one is installed.
#pragma once

#include <functional>

namespace drovane {

enum class StartupStep {
    LanguageLibrary,   // load the language library and make it the program's
    SingleInstance,    // take the single-instance lock
    ConnectType,       // the parameter library's connection type 0
    Splash,            // show the splash
    RecentFiles,       // menu colour and the recent-file list
    WorkArea,          // allocate the work area
    TrialRun,          // read the trial-run switch
    ParameterTemplate, // register the parameter document type
    InverterTypes,     // read the inverter-type list
    OtherTemplates,    // register the trace, monitor, trial-run and multi-drive monitor types
    MainFrame,         // create the main frame
    SetupLink,         // install the link settings file and the simulated drive's reader of sets
    CommandLine,       // carry out the command line
    Show,              // accept dropped files and show the main frame
};

using StartupObserver = std::function<void(StartupStep)>;

} // namespace drovane
