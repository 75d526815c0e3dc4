// CMonitor2View: the view of the drive-monitor window.
#pragma once

#include "platform/qt/view.h"

class CMonitor2View : public platqt::View {
public:
    CMonitor2View();
    ~CMonitor2View() override;
};
