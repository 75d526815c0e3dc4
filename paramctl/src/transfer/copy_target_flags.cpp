// The copy-target flags of a copy adapter: which codes of each group the adapter takes over.
#include "edit/write_cancel_list.h"
#include "kestrom/link.h"
#include "kestrom/result.h"
#include "kestrom/transfer.h"
#include "lumeqa/lumeqa.h"
#include "platform/text.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace {

// The group letters that own flag words, in the order of their words, and the words of each.
constexpr std::string_view kLetters = "FECPHAJyoLbdrU";
constexpr int kGroupWords = 7;
constexpr int kGroups = static_cast<int>(kLetters.size());
static_assert(LUMEQA_COPY_TARGET_FIRST_FLAGS + kGroups * kGroupWords <= LUMEQA_COPY_TARGET_END_MARK,
              "the flag words lie between the control word and the end mark");
constexpr unsigned short kFlagsFollow = 1;
constexpr unsigned short kClearFollows = 2;
constexpr unsigned short kDone = 0;
constexpr int kFlagBits = 16;

using GroupWords = std::array<unsigned short, kGroupWords>;

int groupBase(std::size_t group) {
    return LUMEQA_COPY_TARGET_FIRST_FLAGS + static_cast<int>(group) * kGroupWords;
}

short writeWord(int station, int number, unsigned short word) {
    return srvPrd_Para_FuncComWt(station, number, LUMEQA_COPY_TARGET_GROUP, 1, &word, nullptr);
}

short writeGroup(int station, std::size_t group, const GroupWords& words) {
    return srvPrd_Para_FuncComWt(station, groupBase(group), LUMEQA_COPY_TARGET_GROUP, kGroupWords,
                                 words.data(), nullptr);
}

// The first failure of a sequence of writes.
short firstFailure(short sofar, short next) {
    return sofar != SRVPRD_OK ? sofar : next;
}

} // namespace

KESTROM_API short srvPrd_Para_Dat_Exist(int station, SPrdPara_Data* set) {
    if (set == nullptr) {
        return SRVPRD_ERR_GENERAL;
    }
    const kestrom::edit::WriteCancelList skip = kestrom::edit::WriteCancelList::forModelKind(set->nModelKind);
    if (const short r = writeWord(station, LUMEQA_COPY_TARGET_CONTROL, kFlagsFollow); r != SRVPRD_OK) {
        return r;
    }
    // A group letter may come back later in a table: its flags gather until its last code.
    std::array<GroupWords, kGroups> flags{};
    std::array<int, kGroups> lastCode{};
    lastCode.fill(-1);
    const int count = kestrom::funcCount(*set);
    for (int i = 0; i < count; ++i) {
        const std::size_t group = kLetters.find(set->stFunc[i].szName[0]);
        if (group != std::string_view::npos) {
            lastCode[group] = i;
        }
    }
    short result = SRVPRD_OK;
    for (int i = 0; i < count && result == SRVPRD_OK; ++i) {
        const SPrdFnc_Data& rec = set->stFunc[i];
        const std::size_t group = kLetters.find(rec.szName[0]);
        if (group == std::string_view::npos) {
            continue;
        }
        const int number = rec.nNumber;
        const bool flagged = rec.bVisible != 0 && !skip.contains(plat::bufferText(rec.szName)) &&
                             number >= 0 && number < kGroupWords * kFlagBits;
        if (flagged) {
            flags[group][static_cast<std::size_t>(number / kFlagBits)] |=
                static_cast<unsigned short>(1U << (number % kFlagBits));
        }
        if (lastCode[group] == i) {
            result = writeGroup(station, group, flags[group]);
        }
    }
    // The end mark goes out after a failure as well, so that the adapter leaves its flag mode.
    return firstFailure(result, writeWord(station, LUMEQA_COPY_TARGET_END_MARK, kDone));
}

KESTROM_API short srvPrd_Para_Dat_Exist2(int station) {
    if (const short r = writeWord(station, LUMEQA_COPY_TARGET_CONTROL, kClearFollows); r != SRVPRD_OK) {
        return r;
    }
    short result = SRVPRD_OK;
    const GroupWords cleared{};
    for (std::size_t group = 0; group < kLetters.size() && result == SRVPRD_OK; ++group) {
        result = writeGroup(station, group, cleared);
    }
    return firstFailure(result, writeWord(station, LUMEQA_COPY_TARGET_CONTROL, kDone));
}
