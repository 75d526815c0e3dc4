// CTraceSourceSel: the source page of the trace settings sheet: the channel composition and, for every
// channel in use, its inverter and its source from that inverter type's catalogue. A real-time trace
// picks an inverter per channel, a triggered one a single inverter for all. The composition and the
// stores are TraceSourceSelModel's; the page shows them. User-interface thread only.
#pragma once

#include "trace/scope/invselect.h"
#include "trace/scope/scopetypes.h"
#include "trace/settings/tracesettingspage.h"
#include "trace/settings/tracesourceselmodel.h"

#include <array>
#include <memory>
#include <optional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QRadioButton;

class CTraceSourceSel : public TraceSettingsPage {
public:
    explicit CTraceSourceSel(CRtmView& view);
    ~CTraceSourceSel() override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;

    void OnAnalogCount(int count);
    void OnDigitalCount(int count);
    void OnStationChange(int channel);
    void OnCommonStationChange();
    void OnBlockChange(int channel);

    // Writes every row's choice into the edit copy and the trigger block; rows without a source choice
    // are skipped. True when every row in use was stored.
    bool StoreSelections();
    void ResetChannelsFrom(int first);

    struct Row {
        QComboBox* station = nullptr;
        QLabel* stationLabel = nullptr;
        QComboBox* block = nullptr;
        QLabel* blockLabel = nullptr;
        QComboBox* source = nullptr;
        QLabel* sourceLabel = nullptr;
        QLabel* kind = nullptr;
    };
    std::array<Row, 8> rows{};
    QComboBox* commonStation = nullptr;
    QLabel* commonStationLabel = nullptr;
    std::array<QRadioButton*, 5> analogRadios{};
    std::array<QRadioButton*, 9> digitalRadios{};

    bool triggered = false;
    std::array<std::int16_t, 8> channelType{};
    int lastStationPos = -1;

protected:
    void fillPage() override;
    void storePage() override;

private:
    void build();
    // Every channel's drive list as wide as the widest drive name of the connection file.
    void holdDriveNames();
    [[nodiscard]] drovane::TraceSourceSelModel& model();
    void fillRows();
    void fillStation(int channel);
    void fillSourceLists(int channel);
    void enableDigitalRadios(int analogCount);
    void enableRows(int count);
    // The type of a connection row, looked up and kept in the view's table when not known yet; -1 when
    // it cannot be had.
    int rowType(int row);
    // After a station change: the lists of the channel for its new type.
    void takeStation(int channel, int row);

    std::array<drovane::CInvSelect, 8> stationSelect_;
    std::array<drovane::ComboItems, 8> stationItems_;
    drovane::ComboItems commonItems_;
    std::array<drovane::ComboItems, 8> blockItems_;
    std::array<drovane::ComboItems, 8> entryItems_;
    std::optional<drovane::TraceSourceSelModel> model_;
    QButtonGroup* analogGroup_ = nullptr;
    QButtonGroup* digitalGroup_ = nullptr;
};
