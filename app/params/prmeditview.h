// CPrmEditView: the view of a parameter document.
#pragma once

#include "platform/qt/view.h"

class CPrmEditView : public platqt::View {
public:
    CPrmEditView();
    ~CPrmEditView() override;
};
