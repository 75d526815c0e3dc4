// The shell commands of the command line: a plain start asks for a new file, a file name asks to open it.
#pragma once

#include <string>
#include <vector>

namespace platqt {

struct CommandLineInfo {
    enum class ShellCommand {
        FileNew,     // no file named
        FileOpen,    // open fileName
        FileNothing, // do nothing
    };
    ShellCommand shellCommand = ShellCommand::FileNew;
    std::string fileName;
};

// Parses the arguments after the program name: the first argument that is not an option (an option
// starts with '-'; the framework has none of its own, so they are ignored) names the file to open.
[[nodiscard]] CommandLineInfo parseCommandLine(const std::vector<std::string>& arguments);

} // namespace platqt
