// CTrialView: the view of the trial-run window.
#pragma once

#include "platform/qt/view.h"

class CTrialView : public platqt::View {
public:
    CTrialView();
    ~CTrialView() override;
};
