// CChildFrame: the frame of every document window of the program. Its title is the document's title,
// except for a trace, whose windows all carry the trace's fixed title; a document shown in more than one
// window numbers them (":2").
#pragma once

#include "platform/qt/childframe.h"

class CChildFrame : public platqt::ChildFrame {
    Q_OBJECT

public:
    CChildFrame();
    CChildFrame(const CChildFrame&) = delete;
    CChildFrame& operator=(const CChildFrame&) = delete;
    ~CChildFrame() override;

    void OnUpdateFrameTitle(bool addToTitle) override;
};
