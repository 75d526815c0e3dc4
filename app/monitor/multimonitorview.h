// CMultiMonitorView: the view of the multi-drive monitor.
#pragma once

#include "platform/qt/view.h"

class CMultiMonitorView : public platqt::View {
public:
    CMultiMonitorView();
    ~CMultiMonitorView() override;
};
