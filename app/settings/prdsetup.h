// The link settings the program keeps: the settings block that the communication settings fill
// (g_PrdSetup) and the path of the library's link settings file (g_PrdSetupLnk).
#pragma once

#include "kestrom/linksettings.h"

class CPrdSetup : public SPrdSup_Data {
public:
    // Model kind 0, COM port index 0, baud index 2, station field 3, time-out 2, every other value 0.
    CPrdSetup() noexcept;
    CPrdSetup(const CPrdSetup&) = default;
    CPrdSetup& operator=(const CPrdSetup&) = default;
    virtual ~CPrdSetup();
};

class CPrdSetupLnk : public SPrdSupLnk_Data {
public:
    CPrdSetupLnk() noexcept; // an empty path
    CPrdSetupLnk(const CPrdSetupLnk&) = default;
    CPrdSetupLnk& operator=(const CPrdSetupLnk&) = default;
    virtual ~CPrdSetupLnk();
};

extern CPrdSetup g_PrdSetup;
extern CPrdSetupLnk g_PrdSetupLnk;

[[nodiscard]] CPrdSetup& GetPrdSetup() noexcept;
