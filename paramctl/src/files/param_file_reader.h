// Reads the values of a parameter file into a set whose table is loaded.
#pragma once

#include "kestrom/paramset.h"
#include "platform/lineio.h"

#include <string_view>

namespace kestrom::files {

class ParamFileReader {
public:
    explicit ParamFileReader(SPrdPara_Data& set) noexcept : set_(set) {}

    // Takes the header line, the code lines, the group section and the comment from text. Counts
    // nProgressDone per code line and stops when nCancel is -31. Returns 0, -31, or -3 (nothing taken)
    // when a code line names another code than the set has at its place.
    [[nodiscard]] short read(std::string_view text);

private:
    // True when the index of every code line from the reader's position on is that of the set's code
    // at its place: a line of another table, or the pieces of a line broken by a line end, would
    // otherwise give its values to the codes after it.
    [[nodiscard]] bool codeLinesMatch(plat::LineReader reader) const noexcept;
    void readHeaderLine(std::string_view line) noexcept;
    // False when the line has no second field: it is no code line.
    [[nodiscard]] static bool readCodeLine(std::string_view line, SPrdFnc_Data& rec) noexcept;
    void readGroupSection(plat::LineReader& reader) noexcept;
    void readComment(std::string_view rest) noexcept;

    SPrdPara_Data& set_;
};

} // namespace kestrom::files
