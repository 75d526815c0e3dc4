/*
 * Gives the view an empty constructor and destructor, nothing more.
 */
#include "monitor/trialview.h"

CTrialView::CTrialView() = default;

CTrialView::~CTrialView() = default;
