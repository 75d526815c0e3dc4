#include "olecolor.h"

#include "platform/component/variant.h"
#include "plothost.h"

#include <array>

namespace wavomat {

namespace {

constexpr std::uint32_t rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) noexcept {
    return r | (g << 8) | (b << 16);
}

// Index 25 has no colour.
constexpr std::uint32_t kNone = 0xFFFFFFFFu;
constexpr std::array<std::uint32_t, 31> kClassic = {rgb(192, 192, 192), rgb(0, 128, 128),
                                                    rgb(0, 0, 128),     rgb(128, 128, 128),
                                                    rgb(192, 192, 192), rgb(255, 255, 255),
                                                    rgb(0, 0, 0),       rgb(0, 0, 0),
                                                    rgb(0, 0, 0),       rgb(255, 255, 255),
                                                    rgb(192, 192, 192), rgb(192, 192, 192),
                                                    rgb(128, 128, 128), rgb(0, 0, 128),
                                                    rgb(255, 255, 255), rgb(192, 192, 192),
                                                    rgb(128, 128, 128), rgb(128, 128, 128),
                                                    rgb(0, 0, 0),       rgb(192, 192, 192),
                                                    rgb(255, 255, 255), rgb(0, 0, 0),
                                                    rgb(223, 223, 223), rgb(0, 0, 0),
                                                    rgb(255, 255, 225), kNone,
                                                    rgb(0, 0, 128),     rgb(16, 132, 208),
                                                    rgb(181, 181, 181), rgb(0, 0, 128),
                                                    rgb(192, 192, 192)};

} // namespace

std::optional<std::uint32_t> classicSystemColor(std::uint32_t index) noexcept {
    if (index >= kClassic.size() || kClassic[index] == kNone) {
        return std::nullopt;
    }
    return kClassic[index];
}

std::uint32_t translateColor(std::uint32_t ole, const PlotHost& host) {
    if ((ole & plat::com::kSystemColorFlag) == 0) {
        return ole;
    }
    return host.systemColor(ole & ~plat::com::kSystemColorFlag).value_or(0);
}

} // namespace wavomat
