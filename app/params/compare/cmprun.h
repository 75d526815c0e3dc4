// One run of the comparison: the other side (a parameter file or the drive of a connection row) loaded
// into a second set made from the document's, then every code of the document's set compared with it
// into the view's result table. The other set lives for the run only. Shows no message: the outcome
// names the text the window shows. A drive read runs through the caller's progress sink. User-interface
// thread.
#pragma once

#include "params/compare/cmpresult.h"

#include <cstdint>
#include <string>

class CPrmDataSet;

namespace drovane {

class TransferProgressSink;

struct CompareSources {
    CPrmDataSet* set = nullptr; // the document's set
    std::string path;           // the file, or empty for the drive
    int row = 0;                // the connection row of the drive
    int invType = 0;
};

struct CompareOutcome {
    bool ok = false;
    int count = 0;               // entries written
    std::uint32_t messageId = 0; // the text to show after a failure, 0 for none
    int loadResult = 0;          // what the load of the other side returned
    std::string fileGap;         // a file that left codes at the table's values: what to tell, else empty
};

// Runs the comparison of sources into table; a drive is read through progress. A file's model code, or
// nothing for a drive, is copied into the document set's compare model; a set without codes compares
// nothing and fails without a message.
[[nodiscard]] CompareOutcome runComparison(const CompareSources& sources, CmpResultTable& table,
                                           TransferProgressSink& progress);

} // namespace drovane
