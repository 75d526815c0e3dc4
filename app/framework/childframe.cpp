#include "framework/childframe.h"

CChildFrame::CChildFrame() = default;

CChildFrame::~CChildFrame() = default;
