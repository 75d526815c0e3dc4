// The properties of a graph or a digital bit by its number 1..8; any other number gives 0 or an empty text.
#pragma once

#include "plottext.h"
#include "propertyfamilies.h"
#include "propertystore.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace wavomat {

namespace detail {
// Turns the number 1..8 into the array index 0..7. The accessors below go through this test, so a
// bad number never reaches the array.
[[nodiscard]] inline std::optional<Prop> memberOf(const std::array<Prop, 8>& family,
                                                  std::int32_t n) noexcept {
    return n >= 1 && n <= 8 ? std::optional<Prop>(family[static_cast<std::size_t>(n - 1)]) : std::nullopt;
}
// A result of 0 may be a stored 0 or a bad number; callers that must tell them apart have to check
// the number first.
[[nodiscard]] inline std::int32_t longOf(const PropertyStore& props, const std::array<Prop, 8>& family,
                                         std::int32_t n) noexcept {
    const auto p = memberOf(family, n);
    return p ? props.longValue(*p) : 0;
}
// For a bad number the view is default-built and its data() is null, so go by its size.
[[nodiscard]] inline std::string_view textOf(const PropertyStore& props, const std::array<Prop, 8>& family,
                                             std::int32_t n) noexcept {
    const auto p = memberOf(family, n);
    return p ? std::string_view(props.textValue(*p)) : std::string_view();
}
} // namespace detail

// In the grid layout this is the y of the graph's reference line.
[[nodiscard]] inline std::int32_t graphBias(const PropertyStore& props, std::int32_t graph) noexcept {
    return detail::longOf(props, family::kYBias, graph);
}
[[nodiscard]] inline std::int32_t graphDim(const PropertyStore& props, std::int32_t graph) noexcept {
    return detail::longOf(props, family::kYDim, graph);
}
[[nodiscard]] inline std::string_view graphText(const PropertyStore& props, std::int32_t graph) noexcept {
    return detail::textOf(props, family::kYText, graph);
}
// Its length as the text width rule counts it.
[[nodiscard]] inline std::int32_t graphTextLength(const PropertyStore& props, std::int32_t graph) noexcept {
    // A number that names no graph is measured as an empty text.
    return textColumns(graphText(props, graph));
}
// "[ /div]" for Y#Dim 0 and for a number that names no graph.
[[nodiscard]] inline std::string_view graphUnitText(const PropertyStore& props, std::int32_t graph) noexcept {
    return yUnitText(graphDim(props, graph));
}
[[nodiscard]] inline std::int32_t graphDotConnect(const PropertyStore& props, std::int32_t graph) noexcept {
    return detail::longOf(props, family::kYDotCnnec, graph);
}
// Takes the number of a digital bit, not of a graph: the label stays with the bit whichever graph
// shows it.
[[nodiscard]] inline std::string_view bitHighLabel(const PropertyStore& props, std::int32_t bit) noexcept {
    return detail::textOf(props, family::kDchLblH, bit);
}
[[nodiscard]] inline std::string_view bitLowLabel(const PropertyStore& props, std::int32_t bit) noexcept {
    return detail::textOf(props, family::kDchLblL, bit);
}

} // namespace wavomat
