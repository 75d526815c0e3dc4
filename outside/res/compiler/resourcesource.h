// The text source of a language library and its translation into library bytes.
//
// Syntax (UTF-8, lines end with LF or CR LF):
//   # comment                  a line whose first non-blank character is '#'
//   [string]                   starts a section; the section names the kind of the entries below it
//   23014 = Text of the entry  an entry: decimal id, '=', text
// Sections:
//   [string]        texts by string id
//   [docstring]     document strings by template id: the fields separated by "\n" (window title, document
//                   name, File New name, filter name, filter extension, file type id, file type name)
//   [dialog 10243]  the texts of dialog 10243 by control id (0 to 65535); id 0 is the dialog's caption
//   [bitmap]        bitmaps by id, [icon] icons by id: the name of a picture file beside the library
//   [menu 10128]    the lines of menu 10128, [toolbar 10128] those of toolbar 10128, one element a line
//                   (platform/menulayout.h); these lines are kept as they are, without escapes
// Blanks around the id and the text are dropped; a text in double quotes keeps every blank between the
// quotes. Escapes in a text: \n line feed, \r carriage return, \t tab, \" quote, \\ backslash. A text that
// must end with a line end writes "\r\n". An id appears at most once per section kind.
#pragma once

#include "platform/resourcelibrarybuilder.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace res {

struct SourceError {
    std::size_t line; // 1-based
    std::string message;
};

// Adds every entry of source to out. Returns the errors found, in line order; empty when the whole
// source is correct (entries of lines in error are not added).
[[nodiscard]] std::vector<SourceError> compileResourceSource(std::string_view source,
                                                             plat::ResourceLibraryBuilder& out);

} // namespace res
