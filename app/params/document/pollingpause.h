// Holds the main frame's connection polling for the life of the scope, so that no poll meets a transfer
// on the link. Without a main frame it does nothing.
#pragma once

#include "framework/mainframe.h"
#include "framework/vantrexapp.h"

namespace drovane {

class PollingPause {
public:
    PollingPause() : frame_(theApp.mainFrameWindow()) {
        if (frame_ != nullptr) {
            frame_->PausePolling(true);
        }
    }
    PollingPause(const PollingPause&) = delete;
    PollingPause& operator=(const PollingPause&) = delete;
    ~PollingPause() {
        if (frame_ != nullptr) {
            frame_->PausePolling(false);
        }
    }

private:
    CMainFrame* frame_;
};

} // namespace drovane
