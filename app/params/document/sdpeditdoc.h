// CSdpEditDoc: the parameter document class the .FPC template makes; all of it is CPrmEditDoc.
#pragma once

#include "params/document/prmeditdoc.h"

class CSdpEditDoc : public CPrmEditDoc {
    Q_OBJECT

public:
    CSdpEditDoc();
    ~CSdpEditDoc() override;
};
