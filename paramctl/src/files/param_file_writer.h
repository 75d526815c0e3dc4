// Writes a parameter set as a parameter file (.FPC, .SYP, .SCP).
#pragma once

#include "kestrom/paramset.h"

#include <filesystem>
#include <string>

namespace kestrom::files {

struct Influence;

class ParamFileWriter {
public:
    explicit ParamFileWriter(SPrdPara_Data& set) noexcept : set_(set) {}

    // Writes the whole file to target through a temporary file that replaces target only when every
    // line was written. Counts nProgressDone per code line and stops when nCancel is -31. Codes with an
    // empty unit get the unit "-". A text field's CR and LF are written as blanks, so that every code
    // stays on its own line. Returns 0, -24 (not created), -2 (not written) or -31 (cancelled).
    [[nodiscard]] short write(const std::filesystem::path& target);

private:
    [[nodiscard]] std::string headerLine() const;
    static void appendCodeLine(std::string& out, SPrdFnc_Data& rec, const Influence& in);
    void appendGroupSection(std::string& out) const;
    void appendComment(std::string& out) const;

    SPrdPara_Data& set_;
};

} // namespace kestrom::files
