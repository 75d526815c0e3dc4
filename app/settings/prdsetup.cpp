/*
 * Defines the two program-wide link settings objects and the default values with which each of
 * them starts.
 */
#include "settings/prdsetup.h"

CPrdSetup g_PrdSetup;
CPrdSetupLnk g_PrdSetupLnk;

CPrdSetup::CPrdSetup() noexcept : SPrdSup_Data{0, 0, 2, 3, 2, {0, 0, 0, 0, 0, 0}} {}

CPrdSetup::~CPrdSetup() = default;

CPrdSetupLnk::CPrdSetupLnk() noexcept : SPrdSupLnk_Data{} {}

CPrdSetupLnk::~CPrdSetupLnk() = default;

CPrdSetup& GetPrdSetup() noexcept {
    return g_PrdSetup;
}
