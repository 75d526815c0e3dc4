// What the sheet view and its sheet ask of the pages and print lists that the document features supply.
// A page takes part by implementing the interface as well as deriving from its page base.
#pragma once

namespace drovane {

// The page in the first slot of a sheet view that lists the function codes: refreshed whenever its tab
// is chosen.
class SheetChartPage {
public:
    virtual ~SheetChartPage() = default;
    virtual void RefreshView() = 0;
};

// A page that runs motor auto-tuning. While it tunes, the sheet refuses to change the drive, and to
// leave the page where the drive can tune.
class SheetTuningPage {
public:
    // Tuning states that leave the page free: idle and finished.
    static constexpr int kIdle = 0;
    static constexpr int kFinished = 30;

    virtual ~SheetTuningPage() = default;
    [[nodiscard]] virtual int GetTuningState() const = 0;
    // True while the page polls the drive for the tuning's progress.
    [[nodiscard]] virtual bool IsPolling() const = 0;
    // The sheet's drive changed, or a change was refused because the drive was busy.
    virtual void OnConnectionChanged() = 0;
};

// The list a sheet view prints: its subclass puts a pointer to it (const SheetPrintList*) into the print
// job's user data before the sheet view's OnBeginPrinting counts the pages.
class SheetPrintList {
public:
    virtual ~SheetPrintList() = default;
    [[nodiscard]] virtual int lineCount() const = 0;
    // A paged list sets the job's page count itself.
    [[nodiscard]] virtual bool paged() const = 0;
};

} // namespace drovane
