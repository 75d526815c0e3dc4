/*
 * Defines the trace document's constructor and destructor, both defaulted.
 */
#include "trace/rtmdoc.h"

CRtmDoc::CRtmDoc() = default;

CRtmDoc::~CRtmDoc() = default;
