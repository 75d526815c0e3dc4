/*
 * Turns the fixed-size text fields of an open block into a checked LinkRequest. Each field is
 * trimmed and parsed on its own, and an empty optional from a helper becomes LinkSettings.
 */
#include "openblock.h"

#include "platform/text.h"
#include "rtu/wireprotocol.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

namespace lumeqa {

namespace {

constexpr std::array kBauds{2400, 4800, 9600, 19200, 38400};
constexpr int kHighestPort = 255;

std::string_view fieldText(const char (&field)[20]) {
    return plat::trim(plat::bufferText(field));
}

std::optional<int> readPort(std::string_view text) {
    // The shortest valid name has four characters, as in COM1; this test also makes text[3] below
    // a valid index.
    if (text.size() < 4 || !plat::iequals(text.substr(0, 3), "COM")) {
        return std::nullopt;
    }
    const auto number = plat::parseInteger(text.substr(3));
    // The character after COM is tested directly, so COM+3 is refused whatever the integer parser
    // accepts. COM0 and COM256 fail the range test.
    if (!number || *number < 1 || *number > kHighestPort || text[3] == '+' || text[3] == '-' ||
        text[3] == ' ') {
        return std::nullopt;
    }
    return static_cast<int>(*number);
}

std::optional<int> readBaud(std::string_view text) {
    const auto baud = plat::parseInteger(text);
    if (!baud || std::find(kBauds.begin(), kBauds.end(), *baud) == kBauds.end()) {
        return std::nullopt;
    }
    return static_cast<int>(*baud);
}

} // namespace

bool isAddressable(int station) noexcept {
    return (station >= 1 && station <= rtu::wire::kHighestStation) || station == LUMEQA_SIMULATOR_STATION;
}

LinkResult readOpenBlock(const OncOpenBlock& block, LinkRequest& out) {
    if (!isAddressable(block.nStation)) {
        return LinkResult::Station;
    }
    const auto timeout = plat::parseInteger(fieldText(block.szTimeOut));
    if (!timeout || *timeout < 0) {
        return LinkResult::LinkSettings;
    }
    LinkRequest request;
    request.station = block.nStation;
    // A time-out of 0 is accepted and becomes the floor; only negative or unreadable values are
    // refused.
    request.timeout = std::chrono::milliseconds(std::max<long long>(*timeout, LUMEQA_TIMEOUT_FLOOR_MS));
    if (block.nStation != LUMEQA_SIMULATOR_STATION) {
        const auto port = readPort(fieldText(block.szPort));
        const auto baud = readBaud(fieldText(block.szBaud));
        if (!port || !baud) {
            return LinkResult::LinkSettings;
        }
        request.port = *port;
        request.baud = *baud;
    }
    // Written only after the last check, so a refused block leaves the caller's request unchanged.
    out = request;
    return LinkResult::Ok;
}

} // namespace lumeqa
