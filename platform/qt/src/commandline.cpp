/*
 * Takes the first argument that is neither empty nor starts with '-' as the file to open; without
 * one, CommandLineInfo keeps its defaults.
 */
#include "platform/qt/commandline.h"

namespace platqt {

CommandLineInfo parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLineInfo info;
    for (const std::string& argument : arguments) {
        if (argument.empty() || argument.front() == '-') {
            continue;
        }
        info.shellCommand = CommandLineInfo::ShellCommand::FileOpen;
        info.fileName = argument;
        break;
    }
    return info;
}

} // namespace platqt
