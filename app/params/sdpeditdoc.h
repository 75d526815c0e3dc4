// CSdpEditDoc: the parameter document of a .FPC file or of a new parameter set.
#pragma once

#include "platform/qt/document.h"

class CSdpEditDoc : public platqt::Document {
public:
    CSdpEditDoc();
    ~CSdpEditDoc() override;
};
