// CTrialDoc: the document of the trial-run window. It has no content; its title is the template's
// document name. Its close guard leaves the drive stopped and under its own control: the first refused
// close shows the wait cursor and has the dialog send operation word 0, frequency 0 and source 0, and
// the close is made again as soon as they are done.
#pragma once

#include "platform/qt/document.h"
#include "platform/qt/waitcursor.h"

#include <optional>

class CTrialDoc : public platqt::Document {
    Q_OBJECT

public:
    CTrialDoc();
    ~CTrialDoc() override;

    bool OnNewDocument() override;
    bool CanCloseFrame(platqt::ChildFrame* frame) override;

private:
    std::optional<platqt::WaitCursor> waitCursor_; // while a close waits for the closing writes
};
