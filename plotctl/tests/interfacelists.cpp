/*
 * Expands a comma-separated name list in list order, writing out a run such as "A1 to A8" by
 * stepping the character in which its ends differ.
 */
#include "interfacelists.h"

#include "platform/text.h"

#include <stdexcept>

namespace wavomat {

std::vector<std::string> expandList(std::string_view list) {
    std::vector<std::string> names;
    while (!list.empty()) {
        const auto comma = list.find(',');
        const auto item = plat::trim(list.substr(0, comma));
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        // An empty item, as after a trailing comma, adds no name.
        if (item.empty()) {
            continue;
        }
        const auto to = item.find(" to ");
        if (to == std::string_view::npos) {
            names.emplace_back(item);
            continue;
        }
        const std::string first(item.substr(0, to));
        const std::string last(item.substr(to + 4));
        std::size_t digit = first.size();
        for (std::size_t i = 0; i < first.size() && i < last.size(); ++i) {
            if (first[i] != last[i]) {
                digit = i;
                break;
            }
        }
        // "A1 to A10" throws for the unequal lengths, "A1 to A1" for having no difference.
        if (first.size() != last.size() || digit == first.size()) {
            throw std::invalid_argument("bad run: " + std::string(item));
        }
        // For "Ch3Dch1Enable to Ch3Dch8Enable" digit is 6.
        for (char c = first[digit]; c <= last[digit]; ++c) {
            std::string name = first;
            name[digit] = c;
            names.push_back(name);
        }
    }
    return names;
}

} // namespace wavomat
