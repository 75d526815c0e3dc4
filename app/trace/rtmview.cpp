/*
 * Defines the trace view's constructor and destructor, both defaulted.
 */
#include "trace/rtmview.h"

CRtmView::CRtmView() = default;

CRtmView::~CRtmView() = default;
