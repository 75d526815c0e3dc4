// The pre-pass of the whole-set write: while it runs on a thread, a value change there leaves the header
// words and the display data alone (the write re-derives them once at its end).
#pragma once

namespace kestrom::edit {

// Marks the calling thread as running the pre-pass for the scope's lifetime. Scopes may nest. The mark
// belongs to the thread, so a change made on another thread at the same time is a normal change.
class WritePrePassScope {
public:
    WritePrePassScope() noexcept;
    ~WritePrePassScope();
    WritePrePassScope(const WritePrePassScope&) = delete;
    WritePrePassScope& operator=(const WritePrePassScope&) = delete;
};

// True while the calling thread runs the pre-pass.
[[nodiscard]] bool inWritePrePass() noexcept;

} // namespace kestrom::edit
