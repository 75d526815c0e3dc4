/*
 * Defines the document's constructor and destructor, which add nothing to platqt::Document.
 */
#include "params/sdpeditdoc.h"

CSdpEditDoc::CSdpEditDoc() = default;

CSdpEditDoc::~CSdpEditDoc() = default;
