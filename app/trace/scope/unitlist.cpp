/*
 * Splits the two-line text into a count and trimmed names, returning early with what it has when a
 * line is missing or the name line is empty.
 */
#include "trace/scope/unitlist.h"

#include "platform/lineio.h"
#include "platform/text.h"

namespace drovane {

UnitList parseUnitList(std::string_view bytes) {
    UnitList list;
    plat::LineReader lines(bytes);
    const auto count = lines.next();
    if (!count) {
        return list;
    }
    list.count = static_cast<std::int16_t>(plat::parseLeadingInt(*count));
    const auto names = lines.next();
    if (!names || names->empty()) {
        return list;
    }
    std::string_view rest = *names;
    for (;;) {
        const std::size_t comma = rest.find(',');
        // "V,A," adds "V", "A" and a last empty name; count is not checked against them.
        list.names.emplace_back(plat::trim(rest.substr(0, comma)));
        if (comma == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(comma + 1);
    }
    return list;
}

} // namespace drovane
