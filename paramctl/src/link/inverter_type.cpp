// The model code text of a connected drive, read as four monitor items.
#include "kestrom/link.h"
#include "kestrom/result.h"
#include "link/model_text.h"
#include "link/station_link.h"
#include "link/status_map.h"
#include "lumeqa/lumeqa.h"
#include "platform/text.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

constexpr int kItems = 4;
// M23 (type word), u98, u97, K50: function numbers and wire group codes.
constexpr std::array<unsigned char, kItems> kNumbers = {LUMEQA_M23_NUMBER, LUMEQA_U98_NUMBER,
                                                        LUMEQA_U97_NUMBER, LUMEQA_K50_NUMBER};
constexpr std::array<unsigned char, kItems> kGroups = {LUMEQA_M23_GROUP, LUMEQA_U98_GROUP, LUMEQA_U97_GROUP,
                                                       LUMEQA_K50_GROUP};

} // namespace

KESTROM_API short srvPrd_Para_InverterType(int station, char* out) {
    if (out == nullptr) {
        return SRVPRD_ERR_GENERAL;
    }
    return kestrom::link::onLockedStationLink(
        station, [&](const kestrom::link::LinkGuard& /*held open*/) -> short {
            // The monitor read opens a second link to the station while this one stays open.
            int count = 0;
            short status = 0;
            std::array<unsigned short, kItems> values{};
            std::array<unsigned short, kItems> states{};
            const short r = srvPrd_Para_MonFuncComRd(station, kItems, kNumbers.data(), kGroups.data(), &count,
                                                     &status, values.data(), states.data());
            const short result = kestrom::link::exchangeOrStatusResult(r, static_cast<std::uint16_t>(status));
            if (result != SRVPRD_OK) {
                return result;
            }
            // Only a complete answer makes a text: a missing item would show as a wrong model.
            if (count != kItems) {
                return SRVPRD_ERR_GENERAL;
            }
            if (!std::all_of(states.begin(), states.end(),
                             [](unsigned short s) { return s == LUMEQA_ITEM_VALID; })) {
                return SRVPRD_ERR_ABSENT;
            }
            const std::string text = kestrom::link::modelText(
                {.type = values[0], .subSeries = values[3], .initSet = values[2], .capacity = values[1]});
            plat::copyBounded(std::span<char>(out, SRVPRD_MODEL_TEXT_SIZE), text);
            return SRVPRD_OK;
        });
}
