// Fills a parameter set from the text of a function-code table file.
#pragma once

#include "kestrom/paramset.h"

#include <string_view>

namespace kestrom::table {

class TableLoader {
public:
    TableLoader(SPrdPara_Data& set, bool chinese, bool convertSpecial) noexcept;

    // Reads the count line, the column titles and the records into the set and clears every record
    // (all of its bytes) that is not read; the header of the set must be clear already.
    // The load ends at the declared count (at most 1,500), at the end of the text, or at the first
    // record that is unterminated, too long or short of columns, which is dropped. nFuncCount becomes
    // the number of records read; nInitSet, dU98 and dN03 the values of u97, u98 and n03.
    void load(std::string_view text);

    // Number of groups read: runs of records with the same group letter.
    [[nodiscard]] int groupCount() const noexcept { return groups_; }

private:
    // The records read, each cleared before it is filled; returns their number.
    int loadRecords(std::string_view text);
    void readColumnTitles(std::string_view line) noexcept;
    void noteInfluence(const SPrdFnc_Data& rec) noexcept;

    SPrdPara_Data& set_;
    bool chinese_;
    bool convertSpecial_;
    double u98_ = 0;
    int groups_ = 0;
    char lastLetter_ = '\0';
};

} // namespace kestrom::table
