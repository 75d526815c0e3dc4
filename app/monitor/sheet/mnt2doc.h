// CMnt2Doc: the document of the drive-monitor window. It has no content; its title is the template's
// document name. Its close guard keeps the window open while the sheet refreshes a page: the first
// refused close shows the wait cursor and asks the page's read to end, and the close is made again as
// soon as the refresh has ended.
#pragma once

#include "platform/qt/document.h"
#include "platform/qt/waitcursor.h"

#include <optional>

class CMnt2Doc : public platqt::Document {
    Q_OBJECT

public:
    CMnt2Doc();
    ~CMnt2Doc() override;

    bool OnNewDocument() override;
    bool CanCloseFrame(platqt::ChildFrame* frame) override;

private:
    std::optional<platqt::WaitCursor> waitCursor_; // while a close waits for a refresh
};
