// Process-wide values kept with the application object. resetAppGlobals() returns them to their
// start-up values (tests).
#pragma once

#include "platform/instancelock.h"
#include "platform/qt/colorref.h"

#include <array>
#include <cstdint>
#include <memory>
#include <QPointer>
#include <string_view>

class CUieOpeningDlg;

// The name of the single-instance lock.
inline constexpr std::string_view kSingleInstanceName = "IvicvDafhieuoGgrkdkb";

// The single-instance lock, from start-up to exit.
extern std::unique_ptr<plat::InstanceLock> g_pSingleInstanceMutex;

// The splash while it shows.
extern QPointer<CUieOpeningDlg> g_pSplash;

// Background colour of the sheet, monitor and trial-run windows: the system's menu colour.
extern platqt::ColorRef g_crMenuColor;

// Where the next connection poll starts: a row index 0..31.
extern int g_nPollNextRow;
// The alarm pane's blink phase, and what the pane shows now: 0 nothing, 1 the alarm text, 2 blanked.
extern std::uint8_t g_bAlarmBlink;
extern int g_nAlarmPaneState;

// The parameter grid's colours: Normal, Error, Modified, Reserved; [CellColor] overrides them when the
// main frame is created.
inline constexpr std::array<platqt::ColorRef, 4> kDefaultCellColors = {
    platqt::makeColorRef(0, 0, 0), platqt::makeColorRef(255, 0, 0), platqt::makeColorRef(0, 0, 255),
    platqt::makeColorRef(0, 128, 255)};
extern std::array<platqt::ColorRef, 4> g_crCellColor;

// The connection row the next new parameter document reads its drive from; -1 none.
extern int g_nPresetConnectionNo;

// The system's menu colour now.
[[nodiscard]] platqt::ColorRef systemMenuColor();

// Returns these and the link settings (prdsetup.h) to their start-up values.
void resetAppGlobals();
