// The language of Kestrom's texts for the whole run. The program keeps the language it started in until
// it is started again, so Kestrom does the same: a language switched in the settings while the program
// runs would otherwise mix two languages in one window or printout.
#pragma once

#include "icmcountry.h"

namespace kestrom {

// The language id (81 Chinese, 1 English) of TevraINV.ini beside Kestrom as it read when Kestrom was
// loaded. A folder Kestrom is pointed at later (tests do) has its language taken at its first use, and
// kept from then on. Safe to call from several threads at once.
[[nodiscard]] int runLanguage();

// A language selector in Kestrom's language of the run.
class RunCountry : public CICMCountry {
public:
    RunCountry();
};

} // namespace kestrom
