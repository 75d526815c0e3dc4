/*
 * Defines the view's constructor and destructor, which add nothing to platqt::View.
 */
#include "params/prmeditview.h"

CPrmEditView::CPrmEditView() = default;

CPrmEditView::~CPrmEditView() = default;
