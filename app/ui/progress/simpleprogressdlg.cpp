/*
 * Runs the progress dialog on elapsed time alone: the constructor derives the times from the
 * duration and installs timeProgress as the callback without setting a job, so the polls move the
 * bar and end the dialog.
 */
#include "ui/progress/simpleprogressdlg.h"

#include "ui/controls/sparecontrolrules.h"

CUieSimpleProgressDlg::CUieSimpleProgressDlg(int durationMs, QWidget* parent)
    : CUieProgressDlg(parent), m_record{this, 0} {
    const drovane::SimpleProgressTimes times = drovane::simpleProgressTimes(durationMs);
    m_nDuration = times.duration;
    m_nPollPeriod = times.pollPeriod;
    m_nTimeout = times.timeout;
    m_bCancelEnabled = 1;
    m_pfnProgress = [this](int kind) { return timeProgress(kind); };
}

int CUieSimpleProgressDlg::timeProgress(int kind) {
    switch (kind) {
    case drovane::kProgressPoll:
        // The unsigned difference stays right when the tick count wraps.
        return drovane::simpleProgressPercent(m_record.dialog->tickCount() - m_record.dialog->m_dwStartTick,
                                              m_nDuration, m_record.cancelled != 0);
    case drovane::kProgressCancel:
        // Only noted here; the next poll passes it to simpleProgressPercent.
        m_record.cancelled = 1;
        return 0;
    default:
        return 0;
    }
}
