/*
 * Gives the document its constructor and destructor, both defaulted, with no setup or cleanup.
 */
#include "monitor/mnt2doc.h"

CMnt2Doc::CMnt2Doc() = default;

CMnt2Doc::~CMnt2Doc() = default;
