// Fills a parameter set from the text of a function-code table file.
#pragma once

#include "kestrom/paramset.h"
#include "table/fields.h"

#include <string_view>
#include <vector>

namespace kestrom::table {

class TableLoader {
public:
    // newline: what a newline is to the short fields of the records; the library's own loads keep it
    // below blank, so a short field never runs on over a line break.
    TableLoader(SPrdPara_Data& set, bool chinese, bool convertSpecial,
                NewlineRule newline = NewlineRule::BelowBlank) noexcept;

    // Reads the count line, the column titles and the records into the set and clears every record
    // (all of its bytes) that is not read; the header of the set must be clear already.
    // The load ends at the declared count (at most 1,500), at the end of the text, or at the first
    // record that is unterminated, too long or short of columns, which is dropped. nFuncCount becomes
    // the number of records read; nInitSet, dU98 and dN03 the values of u97, u98 and n03.
    void load(std::string_view text);

    // Number of groups read: runs of records with the same group letter.
    [[nodiscard]] int groupCount() const noexcept { return groups_; }

    // 1-based index of the first record named u96, or -1.
    [[nodiscard]] int seriesCode() const noexcept { return u96_; }

    // 1-based indexes of the records named n03, u97 or u98, in the order of the set.
    [[nodiscard]] const std::vector<int>& influenceCodes() const noexcept { return influence_; }

private:
    // The records read, each cleared before it is filled; returns their number.
    int loadRecords(std::string_view text);
    void clearRecords(int first, int count) noexcept;
    void readColumnTitles(std::string_view line) noexcept;
    void noteInfluence(const SPrdFnc_Data& rec, int index);

    SPrdPara_Data& set_;
    bool chinese_;
    bool convertSpecial_;
    NewlineRule newline_;
    double u98_ = 0;
    int cleared_ = 0; // records [0, cleared_) are cleared or filled
    int groups_ = 0;
    char lastLetter_ = '\0';
    int u96_ = -1;
    std::vector<int> influence_;
};

} // namespace kestrom::table
