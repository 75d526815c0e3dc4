// CRtmChSetCnf: the channel summary page of the trace settings sheet: for each channel its inverter, kind,
// source, trigger condition and line sample, read-only, as the edit copy holds them when the page is shown.
// User-interface thread only.
#pragma once

#include "trace/settings/tracesettingspage.h"

#include <array>

class CColorStatic;
class QLabel;

class CRtmChSetCnf : public TraceSettingsPage {
public:
    explicit CRtmChSetCnf(CRtmView& view);
    ~CRtmChSetCnf() override;

    bool OnInitDialog() override;
    bool OnSetActive() override;

    struct Row {
        QLabel* inverter = nullptr;
        QLabel* kind = nullptr;
        QLabel* source = nullptr;
        QLabel* condition = nullptr;
        CColorStatic* sample = nullptr;
    };
    std::array<Row, 8> rows{};

protected:
    void fillPage() override;
};
