// What a user is told when a parameter file left codes of a set at their table defaults: the reader
// takes a file cut short or overwritten in the middle without a failure, so every window that loads
// a file into a set asks this after the load.
#pragma once

#include <string>

class CPrmDataSet;

namespace drovane {

// The message for the file at path just read into set, naming the first code affected and how many
// codes keep their defaults; empty when every code's line was read whole or the file cannot be read
// again.
[[nodiscard]] std::string codeLineGapText(CPrmDataSet& set, const std::string& path);

} // namespace drovane
