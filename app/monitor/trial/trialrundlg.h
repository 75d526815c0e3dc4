// CTrialRunDlg: the trial-run window's dialog (30726), a child of its view. The user chooses a drive,
// the command source and a frequency, runs the drive forward or reverse, stops it, resets an alarm and
// watches its run state and four monitor values.
//
//   timer 200 (10 ms after opening, then Elapse) -> show the last read cycle -> post the next cycle on the
//   worker -> arm again
//
// Every transfer is a job of the window's worker, in the order the user caused it: the read cycle,
// the operation-word read, the reload's probe, the busy check of a drive change and every write. So the
// interface never waits on the link, and a drive change or reload never runs beside a cycle. The data
// object is touched by jobs only; the window keeps a copy of its settings and of the last cycle's readout.
//
// The run toggles show the operation word each completed read cycle finds, unless a run command was sent
// after the cycle began. The window's boxes hold back this window alone, and its tick waits for their
// answers.
//
// Nothing goes to station 0: with no drive listed the command controls stay disabled. Closing writes
// Opration_Index 0 and then sends operation word 0, frequency 0 and source 0 to the drive shown; the
// document's close guard waits for them (beginClose). User-interface thread only.
#pragma once

#include "kestrom/connectedset.h"
#include "monitor/trial/trialrundata.h"
#include "monitor/windowboxes.h"
#include "platform/qt/worker.h"
#include "ui/controls/connectionlist.h"

#include <array>
#include <functional>
#include <memory>
#include <QDialog>
#include <QTimer>
#include <string>
#include <vector>

class CColorStatic;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class ToggleButton;

namespace platqt {
class UpDown;
} // namespace platqt

class CTrialRunDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr std::uint16_t IDD = 30726;
    static constexpr int IDT_TRIAL_REFRESH = 200;
    static constexpr int kFirstTickMs = 10;
    // Controls.
    static constexpr int kIdForward = 10901;
    static constexpr int kIdReverse = 10902;
    static constexpr int kIdStop = 10903;
    static constexpr int kIdReset = 10913;
    static constexpr int kIdSetFrequency = 10916;
    static constexpr int kIdSetSource = 10917;
    static constexpr int kIdRunState = 2516;
    static constexpr std::array<int, 4> kIdMonitorValues{2509, 2510, 2511, 2512};
    static constexpr std::array<int, 4> kIdMonitorItems{2472, 2473, 2474, 2475};
    static constexpr int kIdStation = 2513;
    static constexpr int kIdStationLabel = 2771;
    static constexpr int kIdFrequency = 2467;
    static constexpr int kIdSpin = 2549;
    static constexpr int kIdSlider = 2821;
    static constexpr int kIdUnit = 2744;
    static constexpr std::array<int, 4> kIdSources{2631, 2632, 2633, 2634};
    static constexpr int kIdStatus = 10942;
    static constexpr int kIdReload = 2733;
    static constexpr int kIdClose = 2564;
    static constexpr std::array<int, 4> kIdHeadings{2760, 2761, 2762, 2763};

    CTrialRunDlg();
    CTrialRunDlg(const CTrialRunDlg&) = delete;
    CTrialRunDlg& operator=(const CTrialRunDlg&) = delete;
    ~CTrialRunDlg() override;

    // Makes the dialog a child of view, lists the drives, probes them and arms the first tick. 0, or -1
    // when the worker cannot be made.
    int Start(QWidget* view);

    // One tick of timer 200 (tests call it with the timer's clock in their hands).
    void OnTimer();
    // Asks the cycle in progress to end, writes Opration_Index 0 and posts the closing writes; done runs
    // when they are finished. At once when they are.
    void beginClose(std::function<void()> done);
    [[nodiscard]] bool closeDone() const noexcept { return closeDone_; }
    // True while a read cycle or any other job of the window runs.
    [[nodiscard]] bool busy() const noexcept { return jobsInFlight_ != 0; }
    // True once the drives are probed and the first tick is armed.
    [[nodiscard]] bool opened() const noexcept { return opened_; }

    [[nodiscard]] const drovane::TrialRunSettings& settings() const noexcept { return settings_; }
    [[nodiscard]] std::uint16_t operationWord() const noexcept { return opeWord_; }
    [[nodiscard]] int reportedSource() const noexcept { return reportedSource_; }
    [[nodiscard]] bool firstReadDone() const noexcept { return firstReadDone_; }
    [[nodiscard]] double maximumFrequency() const noexcept { return maxFrequency_; }
    [[nodiscard]] int station() const noexcept { return station_; }

protected:
    void reject() override {}
    void accept() override {}

private:
    void createControls();
    void layoutControls();
    void connectControls();

    // The drives and their model.
    void FillConnectionCombo(int previousRow);
    // Probes rows quietly on the worker, in turn with the other jobs.
    void probeRowsAgain(const std::vector<int>& rows);
    void OnStationFocus();
    void OnStationSelChange(int index);
    // Makes the drive shown safe (operation word 0, frequency 0, source 0) and shows row, at list
    // position index; row 0 shows none, and then nothing is read or commanded.
    void changeDrive(int row, int index);
    [[nodiscard]] int rowStation(int row);
    [[nodiscard]] int rowState(int row);
    [[nodiscard]] int rowModelKind(int row);
    // Reloads the model's settings on the worker (after writes that job runs first), then reads the
    // operation word; applies them to the controls.
    void loadModel(std::function<void(drovane::CTrialRunData&)> before = {});
    void applySettings(const drovane::TrialRunSettings& settings, std::uint16_t lastOperation);
    void probeRows();

    // The read cycle.
    void postCycle();
    void showReadout();
    void updateDisplay();
    // The run state and the monitor values emptied: what they showed is no longer live.
    void showNotLive();
    void setStatusText(std::uint32_t id);

    // Commands.
    void OnForwardChange();
    void OnReverseChange();
    void OnStopChange();
    void OnResetChange();
    void sendOperationWord();
    void showAcceptedOperation();
    // The toggles from the operation word of the cycle shown, when no run command went after it began.
    void showReadOperation();
    void OnFrequencyChange();
    bool OnSpinDelta(int delta);
    void OnSliderReleased();
    void OnFrequencySet();
    void OnCommandSource();
    void OnRadioCaptions();
    void colourRadios();
    void OnReload();
    void OnClose();
    void enableCommands();

    // Posts a job on the worker; apply runs with its result on this thread. False when no job is taken.
    template <class Job, class Apply>
    bool post(Job job, Apply apply);
    // Counts a job as the window's own while it is in flight: submit(landed) puts it on the worker, returns
    // whether it was taken, and has landed() called first when its result comes back.
    template <class Submit>
    bool tracked(Submit submit);
    void showWriteResult(int result);

    std::shared_ptr<drovane::CTrialRunData> m_pData;
    std::unique_ptr<platqt::Worker> m_pWorker;
    drovane::TrialRunSettings settings_;
    drovane::TrialReadout readout_;
    CConnectedSetData m_ConnSet;
    drovane::ConnectionRowsAsRead fileRows_{};
    int m_nConnectionNo = 0;
    int m_nComboSel = -1;
    bool fileUnreadable_ = false; // the connection file could not be read and lists no drive
    bool readFailed_ = false;     // the last read cycle got no answer
    int station_ = 0;
    int modelKind_ = 3;
    std::array<int, 4> selections_{};

    QTimer refreshTimer_;
    int m_nTimerID = 0;
    int jobsInFlight_ = 0;
    bool cycleBusy_ = false;
    bool tickWaiting_ = false;
    bool opened_ = false;
    bool closing_ = false;
    bool closeDone_ = false;
    std::vector<std::function<void()>> closeWaiters_;

    bool runEnabled_ = false;
    bool freqEnabled_ = false;
    bool freqWritten_ = false;
    bool sourceWritten_ = false;
    std::uint16_t opeWord_ = 0;
    unsigned runCommandsSent_ = 0; // run commands posted so far
    unsigned readoutAfter_ = 0;    // run commands posted when the cycle of readout_ was posted
    int reportedSource_ = -1;
    bool firstReadDone_ = false;
    double maxFrequency_ = 0.0;
    double sliderMax_ = 0.0;
    std::string lastFrequencySent_;

    ToggleButton* forward_ = nullptr;
    ToggleButton* reverse_ = nullptr;
    ToggleButton* stop_ = nullptr;
    ToggleButton* reset_ = nullptr;
    ToggleButton* setFrequency_ = nullptr;
    ToggleButton* setSource_ = nullptr;
    CColorStatic* runState_ = nullptr;
    std::array<CColorStatic*, 4> monitorValues_{};
    std::array<QComboBox*, 4> monitorItems_{};
    std::array<QLabel*, 4> headings_{};
    QComboBox* stationCombo_ = nullptr;
    QLabel* stationLabel_ = nullptr;
    QLineEdit* frequency_ = nullptr;
    platqt::UpDown* spin_ = nullptr;
    QSlider* slider_ = nullptr;
    QLabel* unit_ = nullptr;
    std::array<QRadioButton*, 4> sources_{};
    QLabel* status_ = nullptr;
    QPushButton* reload_ = nullptr;
    QPushButton* close_ = nullptr;
    drovane::WindowBoxes boxes_;
};

template <class Submit>
bool CTrialRunDlg::tracked(Submit submit) {
    if (!m_pWorker) {
        return false;
    }
    ++jobsInFlight_;
    const bool posted = submit([this] { --jobsInFlight_; });
    if (!posted) {
        --jobsInFlight_;
    }
    return posted;
}

template <class Job, class Apply>
bool CTrialRunDlg::post(Job job, Apply apply) {
    return tracked([this, &job, &apply](auto landed) {
        return m_pWorker->run(
            [data = m_pData, job = std::move(job)](std::stop_token) mutable { return job(*data); },
            [landed, apply = std::move(apply)](auto result) mutable {
                landed();
                apply(std::move(result));
            });
    });
}
