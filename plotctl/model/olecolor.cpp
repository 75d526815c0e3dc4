/*
 * Passes a plain colour through unchanged; otherwise strips the flag so that the host receives the
 * bare index.
 */
#include "olecolor.h"

#include "platform/component/variant.h"
#include "plothost.h"

namespace wavomat {

std::uint32_t translateColor(std::uint32_t ole, const PlotHost& host) {
    if ((ole & plat::com::kSystemColorFlag) == 0) {
        return ole;
    }
    return host.systemColor(ole & ~plat::com::kSystemColorFlag).value_or(0);
}

} // namespace wavomat
