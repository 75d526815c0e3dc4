/*
 * Counts open pre-pass scopes per thread, so ending a nested scope keeps the mark until the
 * outermost one ends.
 */
#include "edit/write_prepass.h"

namespace kestrom::edit {

namespace {
thread_local int prePassDepth = 0;
} // namespace

WritePrePassScope::WritePrePassScope() noexcept {
    ++prePassDepth;
}

WritePrePassScope::~WritePrePassScope() {
    --prePassDepth;
}

bool inWritePrePass() noexcept {
    return prePassDepth > 0;
}

} // namespace kestrom::edit
