/*
 * Builds the code from left to right: the series, voltage and capacity helpers each turn one part
 * of the drive's words into text, and modelText joins the pieces. A zero series or voltage class
 * shows as "?", while a code the helpers do not know adds nothing, so the result is then shorter
 * rather than an error.
 */
#include "link/model_text.h"

#include "convert/rating_table.h"
#include "edit/text_table.h"

#include <array>
#include <string_view>

namespace kestrom::link {

namespace {

constexpr std::array<std::string_view, 4> kSubSeries = {"4500", "4500C", "4500", "4500"};
constexpr unsigned kHorsepowerSet = 4;

std::string_view seriesText(const ModelWords& w) {
    switch (w.type >> 12) {
    case 0:
        return "?";
    case 2:
        return w.subSeries < kSubSeries.size() ? kSubSeries[w.subSeries] : kSubSeries[0];
    case 4:
        return "4200";
    default:
        return {};
    }
}

std::string_view voltageText(unsigned voltageClass) {
    switch (voltageClass) {
    case 0:
        return "?";
    case 3:
        return "-2T";
    case 4:
        return "-4T";
    default:
        return {};
    }
}

std::string_view capacityText(const ModelWords& w, unsigned voltageClass) {
    // Without a voltage class the capacity index is not looked up, and an index past the table
    // must not reach ratingText.
    if (voltageClass == 0 || w.capacity >= convert::ratingCount) {
        return "-";
    }
    if (w.initSet == kHorsepowerSet) {
        return convert::ratingText(w.capacity);
    }
    return edit::capacityText(w.capacity).value_or("-");
}

} // namespace

std::string modelText(const ModelWords& words) {
    // Type 0x2004 with sub-series 1 has series 2 and voltage class 4, so the text starts
    // "K4500C-4T".
    const unsigned voltageClass = words.type & 0xFU;
    std::string text = "K";
    text += seriesText(words);
    text += voltageText(voltageClass);
    text += capacityText(words, voltageClass);
    text += 'G';
    return text;
}

} // namespace kestrom::link
