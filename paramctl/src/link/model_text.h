// The model code text of a drive from its type word, sub-series, initial-value set and capacity index.
#pragma once

#include <cstdint>
#include <string>

namespace kestrom::link {

struct ModelWords {
    std::uint16_t type = 0;      // M23: series in bits 12..15, voltage class in bits 0..3
    std::uint16_t subSeries = 0; // K50
    std::uint16_t initSet = 0;   // u97: 4 shows the capacity in horsepower
    std::uint16_t capacity = 0;  // u98: capacity index 0..38
};

// "K" + series + voltage + capacity + "G" (see srvPrd_Para_InverterType).
[[nodiscard]] std::string modelText(const ModelWords& words);

} // namespace kestrom::link
