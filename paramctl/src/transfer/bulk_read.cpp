// The bulk read: every code in use, in runs of consecutive words, on the caller's link.
#include "kestrom/linksettings.h"
#include "kestrom/query.h"
#include "kestrom/result.h"
#include "kestrom/transfer.h"
#include "link/status_map.h"
#include "link/word_exchange.h"
#include "platform/text.h"
#include "transfer/read_runs.h"
#include "transfer/set_transfer.h"
#include "transfer/table_refresh.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <iomanip>
#include <locale>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace {

using kestrom::transfer::Scale;

// Attributes whose value depends on n03, u97 or u98: converted again once the read has them.
bool scaledAttribute(std::uint16_t attribute) {
    switch (attribute & 0xFFU) {
    case 11:
    case 19:
    case 22:
    case 29:
    case 37:
        return true;
    default:
        return false;
    }
}

// The local date in the user's short form and the time on the 24-hour clock.
std::string dateTimeStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    ::localtime_r(&now, &local);
    std::ostringstream text;
    try {
        text.imbue(std::locale(""));
    } catch (const std::runtime_error&) {
        text.imbue(std::locale::classic()); // an unknown user locale: the plain form
    }
    text << std::put_time(&local, "%x") << " - " << std::put_time(&local, "%H:%M:%S");
    return text.str();
}

class BulkRead {
public:
    BulkRead(int handle, int station, SPrdPara_Data& set, bool reloadTable)
        : handle_(handle), station_(station), set_(set), reloadTable_(reloadTable), progress_(set),
          words_(static_cast<std::size_t>(kestrom::funcCount(set))) {}

    short run();

private:
    short readRun(const kestrom::transfer::Run& run);
    void takeWords(const kestrom::transfer::Run& run, const std::vector<std::uint16_t>& words);
    void convertAgain();

    int handle_;
    int station_;
    SPrdPara_Data& set_;
    bool reloadTable_;
    kestrom::transfer::Progress progress_;
    Scale scale_; // the final n03, u97 and u98 of the read
    bool absent_ = false;
    std::vector<std::optional<std::uint16_t>> words_; // the word each code was read from
};

short BulkRead::run() {
    const double keptN03 = set_.dN03;
    const short k54 = srvPrd_Func_Get(&set_, "K54");
    const std::optional<double> keptK54 = kestrom::transfer::valueOfCode(set_, "K54");
    scale_.n03 = set_.dN03;
    scale_.u97 = set_.nInitSet;
    scale_.u98 = set_.dU98;

    if (set_.nSetKind == 0) {
        for (const kestrom::transfer::Run& run : kestrom::transfer::readRuns(set_)) {
            if (const short r = readRun(run); r != SRVPRD_OK) {
                progress_.settle();
                return r;
            }
        }
    }
    if (kestrom::transfer::connectionType() == kestrom::transfer::kCopyAdapter) {
        // A copy adapter answers with its own n03 and K54: the set keeps the ones it had.
        if (const short n03 = srvPrd_Func_Get(&set_, "n03"); kestrom::isValidIndex(set_, n03)) {
            kestrom::record(set_, n03).dValue = keptN03;
        }
        scale_.n03 = keptN03;
        if (keptK54) {
            kestrom::record(set_, k54).dValue = *keptK54;
        }
    }
    if (reloadTable_ && set_.nSetKind == 0) {
        if (const short r = kestrom::transfer::refreshTable(set_, station_, scale_, progress_);
            r != SRVPRD_OK) {
            progress_.settle();
            return r;
        }
    }
    convertAgain();
    progress_.settle();

    plat::copyBounded(set_.szDateTime, dateTimeStamp());
    char station[8];
    std::snprintf(station, sizeof station, "%03d", station_);
    plat::copyBounded(set_.szStation, station);
    return absent_ && !reloadTable_ ? SRVPRD_ERR_ABSENT : SRVPRD_OK;
}

short BulkRead::readRun(const kestrom::transfer::Run& run) {
    const SPrdFnc_Data& first = set_.stFunc[run.first];
    std::vector<std::uint16_t> words(static_cast<std::size_t>(run.count));
    std::uint16_t status = 0;
    const short r =
        kestrom::link::readWords(handle_, station_, {first.nNumber, first.nGroupCode}, words, status);
    progress_.advance(run.count);
    if (kestrom::transfer::cancelled(set_)) {
        return SRVPRD_ERR_CANCEL; // what this run brought is not taken
    }
    const short result = kestrom::link::exchangeOrStatusResult(r, status);
    if (result == SRVPRD_ERR_ABSENT) {
        for (int k = 0; k < run.count; ++k) {
            set_.stFunc[run.first + k].nTransferMark = 1;
        }
        absent_ = true;
        return SRVPRD_OK;
    }
    if (result != SRVPRD_OK) {
        return result;
    }
    takeWords(run, words);
    return SRVPRD_OK;
}

void BulkRead::takeWords(const kestrom::transfer::Run& run, const std::vector<std::uint16_t>& words) {
    // The first conversion knows no scale yet; the scaled codes are converted again at the end. n03 may
    // itself be scaled by n03: its word is read in the scale of the n03 the set had, since a scale of 0
    // would make a drive's 1500 r/min read as 150 and everything scaled by it a tenth.
    const Scale unscaled;
    Scale ownN03Scale;
    ownN03Scale.n03 = set_.dN03;
    for (int k = 0; k < run.count; ++k) {
        SPrdFnc_Data& rec = set_.stFunc[run.first + k];
        const std::uint16_t word = words[static_cast<std::size_t>(k)];
        words_[static_cast<std::size_t>(run.first + k)] = word;
        const std::string_view name = plat::bufferText(rec.szName);
        const bool scaledByItself = name == "n03" && scaledAttribute(rec.wAttribute);
        rec.dValue = kestrom::transfer::valueOfWord(rec, word, scaledByItself ? ownN03Scale : unscaled);
        rec.dRefValue = rec.dValue;
        rec.bChanged = 0;
        rec.nTransferMark = 0;
        if (name == "n03") {
            scale_.n03 = rec.dValue;
        } else if (name == "u97") {
            scale_.u97 = rec.dValue;
            set_.nInitSet = static_cast<std::int32_t>(rec.dValue);
        } else if (name == "u98") {
            scale_.u98 = rec.dValue;
        }
    }
}

void BulkRead::convertAgain() {
    const int count = kestrom::funcCount(set_);
    for (int i = 0; i < count; ++i) {
        SPrdFnc_Data& rec = set_.stFunc[i];
        const auto& word = words_[static_cast<std::size_t>(i)];
        const bool scaled = word && scaledAttribute(rec.wAttribute);
        const bool refreshed = reloadTable_ && rec.bSelected != 0;
        if (scaled || refreshed) {
            rec.dValue = kestrom::transfer::valueOfWord(rec, word.value_or(0), scale_);
            rec.dRefValue = rec.dValue;
        }
    }
}

} // namespace

KESTROM_API short srvPrd_Para_Amp_Rd(int handle, const char* rowText, int countProgress, int reloadTable,
                                     SPrdPara_Data* set) {
    if (set == nullptr || rowText == nullptr) {
        return SRVPRD_ERR_GENERAL;
    }
    if (countProgress != 0) {
        int total = 0;
        for (int i = 0; i < kestrom::funcCount(*set); ++i) {
            const SPrdFnc_Data& rec = set->stFunc[i];
            total += kestrom::transfer::inUse(rec) ? 1 : 0;
            total += reloadTable != 0 && rec.bSelected != 0 ? 1 : 0;
        }
        kestrom::progressTotal(*set).store(total);
    }
    int station = 0;
    if (const short r = kestrom::transfer::stationOfRowWithSettings(rowText, station); r != SRVPRD_OK) {
        return r;
    }
    return BulkRead(handle, station, *set, reloadTable != 0).run();
}
