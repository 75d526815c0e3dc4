// Process-wide values kept with the application object. ResetAppGlobals() returns them to their
// start-up values (tests).
#pragma once

#include "platform/instancelock.h"
#include "platform/qt/colorref.h"

#include <array>
#include <memory>
#include <QPointer>
#include <string_view>

class CUieOpeningDlg;

// The name of the single-instance lock.
inline constexpr std::string_view kSingleInstanceName = "IvicvDafhieuoGgrkdkb";

// File New's extension of each function number.
inline constexpr std::array<std::string_view, 4> g_szFunctionExt = {".FPC", ".WVF", ".HIM", ".MN2"};

// The single-instance lock, from start-up to exit.
extern std::unique_ptr<plat::InstanceLock> g_pSingleInstanceMutex;

// The splash while it shows.
extern QPointer<CUieOpeningDlg> g_pSplash;

// Background colour of the sheet, monitor and trial-run windows: the system's menu colour.
extern platqt::ColorRef g_crMenuColor;

// The system's menu colour now.
[[nodiscard]] platqt::ColorRef SystemMenuColor();

// Returns these and the link settings (prdsetup.h) to their start-up values.
void ResetAppGlobals();
