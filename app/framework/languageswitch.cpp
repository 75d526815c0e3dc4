/*
 * Reads the saved language and, once the user confirms, writes another one to the settings. The
 * running program keeps its language until it is restarted.
 */
#include "framework/languageswitch.h"

#include "icmcountry.h"
#include "platform/qt/messagebox.h"
#include "settings/settings.h"
#include "settings/settingskeys.h"

#include <string_view>

namespace drovane {

namespace {

// The setting is the value written to the ini file; the other three are message texts, each with
// the language being switched to first.
struct SwitchTexts {
    std::string_view setting;
    std::string_view question;
    std::string_view success;
    std::string_view failure;
};

constexpr SwitchTexts kToChinese = {
    "CHS",
    "切换程序语言为中文？ \nSwitch the language to Chinese?",
    "语言切换成功，重新启动程序后生效。\nThe setting is finished. Please restart the application.",
    "切换失败，请重试！ \nThe setting failed. Please retry.",
};

constexpr SwitchTexts kToEnglish = {
    "ENG",
    "Switch the language to English? \n切换程序语言为英文？",
    "The setting is finished. Please restart the application.\n语言切换成功，重新启动程序后生效。",
    "The setting failed. Please retry.\n切换失败，请重试！",
};

} // namespace

int savedLanguage() {
    const CICMCountry country;
    return country.GetLanguage();
}

void switchLanguage(int language) {
    if (savedLanguage() == language) {
        return;
    }
    // Any value other than 81 takes the English texts and saves "ENG".
    const SwitchTexts& texts = language == kLanguageChinese ? kToChinese : kToEnglish;
    if (platqt::frameworkMessageBox(texts.question, platqt::MB_OKCANCEL) != platqt::IDOK) {
        return;
    }
    // Nothing is written before OK, and the result of the write picks the closing message.
    const bool written = WriteAppIniString(inikey::kLanguage, inikey::kLanguageName, texts.setting);
    platqt::frameworkMessageBox(written ? texts.success : texts.failure, platqt::MB_OK);
}

} // namespace drovane
