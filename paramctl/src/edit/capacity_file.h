// The capacity table file: per voltage class, the capacities it covers and the limits and defaults of
// the codes that depend on the voltage class and the capacity.
//
// Text, read only, in the program folder; TevraINV.ini [InverterType] CapaFile1 names the file of model
// kind 2, CapaFile0 the file of every other kind. Line 1 is a title. Then one block per voltage class in
// class order (class 1 first): a header line "voltage text,line count,lowest index,highest index,
// (ignored),capacity texts..." followed by that many code lines "(ignored),code name,unit mark,lower
// limit,upper limit,default for capacity index 0,default for index 1,...". The unit mark "V" marks a
// voltage code, "%" limits given in percent of the default, anything else absolute limits. Lines are
// read up to 499 bytes, fields by the short-field rule of the function-code tables.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrom::edit {

struct CapacityLine {
    std::string name;     // function code name
    std::string unitMark; // "V", "%" or another mark
    double lower = 0;
    double upper = 0;
    std::vector<double> defaults; // by capacity index from 0
    bool numbers = true;          // every limit and default field is a number
};

struct CapacityBlock {
    std::string voltageText; // first header field
    int lowest = 0;          // capacity indexes the block covers
    int highest = -1;
    std::string capacityTexts; // the header after its fifth field, as it stands, with a line end
    std::vector<CapacityLine> lines;
};

class CapacityFile {
public:
    // Reads the capacity file of a model kind; nullopt when the settings name none or it cannot be read.
    [[nodiscard]] static std::optional<CapacityFile> readForModelKind(int modelKind);

    // The blocks of a file's text. Blank lines where a header is due are skipped; a block whose code lines
    // are cut short by the end of the text is dropped.
    [[nodiscard]] static CapacityFile parse(std::string_view text);

    [[nodiscard]] const std::vector<CapacityBlock>& blocks() const noexcept { return blocks_; }

    // Block of a 0-based voltage-class position (class - 1); null outside the file.
    [[nodiscard]] const CapacityBlock* block(int position) const noexcept;

private:
    std::vector<CapacityBlock> blocks_;
};

} // namespace kestrom::edit
