// CRtmDoc: the trace document, new or from a .WVF file.
#pragma once

#include "platform/qt/document.h"

class CRtmDoc : public platqt::Document {
public:
    CRtmDoc();
    ~CRtmDoc() override;
};
