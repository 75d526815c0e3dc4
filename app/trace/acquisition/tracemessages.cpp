/*
 * Turns string ids into finished message texts and passes them to the sink; both show overloads
 * end in showText, the one place that checks whether a sink is set.
 */
#include "trace/acquisition/tracemessages.h"

#include "platform/qt/resourcetext.h"
#include "platform/text.h"
#include "platform/textfill.h"

namespace drovane {

void TraceMessages::show(std::uint32_t id) const {
    showText(platqt::loadString(id));
}

void TraceMessages::show(std::uint32_t id, int number) const {
    const std::string value = plat::formatInt(number);
    showText(plat::fillPlaceholders(platqt::loadString(id), "%d", {value}));
}

void TraceMessages::showText(const std::string& text) const {
    if (sink_) {
        sink_(text);
    }
}

} // namespace drovane
