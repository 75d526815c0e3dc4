/*
 * Copies the leading short field of a text into the caller's buffer, which must hold it plus a
 * terminator, and returns where to continue, null at the end.
 */
#include "kestrom/table.h"
#include "table/fields.h"

#include <string_view>

KESTROM_API char* srvPrd_YukouChar_Get(char* text, char* field) {
    if (text == nullptr || field == nullptr) {
        return nullptr;
    }
    const std::string_view all(text);
    const kestrom::table::ShortField f = kestrom::table::takeShortField(all, 0);
    f.field.copy(field, f.field.size());
    field[f.field.size()] = '\0';
    return f.end ? nullptr : text + f.next;
}
