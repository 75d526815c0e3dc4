/*
 * Empty constructor and destructor; platqt::Document supplies all the behaviour.
 */
#include "monitor/multimonitordoc.h"

CMultiMonitorDoc::CMultiMonitorDoc() = default;

CMultiMonitorDoc::~CMultiMonitorDoc() = default;
