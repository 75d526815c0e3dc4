// Texts of result codes, trace result codes and inverter status words from the language library.
#include "kestrom/result.h"
#include "kestrom/services.h"
#include "lumeqa/lumeqa.h"
#include "platform/text.h"
#include "run_language.h"

#include <climits>
#include <cstdint>
#include <span>
#include <string>

namespace {

constexpr int kLabelHex = 27008; // label of "<label> = 0x%04X"
constexpr int kLabelDec = 27009; // label of "<label> = %d"
constexpr std::size_t kLabelBytes = 100;

// String id of a code: base + |code| or base + code, computed without overflow; -1 when it lies
// beyond every id.
int stringId(int base, long long offset) {
    const long long id = base + offset;
    return id >= 0 && id <= INT_MAX ? static_cast<int>(id) : -1;
}

long long magnitude(int code) {
    return code < 0 ? -static_cast<long long>(code) : code;
}

// Loads id into out; when the library lacks it, writes "<label> = <code>" instead.
void textOrLabel(CICMCountry& country, int id, int labelId, int code, std::span<char> out) {
    if (country.LoadString(id, out.data(), static_cast<int>(out.size())) > 0) {
        return;
    }
    char label[kLabelBytes];
    country.LoadString(labelId, label, sizeof label);
    const std::string number =
        labelId == kLabelHex ? "0x" + plat::formatHex(static_cast<unsigned>(code), 4) : plat::formatInt(code);
    plat::copyBounded(out, std::string(plat::bufferText(label)) + " = " + number);
}

void resultText(int code, std::span<char> out) {
    kestrom::RunCountry country;
    if (code > 0) {
        textOrLabel(country, stringId(24000, code), kLabelHex, code, out);
    } else {
        textOrLabel(country, stringId(23000, magnitude(code)), kLabelDec, code, out);
    }
}

bool usable(const char* buf, int size) {
    return buf != nullptr && size >= 1;
}

std::span<char> bufferOf(char* buf, int size) {
    return {buf, static_cast<std::size_t>(size)};
}

} // namespace

KESTROM_API short srvPrd_ErrString_Get(int code, int size, char* buf) {
    if (!usable(buf, size)) {
        return SRVPRD_ERR_GENERAL;
    }
    resultText(code, bufferOf(buf, size));
    return SRVPRD_OK;
}

KESTROM_API short srvPrd_ErrStringGet(int code, unsigned short status, int size, char* buf) {
    if (!usable(buf, size)) {
        return SRVPRD_ERR_GENERAL;
    }
    if (code != 0) {
        resultText(code, bufferOf(buf, size));
        return SRVPRD_OK;
    }
    buf[0] = '\0';
    int id = 0;
    if (status >= 0x2000) {
        id = 18900 + status / 0x2000;
    } else if ((status & LUMEQA_STATUS_BUSY) != 0) {
        id = 18910;
    } else {
        return SRVPRD_ERR_GENERAL;
    }
    kestrom::RunCountry country;
    country.LoadString(id, buf, size);
    return SRVPRD_OK;
}

KESTROM_API short srvPrd_ErrString_Get_Trc(int code, int size, char* buf) {
    if (!usable(buf, size)) {
        return SRVPRD_ERR_GENERAL;
    }
    kestrom::RunCountry country;
    const int id = code == -1 ? 28039 : stringId(24500, magnitude(code));
    textOrLabel(country, id, kLabelDec, code, bufferOf(buf, size));
    return SRVPRD_OK;
}
