/*
 * Finds the links opened since the last look by opening a probe link and comparing its handle with
 * the previous probe's: the handles strictly between the two belong to links opened in the
 * meantime.
 */
#include "link_ledger.h"

#include "lumeqa/lumeqa.h"
#include "platform/text.h"

#include <stdexcept>

namespace linktest {

LinkLedger::Look LinkLedger::look() {
    const int next = probe();
    Look look;
    // Last probe 5 and next probe 8 leave handles 6 and 7, so opened is 2; both probes stay out.
    for (int handle = last_ + 1; handle < next; ++handle) {
        ++look.opened;
        if (Onc_Net_Close(handle) == LUMEQA_OK) {
            ++look.leftOpen;
        }
    }
    last_ = next;
    return look;
}

int LinkLedger::probe() {
    OncOpenBlock block{};
    plat::copyBounded(block.szTimeOut, "100");
    block.nStation = LUMEQA_SIMULATOR_STATION;
    if (Onc_Net_Open_General(&block) != LUMEQA_OK) {
        throw std::runtime_error("the simulator's link does not open");
    }
    (void)Onc_Net_Close(block.nHandle);
    return block.nHandle;
}

} // namespace linktest
