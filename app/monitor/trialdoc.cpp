/*
 * Defaulted constructor and destructor of the document, adding no further steps.
 */
#include "monitor/trialdoc.h"

CTrialDoc::CTrialDoc() = default;

CTrialDoc::~CTrialDoc() = default;
