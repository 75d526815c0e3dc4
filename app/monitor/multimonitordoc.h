// CMultiMonitorDoc: the document of the multi-drive monitor; it has no file content.
#pragma once

#include "platform/qt/document.h"

class CMultiMonitorDoc : public platqt::Document {
public:
    CMultiMonitorDoc();
    ~CMultiMonitorDoc() override;
};
