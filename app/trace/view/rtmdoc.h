// CRtmDoc: the document of the trace window. It holds no samples of its own: they live in the trace
// library's areas, the description of the capture in the trace's WvfHeader and the settings in its
// records (traceContext()). The document saves all of that as a .WVF file, loads one back, exports the
// trace as CSV, refuses to save or close while a trace runs, and gives the trace windows their title.
#pragma once

#include "platform/qt/document.h"
#include "trace/acquisition/tracecontext.h"

#include <cstdint>
#include <string>

class CRtmDoc : public platqt::Document {
public:
    CRtmDoc();
    ~CRtmDoc() override;

    // Save (57603) and Save As (57604), which the trace view hands on. True when handled.
    bool OnCommand(unsigned id) override;
    // Each true when the trace was written.
    bool OnFileSave();
    bool OnFileSaveAs();
    // The view's save button: refused while a trace runs (14139), else Save As, posted so that the
    // button's handler returns first.
    void OnSaveTrace();

    // An empty path becomes the data folder and the trace title.
    void SetPathName(const std::string& path, bool addToRecentList = true) override;
    bool OnNewDocument() override;
    // Reads a .WVF file into the trace; a file refused changes nothing and says why.
    bool OnOpenDocument(const std::string& path) override;
    // By the extension of path: "CSV"/"csv" exports, "WVF"/"wvf" saves; any other saves as .WVF after
    // saying so (14137).
    bool OnSaveDocument(const std::string& path) override;
    // Refused while a trace runs (14136).
    bool CanCloseFrame(platqt::ChildFrame* frame) override;
    // Refused while a trace runs (14136); a changed trace asks Yes/No/Cancel (46043), Yes saving as.
    bool SaveModified() override;

    // A capture, or settings applied, replaced the samples of the file the document was read from or
    // saved to: it becomes untitled, so that Save asks for a name and never overwrites that file.
    void samplesReplaced();

    // Writes the CSV export to path. 1 written; 0 not (14138).
    int ExportCsv(const std::string& path);
    // The title of every trace window.
    [[nodiscard]] const std::string& GetTraceTitle() const noexcept { return traceTitle_; }

    // What the last save wrote: 0 another extension, 1 .WVF, 3 .CSV.
    std::int16_t nSaveKind = 0;
    // The sample count of the trace when it was last saved.
    std::uint32_t nFullCount = 0;
    // Bytes of one channel buffer of the analog area ([Oscilloscope] Scope_Max_ByteSize).
    std::int32_t nAreaBytes = 0;

private:
    [[nodiscard]] bool traceBusy() const noexcept;
    // The refusals of both save commands; true when the save may go on.
    [[nodiscard]] bool maySave() const;
    [[nodiscard]] bool storeWvf(const std::string& path);
    [[nodiscard]] std::string proposedName() const;
    [[nodiscard]] std::string titleOrUntitled() const;

    drovane::TraceContext& trace_;
    std::string traceTitle_;
};
