// CPrmEditView: the view of a parameter document, a sheet view whose pages are the function-code page,
// one or two motor auto-tuning pages and the property page (prmviewpages.h says where they come from).
// It carries the document's drive commands, all on the connection row chosen in the sheet: write the set
// to the drive in three scopes, read it, initialise the drive; and find, compare, save and print. Every
// drive command refuses while an auto-tuning page runs, checks that the drive fits the set, and reports
// the parameter library's results through the message functions. User-interface thread only.
#pragma once

#include "params/compare/cmpresult.h"
#include "params/document/prmbusycheck.h"
#include "params/document/showndrive.h"
#include "params/document/tuningstate.h"
#include "ui/sheets/sheetview.h"

#include <chrono>
#include <memory>
#include <string>

class CFuncReadSel;
class CPrmDataSet;
class CPrmEditDoc;
class CPrmFindDlg;
struct SPrdPrint_Data;

namespace drovane {
class PrmChartPage;
class PrmTuningPage;
class SheetTuningPage;
} // namespace drovane

class CPrmEditView : public CUieSheetView, public drovane::TuningState, public drovane::ShownDrive {
    Q_OBJECT

public:
    // The page slots.
    static constexpr int kChartSlot = 0;
    static constexpr int kFirstTuningSlot = 1;
    static constexpr int kSecondTuningSlot = 2;
    static constexpr int kPropertySlot = 4;
    static constexpr int kPrintHeaderLines = 7;

    CPrmEditView();
    CPrmEditView(const CPrmEditView&) = delete;
    CPrmEditView& operator=(const CPrmEditView&) = delete;
    ~CPrmEditView() override;

    bool Create() override;
    void OnInitialUpdate() override;
    void OnActivateView(bool activate, platqt::View* activateView, platqt::View* deactivateView) override;
    void OnUpdate(platqt::View* sender, long hint, QObject* hintObject) override;
    bool OnCommand(unsigned id) override;
    void OnUpdateCommand(unsigned id, platqt::CommandUi& ui) override;
    [[nodiscard]] int GetPrintHeaderLines() const override;

    // The common write path: confirmation, the write of mode (0 changed, 1 all, 2 off default) and its
    // report. Returns the transfer result; -31 when the user cancelled, -5 when no row is chosen.
    int WriteDrive(int mode);
    // The common read path: the set from the drive of the chosen row; refreshPages makes the pages show
    // it. Returns the transfer result.
    int ReadDrive(int refreshPages, int reload);
    // Writes value to the initialisation code of funcKind and waits for the drive to finish.
    int InitializeDrive(int funcKind, double value);
    // The drive checks at the sheet's station (drivechecks.h).
    int CheckDriveModel(int* result);
    int CheckDriveSeries();
    [[nodiscard]] bool IsTuningBusy() const override;
    [[nodiscard]] int shownRow() const override { return GetSelectedConnectionNo(); }
    [[nodiscard]] int shownStation() const override { return GetConnectionKNo(); }

    void SetRereadFlag(int reread) noexcept { m_bReread = reread; }
    void SetWriteY97Flag(int y97) noexcept { m_bWriteY97 = y97; }
    [[nodiscard]] CmpResultTable* GetRowTable() const noexcept { return m_pRowTable.get(); }
    [[nodiscard]] CPrmDataSet* GetDataSet() const;
    [[nodiscard]] CPrmEditDoc* GetPrmDocument() const;

    // The pages, when their slots hold pages that answer the view. An auto-tuning page tells its state
    // through the sheet's interface; what the view asks beyond it, through the view's.
    [[nodiscard]] drovane::PrmChartPage* chartPage() const;
    [[nodiscard]] drovane::SheetTuningPage* tuningPage(int index) const;
    [[nodiscard]] drovane::PrmTuningPage* tuningExtras(int index) const;

    // The pause between the status reads of a busy drive while it initialises.
    void setInitPollInterval(std::chrono::milliseconds interval) noexcept { initPollInterval_ = interval; }

    // Command handlers.
    void OnWriteChanged();
    void OnWriteAll();
    void OnWriteDiffering();
    void OnReadDrive();
    void OnInitializeDrive();
    void OnFind();
    void OnCompare();
    void OnFileSave();
    void OnFileSaveAs();
    void OnGridCommand();
    void OnFrameCommand();

    std::unique_ptr<CmpResultTable> m_pRowTable;
    int m_nInvType = 0;
    int m_bColumnsApplied = 0;
    int m_bPaged = 0;
    int m_nPrintKind = 0;
    int m_nColumns = 1;
    int m_nPrintPageCount = 0;
    int m_bReread = 0;
    int m_bWriteY97 = 0;
    // Kept between uses, so that they offer the last choices again.
    std::unique_ptr<CPrmFindDlg> m_findDlg;
    std::unique_ptr<CFuncReadSel> m_readSelDlg;

protected:
    void OnBeginPrinting(platqt::DeviceContext& dc, platqt::PrintInfo& info) override;
    void OnPrepareDC(platqt::DeviceContext& dc, platqt::PrintInfo* info) override;
    void OnPrint(platqt::DeviceContext& dc, platqt::PrintInfo& info) override;
    void OnEndPrinting(platqt::DeviceContext& dc, platqt::PrintInfo& info) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    struct PrintJob;

    // True (after message 28042) when an auto-tuning page that command looks at runs.
    [[nodiscard]] bool refusedAsBusy(drovane::PrmDriveCommand command) const;
    // One of the three write commands: the busy check, the drive check, the write under paused polling.
    void runWriteCommand(drovane::PrmDriveCommand command, int mode);
    // The name of the first code whose one-by-one retry failed with an inverter status, among those the
    // mode's report considers; empty when none.
    [[nodiscard]] std::string failedCodeName(int mode) const;
    void reportWrite(int mode, int result) const;
    // The series of status reads of a busy drive; returns the initialisation's result.
    int waitForInitialization(int station, int number, int funcKind);
    // The connection target's effect on the write button and the tuning page's controls.
    void applyConnectTarget();

    [[nodiscard]] static const SPrdPrint_Data* printList(const platqt::PrintInfo& info);
    void printHeader(platqt::DeviceContext& dc, const PrintJob& job, int width) const;
    void printFooter(platqt::DeviceContext& dc, const platqt::PrintInfo& info, const PrintJob& job, int width,
                     int height, int lowest) const;

    std::chrono::milliseconds initPollInterval_{1000};
};
