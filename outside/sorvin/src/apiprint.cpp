// The print information of the current and the triggered trace.
#include "platform/text.h"
#include "state.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string_view>

namespace {

// Keeps the print information of two traces, picked by kind 0 or 1, until getWaveInfForPrint
// copies a record out whole. The setters go through withInfo, which checks kind and holds the
// mutex while a callback edits the record in place. sources holds the trigger flag of all eight
// channels, so that anyTrigger can be worked out again after one channel changes. TrgInit empties
// both records.
struct PrintStore {
    std::mutex mutex;
    std::array<WaveInfo, 2> infos{};
    std::array<std::array<bool, 8>, 2> sources{};
};

PrintStore& store() {
    static PrintStore s;
    return s;
}

// Copies text into a field, cut at a character boundary so that the field keeps its terminating zero; null
// leaves the field.
template <std::size_t N>
void put(char (&field)[N], const char* text) {
    if (text == nullptr) {
        return;
    }
    const std::string_view s(text);
    // Clearing the whole field first leaves no tail of a longer earlier text; at most N - 1 bytes
    // follow, so span takes 29 of its 30.
    std::memset(field, 0, N);
    std::memcpy(field, s.data(), plat::utf8FitLength(s, N - 1));
}

bool validKind(int kind) {
    return kind == 0 || kind == 1;
}

// Returns 1 for a bad kind without calling f, otherwise 0. f runs under the store's mutex, which
// is not recursive, so it must not call an exported function that locks the store again.
template <class F>
short withInfo(int kind, F&& f) {
    if (!validKind(kind)) {
        return 1;
    }
    const std::lock_guard lock(store().mutex);
    f(store().infos[static_cast<std::size_t>(kind)], static_cast<std::size_t>(kind));
    return 0;
}

} // namespace

SORVIN_API short TrgInit(void) {
    sorvin::state().words.trigger = 0;
    sorvin::state().words.status = 0;
    sorvin::state().words.error = 0;
    const std::lock_guard lock(store().mutex);
    store().infos = {};
    store().sources = {};
    return 0;
}

SORVIN_API short setWaveInfForPrintFileName(int kind, const char* text) {
    return withInfo(kind, [&](WaveInfo& info, std::size_t) { put(info.fileName, text); });
}

SORVIN_API short setWaveInfForPrintTimeStamp(int kind, const char* text) {
    return withInfo(kind, [&](WaveInfo& info, std::size_t) { put(info.timeStamp, text); });
}

SORVIN_API short setWaveInfForPrintMcnType(int kind, const char* text) {
    return withInfo(kind, [&](WaveInfo& info, std::size_t) { put(info.machineType, text); });
}

SORVIN_API short setWaveInfForPrintGraph(int kind, const char* span, const char* period,
                                         const std::int16_t* /*trigEdge*/, const std::int16_t* /*trigCond*/) {
    return withInfo(kind, [&](WaveInfo& info, std::size_t) {
        put(info.span, span);
        put(info.period, period);
    });
}

SORVIN_API short setWaveInfForPrintTrgInf(int kind, int channel, int /*channelKind*/, int trigSource,
                                          int /*trigEdge*/, int /*trigCond*/, int /*trigMode*/,
                                          int /*trigOption*/, int percent, const char* levelText,
                                          const char* unitText) {
    if (channel < 0 || channel > 7) {
        return 1;
    }
    return withInfo(kind, [&](WaveInfo& info, std::size_t k) {
        const auto ch = static_cast<std::size_t>(channel);
        const bool source = trigSource != 0;
        store().sources[k][ch] = source;
        info.levelFlags[ch] = source ? 1 : 0;
        // Stays an empty text for a channel that is no trigger source, so that put erases its old
        // level; a null pointer would keep it.
        std::array<char, 160> level{};
        if (source) {
            std::snprintf(level.data(), level.size(), "%s %s", levelText != nullptr ? levelText : "",
                          unitText != nullptr ? unitText : "");
        }
        put(info.levelTexts[ch], level.data());
        // Only channels 0..3 have percent fields; a higher index would run past the arrays.
        if (ch < 4) {
            std::array<char, 16> pct{};
            if (source) {
                std::snprintf(pct.data(), pct.size(), "%d%%", percent);
            }
            info.percentFlags[ch] = source ? 1 : 0;
            put(info.percentTexts[ch], pct.data());
        }
        // Taken from all eight flags, not just this call's: with channels 2 and 5 as sources,
        // clearing 2 leaves anyTrigger at 1.
        bool any = false;
        for (const bool s : store().sources[k]) {
            any = any || s;
        }
        info.anyTrigger = any ? 1 : 0;
    });
}

SORVIN_API short getWaveInfForPrint(int kind, WaveInfo* info) {
    if (info == nullptr) {
        return 1;
    }
    return withInfo(kind,
                    [&](WaveInfo& stored, std::size_t) { std::memcpy(info, &stored, sizeof(WaveInfo)); });
}
