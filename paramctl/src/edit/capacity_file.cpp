/*
 * Finds the capacity file of a model kind through an ini entry and turns its text into blocks of
 * code lines. The reader hands the file's bytes to the parser, which drops the title and then
 * alternates between one header and the number of code lines that header announces. Header and
 * code lines are both read through a forward-only field cursor, so the order of the reads decides
 * which field lands where. Blocks stay in file order, which the lookup by position depends on.
 */
#include "edit/capacity_file.h"

#include "module.h"
#include "platform/lineio.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/text.h"
#include "table/fields.h"
#include "table/table_text.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace kestrom::edit {

namespace {

constexpr std::size_t kLineMax = 499;

// Walks the short fields of one line.
class Fields {
public:
    explicit Fields(std::string_view line) noexcept : line_(line) {}

    // The next field; nullopt once the line has ended.
    [[nodiscard]] std::optional<std::string_view> next() noexcept {
        const table::ShortField f = table::takeShortField(line_, pos_);
        // Moved before the end test, so that rest() starts behind the field just taken.
        pos_ = f.next;
        if (f.end) {
            return std::nullopt;
        }
        return f.field;
    }
    [[nodiscard]] std::string_view rest() const noexcept { return line_.substr(pos_); }

private:
    std::string_view line_;
    std::size_t pos_ = 0;
};

// A missing field counts as 0, and a number outside int is held to its nearest limit instead of
// wrapping in the cast.
int intField(std::optional<std::string_view> f) noexcept {
    const long long v = f ? table::numberField(*f) : 0;
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

double valueField(std::optional<std::string_view> f) noexcept {
    return f ? table::valueField(*f) : 0.0;
}

// Whether a limit or default field holds a number: a decimal, or hexadecimal after "0x", and nothing
// beside it.
bool isNumberField(std::optional<std::string_view> f) noexcept {
    const std::string_view t = f ? plat::trim(*f) : std::string_view();
    if (table::plainDecimal(t)) {
        return true;
    }
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        return plat::parseHexNumber(t).has_value();
    }
    const auto v = plat::parseDouble(t);
    // An infinity or NaN that parses as a double still does not count as a number.
    return v && std::isfinite(*v);
}

CapacityLine parseCodeLine(std::string_view text) {
    Fields fields(text);
    (void)fields.next();
    CapacityLine line;
    line.name = std::string(fields.next().value_or(std::string_view()));
    line.unitMark = std::string(fields.next().value_or(std::string_view()));
    // Taken into variables because each field is used twice, for its value and for the number
    // test, while the cursor can deliver it only once.
    const auto lower = fields.next();
    const auto upper = fields.next();
    line.lower = valueField(lower);
    line.upper = valueField(upper);
    line.numbers = isNumberField(lower) && isNumberField(upper);
    while (const auto f = fields.next()) {
        // The position in the vector is the capacity index, so a field that is no number still
        // gets an entry and only clears the numbers mark; leaving it out would shift later
        // defaults.
        line.defaults.push_back(table::valueField(*f));
        line.numbers = line.numbers && isNumberField(f);
    }
    return line;
}

// The header of a block; nullopt for a line without any field.
std::optional<CapacityBlock> parseHeader(std::string_view text, int& lineCount) {
    Fields fields(text);
    const auto voltage = fields.next();
    if (!voltage) {
        return std::nullopt;
    }
    CapacityBlock block;
    block.voltageText = std::string(*voltage);
    // A negative count becomes 0, which gives a block without code lines.
    lineCount = std::max(intField(fields.next()), 0);
    block.lowest = intField(fields.next());
    block.highest = intField(fields.next());
    // This takes the ignored fifth field. Without one, capacityTexts stays empty and gets no line
    // end either.
    if (fields.next()) {
        block.capacityTexts = std::string(fields.rest()) + "\n";
    }
    return block;
}

} // namespace

std::optional<CapacityFile> CapacityFile::readForModelKind(int modelKind) {
    const std::filesystem::path folder = programFolder();
    const std::string name =
        plat::profileReadString(plat::resolveNoCase(folder, "TevraINV.ini"), "InverterType",
                                modelKind == 2 ? "CapaFile1" : "CapaFile0", "");
    if (name.empty()) {
        return std::nullopt;
    }
    const auto bytes = plat::readFileBytes(plat::resolveNoCase(folder, name));
    if (!bytes) {
        return std::nullopt;
    }
    return parse(*bytes);
}

CapacityFile CapacityFile::parse(std::string_view text) {
    CapacityFile file;
    table::TableText lines(text);
    if (!lines.line(kLineMax)) {
        return file;
    }
    while (const auto header = lines.line(kLineMax)) {
        int count = 0;
        auto block = parseHeader(*header, count);
        if (!block) {
            continue;
        }
        // Only the count ends a block: a blank line in here is used up as a code line, whereas one
        // before a header is skipped.
        for (int i = 0; i < count; ++i) {
            const auto codeLine = lines.line(kLineMax);
            if (!codeLine) {
                // The block is stored only after its last code line, so a count of 3 with two
                // lines left keeps the earlier blocks alone.
                return file;
            }
            block->lines.push_back(parseCodeLine(*codeLine));
        }
        file.blocks_.push_back(std::move(*block));
    }
    return file;
}

// The pointer leads into blocks_, so it must not outlive this object.
const CapacityBlock* CapacityFile::block(int position) const noexcept {
    if (position < 0 || position >= static_cast<int>(blocks_.size())) {
        return nullptr;
    }
    return &blocks_[static_cast<std::size_t>(position)];
}

} // namespace kestrom::edit
