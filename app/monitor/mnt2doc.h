// CMnt2Doc: the document of the drive-monitor window; it has no file content.
#pragma once

#include "platform/qt/document.h"

class CMnt2Doc : public platqt::Document {
public:
    CMnt2Doc();
    ~CMnt2Doc() override;
};
