// What the parameter view asks of its pages, and where its pages come from. The chart page, the
// auto-tuning pages and the property page are built elsewhere; each fills its entry of the page table at
// the program's start, and an empty entry leaves its slot of the view empty.
#pragma once

#include "ui/sheets/sheetpages.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CPrmEditView;

namespace platqt {
class PropertyPage;
} // namespace platqt

namespace drovane {

// How the chart page searches (the find dialog's choices).
struct PrmFindOptions {
    bool firstRadio = true; // the first button of the dialog's radio group
    bool matchCase = false;
    bool matchWidth = false;
};

// What the chart page's tree says of the list to print.
struct PrmTreeState {
    int paged = 0;     // a paged, multi-column layout (no command chooses it)
    int printKind = 0; // 0, 1, or 2 for a comparison result
};

// The function-code page as the view reaches it.
class PrmChartPage {
public:
    // The command the view posts to the page to set its current code to the default.
    static constexpr unsigned kSetDefaultCommand = 11008;

    virtual ~PrmChartPage() = default;
    // Applies the user's column choice to the grid; holds the view's m_bColumnsApplied at 1 meanwhile.
    virtual void ApplyColumnChoice() = 0;
    // The value of code index (1-based) changed.
    virtual void OnCodeChanged(int index, int flags) = 0;
    [[nodiscard]] virtual PrmTreeState GetTreeState() const = 0;
    virtual void Find(const std::string& text, const PrmFindOptions& options) = 0;
    // The set was read from the drive: the rows are made again.
    virtual void AfterDriveRead() = 0;
    // Ends an edit in progress before a write takes the set's values.
    virtual void FocusValueEdit() = 0;
    // Draws the rows again with the set's current values and marks.
    virtual void RefreshRows() = 0;
    // The write button (2596).
    virtual void EnableWriteButton(bool enable) = 0;
};

// An auto-tuning page as the view reaches it, beyond what the sheet asks.
class PrmTuningPage : public SheetTuningPage {
public:
    // True once the page has shown values of the document.
    [[nodiscard]] virtual bool IsLoaded() const = 0;
    virtual void ShowDocumentValues() = 0;
    virtual void EnableControls(bool enable) = 0;
};

// The page table: how each slot of a parameter view is filled, and how the comparison is opened.
struct PrmViewPages {
    using PageMaker = std::function<std::unique_ptr<platqt::PropertyPage>(CPrmEditView& view)>;
    // index 0 or 1, the caption's string id
    using TuningPageMaker = std::function<std::unique_ptr<platqt::PropertyPage>(CPrmEditView& view, int index,
                                                                                std::uint32_t captionId)>;

    PageMaker chart;
    TuningPageMaker tuning;
    PageMaker property;
    // Runs the comparison of the view's set with a file or the drive.
    std::function<void(CPrmEditView& view)> compare;
};

// Installs the table (tests install their own and restore the previous one).
PrmViewPages setPrmViewPages(PrmViewPages pages);
[[nodiscard]] const PrmViewPages& prmViewPages();

} // namespace drovane
