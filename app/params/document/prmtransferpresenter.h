// PrmTransferPresenter: shows a parameter set's drive transfer to the user in the progress dialog, with
// the animation of its direction; the dialog runs the work on its worker, polls the set's progress and
// gives the work up when a cancelled transfer does not stop in time. The parameter view, the document and
// the comparison hand it to the set for each drive read and write.
#pragma once

#include "params/document/prmtransfer.h"

namespace drovane {

class PrmTransferPresenter final : public TransferProgressSink {
public:
    // Modal: returns when the dialog has ended.
    void runTransfer(TransferDirection direction, Work work, Progress progress) override;
};

} // namespace drovane
