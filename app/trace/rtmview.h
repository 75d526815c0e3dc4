// CRtmView: the view of the trace document.
#pragma once

#include "platform/qt/view.h"

class CRtmView : public platqt::View {
public:
    CRtmView();
    ~CRtmView() override;
};
