// CRtmGraph: the trace view's graph panel. Per channel it sets where and how large the trace is drawn
// (bias 0..800, amplitude 1..20, zoom 1..1000 as shown, 1000 - nZoom), and for the plot the visible time
// span, each channel's line style and the background colour. Every change goes into the live settings
// and the header's copy and is marked changed; the view's ApplyGraphPanelChanges puts it into the plot.
// The panel is made with its view and lives as long as it. User-interface thread only.
#pragma once

#include "ui/sheets/dataexchange.h"

#include <array>
#include <cstdint>
#include <QWidget>

class CRtmView;
class QAbstractButton;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace platqt {
class UpDown;
}

class CRtmGraph : public QWidget, public drovane::DataExchangeWindow {
public:
    explicit CRtmGraph(CRtmView& view, QWidget* parent = nullptr);

    bool OnInitDialog();

    // Channel radios for the channels in use, channel 1 selected and shown, the spins' ranges, the time
    // list of the present mode.
    void RefreshFromSettings();
    // Builds the time list for the present mode, moving the time-base code to the same span when the mode
    // changed, and selects the code.
    void FillTimeBaseList();
    // The time list's selection into the live settings and the header's copy, then the view applies it.
    void StoreTimeBase();
    [[nodiscard]] bool IsChanged() const noexcept { return changed != 0; }
    void ClearChanged() noexcept { changed = 0; }
    [[nodiscard]] int GetSelectedChannel() const;
    // The selected channel's bias, amplitude and zoom into the spins and the zoom box.
    void ShowChannelValues(int c);

    // --- Control handlers ---
    void OnChannelRadio(int c);
    void OnBiasChange();
    void OnAmplitudeChange();
    void OnZoomChange();
    void OnTimeBaseChange();
    void OnLineStyle();
    void OnBackColor();
    void OnChannelReset();

    QLineEdit* zoomBox;
    QLineEdit* amplitudeBox;
    QLineEdit* biasBox;
    platqt::UpDown* zoomSpin;
    QListWidget* timeBaseList;
    platqt::UpDown* biasSpin;
    platqt::UpDown* amplitudeSpin;
    std::int16_t bias = 0;
    std::int16_t amplitude = 1;
    std::int16_t zoomShown = 1000;
    std::int32_t listMode = 0;
    std::int16_t channel = 0;
    std::int32_t changed = 0;
    std::int32_t listBuilt = 0;
    std::int32_t initialised = 0;
    std::int16_t lastBias = 0;
    std::int16_t lastAmplitude = 1;
    std::int16_t lastZoomShown = 1000;

protected:
    void DoDataExchange(drovane::DataExchange& dx) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The settings after a change of channel c, marked changed and applied by the view.
    void applyChannel(int c);
    void ApplyGraphSettings() { applyChannel(GetSelectedChannel()); }
    bool onBiasStep(int pos, int delta);
    bool onZoomStep(int pos, int delta);
    void showBias(int value);
    void showAmplitude(int value);
    void showZoom(int zoom);

    CRtmView& view_;
    std::array<QRadioButton*, 8> radios_{};
    QPushButton* lineStyleButton_;
    QPushButton* backColorButton_;
    QPushButton* resetButton_;
};
