/*
 * Joins a model code from text parts looked up by numbers in the set's values. The type word of
 * u96 supplies the series and the voltage class, while q50 and u97 choose between text variants
 * and u98 gives the capacity index. Missing table texts become "?" in orUnknown, so one unknown
 * part does not keep the others from showing.
 */
#include "edit/model_code.h"

#include "convert/rating_table.h"
#include "edit/set_values.h"
#include "edit/text_table.h"
#include "kestrom/convert.h"
#include "query/func_lookup.h"

#include <optional>
#include <string_view>

namespace kestrom::edit {

namespace {

std::optional<double> valueOf(const SPrdPara_Data& set, std::string_view name) {
    const int index = findFunc(set, name);
    return index > 0 ? std::optional<double>(record(set, index).dValue) : std::nullopt;
}

// Transfer word of u98 by its own attribute; nullopt without u98.
std::optional<unsigned> capacityIndex(const SPrdPara_Data& set) {
    const int index = findFunc(set, "u98");
    if (index < 0) {
        return std::nullopt;
    }
    const SPrdFnc_Data& rec = record(set, index);
    short word = 0;
    srvPrd_wZokusei_XRd(static_cast<short>(rec.wAttribute), 0, nullptr, rec.dValue, &word, nullptr, nullptr,
                        nullptr, set.dN03, -1, set.dU98, 0);
    // The step through 16 unsigned bits keeps a word of 0x8000 or more from sign-extending into a
    // huge index.
    return static_cast<std::uint16_t>(word);
}

std::string_view orUnknown(std::optional<std::string_view> text) {
    return text && !text->empty() ? *text : std::string_view("?");
}

std::string_view seriesPart(unsigned series, int q50) {
    if (series == 2) {
        return orUnknown(langText(8, q50 >= 0 && q50 <= 3 ? q50 : 0));
    }
    // Row 7 counts from 0 and series from 1, so series 1 reads entry 0; series 0 would ask for
    // entry -1 and is caught first.
    return orUnknown(series == 0 ? std::nullopt : langText(7, static_cast<int>(series) - 1));
}

std::string_view voltagePart(unsigned voltageClass) {
    // Row 8 holds the voltage texts from entry 4 on, by class - 1.
    return orUnknown(voltageClass == 0 ? std::nullopt : langText(8, 3 + static_cast<int>(voltageClass)));
}

std::string_view capacityPart(unsigned voltageClass, std::optional<unsigned> index, int u97) {
    if (voltageClass == 0 || !index || *index >= static_cast<unsigned>(kCapacityCount)) {
        return "?";
    }
    if (u97 == 4) {
        return convert::ratingText(*index);
    }
    return orUnknown(capacityText(*index));
}

} // namespace

std::string modelCode(const SPrdPara_Data& set) {
    const unsigned type = wordOfValue(valueOf(set, "u96").value_or(0.0));
    const int u97 = wholeNumber(valueOf(set, "u97").value_or(0.0)).value_or(0);
    const int q50 = wholeNumber(valueOf(set, "q50").value_or(0.0)).value_or(0);
    // A type word of 0x2004 gives series 2 from the top four bits and voltage class 4 from the
    // lowest four.
    const unsigned series = (type >> 12) & 0xFU;
    const unsigned voltageClass = type & 0xFU;

    std::string code = "K";
    code += seriesPart(series, q50);
    code += voltagePart(voltageClass);
    code += capacityPart(voltageClass, capacityIndex(set), u97);
    if (series != 9) {
        code += 'G';
    }
    return code;
}

} // namespace kestrom::edit
