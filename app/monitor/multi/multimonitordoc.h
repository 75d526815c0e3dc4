// CMultiMonitorDoc: the document of the multi-drive monitor. It has no content; its title is the
// template's document name. Its close guard keeps the window open while a pass runs: the first refused
// close shows the wait cursor and asks the pass to end, and the close is made again once it has ended.
#pragma once

#include "platform/qt/document.h"
#include "platform/qt/waitcursor.h"

#include <optional>

class CMultiMonitorDoc : public platqt::Document {
    Q_OBJECT

public:
    CMultiMonitorDoc();
    ~CMultiMonitorDoc() override;

    bool OnNewDocument() override;
    bool CanCloseFrame(platqt::ChildFrame* frame) override;

private:
    std::optional<platqt::WaitCursor> waitCursor_; // while a close waits for a pass
};
