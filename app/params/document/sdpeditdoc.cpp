/*
 * Constructs and destroys the document, adding nothing to its base class.
 */
#include "params/document/sdpeditdoc.h"

CSdpEditDoc::CSdpEditDoc() = default;

CSdpEditDoc::~CSdpEditDoc() = default;
