/*
 * Empty constructor and destructor; platqt::View supplies all the behaviour.
 */
#include "monitor/multimonitorview.h"

CMultiMonitorView::CMultiMonitorView() = default;

CMultiMonitorView::~CMultiMonitorView() = default;
