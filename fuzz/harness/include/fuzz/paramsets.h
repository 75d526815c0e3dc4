// Parameter sets for the fuzz targets of Kestrom's readers: a set with a group list as Drovane hands it
// over, the checks that every text ends inside its field and that a written parameter file reads back,
// and a small function-code table that a run can load for every input.
#pragma once

#include "kestrom/paramset.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// A set on the heap with a group list of Drovane's size.
class ListedSet {
public:
    ListedSet();

    [[nodiscard]] SPrdPara_Data& operator*() noexcept { return *set_; }
    [[nodiscard]] const SPrdPara_Data& operator*() const noexcept { return *set_; }
    [[nodiscard]] SPrdPara_Data* get() noexcept { return set_.get(); }
    [[nodiscard]] std::span<const SPrdGrp_Data> groups() const noexcept { return groups_; }

    // Clears the set (its header and its codes in use) and its list; the set keeps its list.
    void clear() noexcept;

private:
    std::unique_ptr<SPrdPara_Data> set_;
    std::vector<SPrdGrp_Data> groups_;
};

// Every text of a code ends inside its field.
void checkCodeTexts(const SPrdFnc_Data& rec);

// Every text of the set's header, of its codes in use and of its group list (up to the end mark) ends
// inside its field; the codes past the ones in use are empty.
void checkTexts(const SPrdPara_Data& set);

// The set's group list holds its end mark.
[[nodiscard]] bool hasGroupEndMark(const SPrdPara_Data& set);

// The two sets hold the same: every byte but the group-list pointer and the progress words, and the same
// group-list entries up to the end mark.
[[nodiscard]] bool sameContent(const SPrdPara_Data& a, const SPrdPara_Data& b);

// Writes the set as a parameter file, reads the file into another set and writes that again: both steps
// succeed and the second file is the first, so that what the writer writes the reader gives back.
void checkWrittenFileReadsBack(SPrdPara_Data& set);

// The name of a small table in the program folder: the first records of a shipped table and the codes that
// the others depend on. prepareSmallTable() writes it.
inline constexpr std::string_view kSmallTable = "SMALL.fpb";
void prepareSmallTable();

} // namespace fuzz
