// CTrialDoc: the document of the trial-run window; it has no file content.
#pragma once

#include "platform/qt/document.h"

class CTrialDoc : public platqt::Document {
public:
    CTrialDoc();
    ~CTrialDoc() override;
};
