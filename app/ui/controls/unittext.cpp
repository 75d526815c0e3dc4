/*
 * Turns a unit code into its string resource by adding the code to a base id.
 */
#include "ui/controls/unittext.h"

#include "ids/stringids.h"
#include "platform/qt/resourcetext.h"

namespace drovane {

std::string unitText(int unitCode) {
    // The sign is tested before the cast, because a negative code would wrap to a huge id.
    return unitCode > 0 ? platqt::loadString(kIdsTraceUnitBase + static_cast<std::uint32_t>(unitCode))
                        : std::string();
}

} // namespace drovane
