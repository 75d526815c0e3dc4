// CUieSimpleProgressDlg: the progress dialog without a job. Its bar fills with the time passed over the
// given duration, and then it closes as done; Cancel ends it as cancelled.
#pragma once

#include "ui/progress/progressdlg.h"

#include <cstdint>

class CUieSimpleProgressDlg : public CUieProgressDlg {
    Q_OBJECT

public:
    explicit CUieSimpleProgressDlg(int durationMs, QWidget* parent = nullptr);

    [[nodiscard]] int duration() const noexcept { return m_nDuration; }

private:
    // What the time callback reads and writes.
    struct ProgressRecord {
        CUieSimpleProgressDlg* dialog = nullptr;
        std::uint8_t cancelled = 0;
    };

    int timeProgress(int kind);

    int m_nDuration = 0;
    ProgressRecord m_record;
};
