#include "platform/legacytext.h"

#include "platform/text.h"

#include <iconv.h>
#include <memory>
#include <type_traits>

namespace plat {

namespace {

struct IconvCloser {
    void operator()(iconv_t handle) const noexcept { iconv_close(handle); }
};
using IconvHandle = std::unique_ptr<std::remove_pointer_t<iconv_t>, IconvCloser>;

} // namespace

std::optional<std::string> gbkToUtf8(std::string_view bytes) {
    // A converter per call: iconv state is not shared between threads.
    const iconv_t raw = iconv_open("UTF-8", "GBK");
    if (raw == reinterpret_cast<iconv_t>(-1)) {
        return std::nullopt;
    }
    const IconvHandle handle(raw);
    std::string input(bytes);
    // A GBK character of two bytes becomes at most three bytes of UTF-8; a single byte stays one.
    std::string output(input.size() * 2 + 4, '\0');
    char* in = input.data();
    std::size_t inLeft = input.size();
    char* out = output.data();
    std::size_t outLeft = output.size();
    if (iconv(handle.get(), &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0) {
        return std::nullopt;
    }
    output.resize(output.size() - outLeft);
    return output;
}

std::string utf8FromFileText(std::string_view bytes) {
    if (isValidUtf8(bytes)) {
        return std::string(bytes);
    }
    if (auto converted = gbkToUtf8(bytes)) {
        return *std::move(converted);
    }
    std::string text(bytes);
    for (char& c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            c = '?';
        }
    }
    return text;
}

} // namespace plat
