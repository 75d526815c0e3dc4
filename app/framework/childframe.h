// CChildFrame: the frame of every document window of the program.
#pragma once

#include "platform/qt/childframe.h"

class CChildFrame : public platqt::ChildFrame {
    Q_OBJECT

public:
    CChildFrame();
    CChildFrame(const CChildFrame&) = delete;
    CChildFrame& operator=(const CChildFrame&) = delete;
    ~CChildFrame() override;
};
