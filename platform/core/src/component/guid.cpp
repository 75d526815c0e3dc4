/*
 * Writes a Guid in braces as upper-case, zero-padded hexadecimal groups, with the fourth dash
 * falling after the first two bytes of data4.
 */
#include "platform/component/guid.h"

#include "platform/text.h"

namespace plat::com {

std::string Guid::toString() const {
    std::string s = "{";
    s += formatHex(data1, 8);
    s += '-';
    s += formatHex(data2, 4);
    s += '-';
    s += formatHex(data3, 4);
    s += '-';
    for (std::size_t i = 0; i < data4.size(); ++i) {
        if (i == 2) {
            s += '-';
        }
        s += formatHex(data4[i], 2);
    }
    s += '}';
    return s;
}

} // namespace plat::com
