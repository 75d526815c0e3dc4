// Capacity texts and the voltage-class and capacity lists of the capacity table file.
#include "edit/capacity_file.h"
#include "edit/text_table.h"
#include "kestrom/edit.h"
#include "kestrom/result.h"
#include "platform/text.h"

#include <span>
#include <string>

// Either output may be null and is then skipped; a text buffer must hold SRVPRD_CAPACITY_TEXT_SIZE
// characters. An unknown capacity returns the error before either output is touched.
KESTROM_API short srvPrd_Para_getCapacityString(unsigned short capacity, int, char* text, double* value) {
    const auto t = kestrom::edit::capacityText(capacity);
    if (!t) {
        return SRVPRD_ERR_GENERAL;
    }
    if (text != nullptr) {
        plat::copyBounded(std::span<char>(text, SRVPRD_CAPACITY_TEXT_SIZE), *t);
    }
    if (value != nullptr) {
        *value = kestrom::edit::capacityValue(capacity).value_or(0.0);
    }
    return SRVPRD_OK;
}

KESTROM_API short srvPrd_Para_getCapacityStringList(SPrdPara_Data* set, int voltageClass, char* out) {
    if (set == nullptr || out == nullptr) {
        return SRVPRD_ERR_GENERAL;
    }
    // Emptied before the file is read, so the later error returns leave an empty text behind.
    out[0] = '\0';
    const auto file = kestrom::edit::CapacityFile::readForModelKind(set->nModelKind);
    if (!file) {
        return SRVPRD_ERR_FILE;
    }
    // The number is used directly as the 0-based block position, so 0 selects the first block of
    // the file.
    const kestrom::edit::CapacityBlock* block = file->block(voltageClass);
    if (block == nullptr) {
        return SRVPRD_ERR_GENERAL;
    }
    plat::copyBounded(std::span<char>(out, SRVPRD_CAPACITY_LIST_SIZE), block->capacityTexts);
    return SRVPRD_OK;
}

KESTROM_API short srvPrd_Para_getVoltStringList(SPrdPara_Data* set, int* count, char* out) {
    if (set == nullptr || count == nullptr || out == nullptr) {
        return SRVPRD_ERR_GENERAL;
    }
    out[0] = '\0';
    *count = 0;
    const auto file = kestrom::edit::CapacityFile::readForModelKind(set->nModelKind);
    if (!file) {
        return SRVPRD_ERR_FILE;
    }
    std::string list;
    int n = 0;
    for (const kestrom::edit::CapacityBlock& block : file->blocks()) {
        // Length with the new text and, after the first, its comma: "200" followed by "400" gives
        // 3 + 1 + 3 = 7. Reaching the buffer size is already too long, because the terminator
        // needs one character.
        const std::size_t grown = list.size() + (n > 0 ? 1 : 0) + block.voltageText.size();
        if (grown >= static_cast<std::size_t>(SRVPRD_VOLT_LIST_SIZE)) {
            break; // only whole texts: a list the buffer cannot hold ends before the block
        }
        if (n > 0) {
            list += ',';
        }
        list += block.voltageText;
        ++n;
    }
    plat::copyBounded(std::span<char>(out, SRVPRD_VOLT_LIST_SIZE), list);
    *count = n;
    // The count covers just the texts that went into the list, so it can be lower than the number
    // of blocks in the file.
    return SRVPRD_OK;
}
