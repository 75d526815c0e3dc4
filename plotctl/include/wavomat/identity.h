// Wavomat's identity on the system: what a host finds the control and its parts by.
#pragma once

#include "platform/component/guid.h"

#include <cstdint>
#include <string_view>

namespace wavomat {

using plat::com::Guid;
using plat::com::makeGuid;

// The control class.
inline constexpr Guid kControlClassId = makeGuid("{A2B1D671-77F3-4C42-BF88-041E7549BEEA}");
inline constexpr std::string_view kControlProgId = "Wavomat.WavomatCtrl.1";
inline constexpr std::string_view kControlTypeName = "Wavomat Control";
inline constexpr int kToolboxBitmap = 1;
inline constexpr std::string_view kThreadingModel = "Apartment";
// Set client site first, activate when visible, inside-out, can't link inside, recompose on resize.
inline constexpr std::uint32_t kMiscStatus = 0x20191;

// The type library and what it describes.
inline constexpr Guid kTypeLibId = makeGuid("{85C20D5B-1367-477C-BB6F-473B8AC7FE48}");
inline constexpr std::uint16_t kTypeLibMajor = 1;
inline constexpr std::uint16_t kTypeLibMinor = 0;
inline constexpr std::string_view kTypeLibName = "WavomatLib";
inline constexpr std::string_view kTypeLibHelpString = "Wavomat ActiveX Control module";
inline constexpr std::string_view kTypeLibHelpFile = "Wavomat.hlp";
inline constexpr Guid kDispatchIid = makeGuid("{1AC848B8-83FF-4669-B701-487F7C51DC9B}");
inline constexpr std::string_view kDispatchName = "_DWavomat";
inline constexpr std::string_view kDispatchHelpString = "Dispatch interface for Wavomat Control";
inline constexpr Guid kEventsIid = makeGuid("{52EC989C-053A-4394-9954-D3DBAFCF5BC8}");
inline constexpr std::string_view kEventsName = "_DWavomatEvents";
inline constexpr std::string_view kEventsHelpString = "Event interface for Wavomat Control";

// The property page class.
inline constexpr Guid kPropPageClassId = makeGuid("{C34EF39C-0354-4DA9-B396-B6E4FD8807C2}");
inline constexpr std::string_view kPropPageProgId = "Wavomat.WavomatPropPage.1";
inline constexpr std::string_view kPropPageTypeName = "Wavomat Property Page";
inline constexpr std::string_view kPropPageCaption = "General";

// Version word of the persisted state: major in the high word, minor in the low word.
inline constexpr std::uint32_t kExchangeVersion = 0x00010000;

} // namespace wavomat
