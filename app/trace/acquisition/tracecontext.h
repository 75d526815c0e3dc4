// The trace's process-wide state in one object: the live settings record, its edit copy, the trigger
// block and the .WVF header, read and written directly by the trace view, its pages, panels, document
// and printer. The program has one (traceContext()); a test makes a fresh one of its own.
//
// The settings file WAVOMAT.SIT in the program folder holds the live record between trace windows. All
// members run on the user-interface thread.
#pragma once

#include "trace/acquisition/traceareas.h"
#include "trace/acquisition/tracemessages.h"
#include "trace/files/wvfheader.h"
#include "trace/settings/tracesettings.h"
#include "trace/settings/tracetrigger.h"

#include <cstdint>
#include <functional>
#include <span>

namespace drovane {

class TraceSession;

class TraceContext {
public:
    TraceSettings settings;     // the live record
    TraceSettings editSettings; // the copy the settings sheet changes
    TraceTriggerBlock triggerBlock;
    WvfHeader wvfHeader;
    // The sample memory on show and the state of the trace.
    TraceAreas areas;
    // Takes the plot's registrations of the sample memory back. The trace view sets it; whatever has the
    // trace library free its buffers calls it first, so that no paint reads freed memory.
    std::function<void()> releaseSampleMemory;
    // The trace window's acquisition, while one exists: whether a trace runs is its to say.
    TraceSession* session = nullptr;
    // Set by every start of a capture and by new settings, cleared by a save or a load.
    int bTraceModified = 0;
    // Where the trace's messages go; the trace view connects the trace window's boxes.
    TraceMessages messages;
    // The x of the view's previous hit test on the plot (never below 0) and of its previous drag step at the
    // window's left edge (-1: none yet).
    int lastHitX = 0;
    int lastDragX = -1;

    // The sampling period in ms of the samples on show: while a trace is on show and none runs, the one
    // they were taken with (the header's), whatever mode has been chosen since; else the live record's,
    // the period of the capture that runs or comes next.
    [[nodiscard]] int shownSamplePeriodMs() const noexcept;

    // Loads WAVOMAT.SIT into the live record and its edit copy. A missing file is created with the
    // defaults, and the trigger block's bytes 0..29 get theirs. Counts that clash give the defaults over
    // the record read, other fields out of range their repair (message 14179 and the file written back).
    // Every load leaves the real-time mode and period code 7. 1 loaded or created; 0 without a program
    // folder, or when the file can be neither read nor created (message 14178; the record stays zero).
    int LoadSettingsFile();
    // Replaces WAVOMAT.SIT with the live record. 1 written, or no program folder; 0 when the file is gone
    // (it is not created again) or cannot be written (message 14180, the old file stays whole).
    int SaveSettingsFile();
    // The defaults over the live record (the fields they set, the rest kept). Always 1.
    int SetDefaultSettings();
};

// The program's trace state.
[[nodiscard]] TraceContext& traceContext();

// What a load makes of the bytes of a settings file: the record and whether it had to be put right.
struct SettingsFileLoad {
    TraceSettings settings;
    bool putRight = false; // its counts clashed, a field was out of range or a text unterminated
};
[[nodiscard]] SettingsFileLoad loadSettingsBytes(std::span<const std::uint8_t> bytes, int defaultType);

} // namespace drovane
