// What a user is told when a parameter file did not give every code its value: the reader takes a file
// cut short or overwritten in the middle without a failure, and keeps the table's value for a code whose
// value is no number or lies outside its range, so every window that loads a file into a set asks this
// after the load.
#pragma once

#include <string>

class CPrmDataSet;

namespace drovane {

// The message for the file at path just read into set, naming the first code affected and how many
// codes show the table's values; empty when every code's line was read whole or the file cannot be read
// again.
[[nodiscard]] std::string codeLineGapText(CPrmDataSet& set, const std::string& path);

// The message for the codes whose values the read of a file refused (they carry the mark
// SRVPRD_MARK_FILE_VALUE), naming the first of them and how many; empty when there is none.
[[nodiscard]] std::string refusedValuesText(const CPrmDataSet& set);

// Both messages of a file just read into set, one line each; empty when the file gave every code its
// value.
[[nodiscard]] std::string fileReadNotice(CPrmDataSet& set, const std::string& path);

} // namespace drovane
