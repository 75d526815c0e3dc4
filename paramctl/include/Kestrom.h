// Kestrom, the parameter-control library: everything a caller includes.
#pragma once

#include "kestrom/api.h"
#include "kestrom/convert.h"
#include "kestrom/edit.h"
#include "kestrom/files.h"
#include "kestrom/link.h"
#include "kestrom/linksettings.h"
#include "kestrom/paramset.h"
#include "kestrom/print.h"
#include "kestrom/query.h"
#include "kestrom/result.h"
#include "kestrom/services.h"
#include "kestrom/table.h"
#include "kestrom/tracelock.h"
#include "kestrom/transfer.h"
