/*
 * Reads the grid of offered functions from the settings and turns it into the list for one
 * inverter type. read takes the grid once, and fileNewItems joins it with the templates, which it
 * asks again on every call, so documents opened or closed meanwhile count.
 */
#include "dialogs/filenewtable.h"

#include "ids/resourceids.h"
#include "platform/text.h"
#include "settings/settings.h"
#include "settings/settingskeys.h"

#include <algorithm>

namespace drovane {

FileNewTable FileNewTable::read() {
    using namespace inikey;
    FileNewTable table;
    // The limits keep the loops below inside values_: a setting of 9 becomes 4, and -1 becomes 0.
    table.functions_ = std::clamp(ReadAppIniInt(kInvFunction, kNumofFunction, 2), 0, kMaxFunctions);
    table.types_ = std::clamp(ReadAppIniInt(kInverterType, kNumOfInverter, 1), 0, kMaxTypes);
    for (int type = 0; type < table.types_; ++type) {
        for (int function = 0; function < table.functions_; ++function) {
            // The key has the type first, values_ the function first: type 1, function 2 ends in
            // "12" and goes to values_[2][1]. The function is a single digit, so no two pairs
            // share a key.
            const std::string key =
                std::string(kInverterPrefix) + plat::formatInt(type) + plat::formatInt(function);
            table.values_[static_cast<std::size_t>(function)][static_cast<std::size_t>(type)] =
                ReadAppIniInt(kInvFunction, key, 0);
        }
    }
    return table;
}

int FileNewTable::value(int type, int function) const noexcept {
    if (type < 0 || type >= types_ || function < 0 || function >= functions_) {
        return 0;
    }
    return values_[static_cast<std::size_t>(function)][static_cast<std::size_t>(type)];
}

int modelKindOfInverterType(int index) noexcept {
    return index == 1 ? 2 : 3;
}

unsigned fileNewIcon(int function) noexcept {
    switch (function) {
    case 0:
        return kIdrParameterType;
    case 1:
        return kIdrTraceType;
    default:
        return 0;
    }
}

std::vector<FileNewItem> fileNewItems(const FileNewTable& table, int type,
                                      const FileNewTemplates& templates) {
    std::vector<FileNewItem> items;
    for (int function = 0; function < table.functionCount(); ++function) {
        const int value = table.value(type, function);
        if (value == 0) {
            continue;
        }
        // functionCount() is at most 4, which keeps this index inside the extension array.
        const auto docTemplate = templates(g_szFunctionExt[static_cast<std::size_t>(function)]);
        // With a document open, value 1 is left out while value 2 stays. The missing template is
        // tested first, as the second test dereferences it.
        if (!docTemplate || (value == 1 && docTemplate->hasOpenDocument)) {
            continue;
        }
        items.push_back({function, docTemplate->newName});
    }
    return items;
}

} // namespace drovane
