// Ids of the language library's strings that the framework's own functions look up.
#pragma once

#include <cstdint>

namespace drovane {

inline constexpr std::uint32_t kIdsNoMessageText = 14182; // "%d": a message id without a text
inline constexpr std::uint32_t kIdsNumberError = 14183;   // "%d": a number shown as an error
inline constexpr std::uint32_t kIdsAppTitle = 57344;      // caption of the program's own boxes
inline constexpr std::uint32_t kIdsLanguageTag = 65000;   // "CHS" in the Chinese library

} // namespace drovane
