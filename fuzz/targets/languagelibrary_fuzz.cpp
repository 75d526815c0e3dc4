// The language library (resENG.DLL, resCHS.DLL): any file either opens or is refused; an open library
// gives only resources that lie inside it, picture files beside it, and texts that end inside the
// buffers Kestrom's callers hand over.
#include "fuzz/harness.h"
#include "icmcountry.h"
#include "kestrom/services.h"
#include "platform/menulayout.h"
#include "platform/resourcelibrary.h"

#include <array>
#include <cstring>

namespace {

using Kind = plat::ResourceLibrary::Kind;

// An upper bound on the lookups for one kind: a file that lists more ids than this has the later
// ones left unchecked.
constexpr std::size_t kIdsPerKind = 64;
constexpr std::array kKinds = {Kind::String, Kind::DocString, Kind::DialogText, Kind::Bitmap,
                               Kind::Icon,   Kind::Menu,      Kind::Toolbar};
constexpr std::array kCodes = {0, -3, -31, 5, 43027};
// Each size has to fit the 256-byte buffer in checkTextsEndInside. Size 1 has room for the end
// mark and nothing else.
constexpr std::array kSizes = {1, 7, 200};
constexpr int kColumnTitles = 27000;

void prepare(const testsupport::ProgramFolder& folder) {
    folder.write("TevraINV.ini", "[Language]\r\nLanguage=ENG\r\n");
}

// An id the library lists may still have no bytes, and that passes; the checks apply once find
// gives a span.
void checkResource(const plat::ResourceLibrary& library, Kind kind, std::uint32_t id, std::size_t fileSize) {
    const auto bytes = library.find(kind, id);
    if (!bytes) {
        return;
    }
    fuzz::check(bytes->size() <= fileSize, "a resource lies inside its file");
    // The size check says nothing about where the span starts, so its bytes are touched as well.
    fuzz::readEveryByte(*bytes);
    switch (kind) {
    case Kind::Menu:
        (void)plat::parseMenuLayout(*bytes);
        break;
    case Kind::Toolbar:
        (void)plat::parseToolbarLayout(*bytes);
        break;
    case Kind::Bitmap:
    case Kind::Icon: {
        const auto file = library.pictureFile(kind, id);
        // An empty path is accepted as no picture file.
        fuzz::check(file.empty() || file.parent_path() == library.folder(),
                    "a picture lies beside the library");
        break;
    }
    case Kind::DocString:
        // The loop takes RegFileTypeName as the last field; a field added after it would not be
        // covered.
        for (int field = 0; field <= static_cast<int>(plat::ResourceLibrary::DocStringField::RegFileTypeName);
             ++field) {
            const auto text =
                library.docString(id, static_cast<plat::ResourceLibrary::DocStringField>(field));
            // A line break inside a field would mean that the split into fields ran past the
            // field's end.
            fuzz::check(text.find('\n') == std::string_view::npos, "a document string field is one line");
        }
        break;
    default:
        break;
    }
}

// Each lookup loads the library from its file anew: one buffer size an input, chosen by its length.
void checkTextsEndInside(std::size_t inputSize) {
    // The input length picks the size by remainder: 16 bytes give 16 % 3 = 1, so the size is 7.
    const int size = kSizes[inputSize % kSizes.size()];
    std::array<char, 256> buffer{};
    const auto endsInside = [&] {
        return fuzz::endsInside(std::span<const char>(buffer.data(), static_cast<std::size_t>(size)));
    };
    for (const int code : kCodes) {
        // Refilled before each call, because an end mark left by the previous text would let an
        // unterminated one pass.
        buffer.fill('x');
        fuzz::check(srvPrd_ErrString_Get(code, size, buffer.data()) == 0 && endsInside(),
                    "a result text ends inside its buffer");
    }
    buffer.fill('x');
    (void)srvPrd_ErrStringGet(0, 0x6000, size, buffer.data());
    // The call's result is ignored: found or not, the buffer must hold an end mark within size.
    fuzz::check(endsInside(), "a status text ends inside its buffer");
    buffer.fill('x');
    CICMCountry country;
    (void)country.LoadString(kColumnTitles, buffer.data(), size);
    fuzz::check(endsInside(), "a library text ends inside its buffer");
}

void run(std::string_view input) {
    // The file is written before anything opens it, since both the library here and the text
    // lookups at the end read it.
    const auto path = fuzz::folder().write("resENG.DLL", input);
    plat::ResourceLibrary library;
    if (library.open(path)) {
        for (const Kind kind : kKinds) {
            const auto ids = library.ids(kind);
            for (std::size_t i = 0; i < ids.size() && i < kIdsPerKind; ++i) {
                checkResource(library, kind, ids[i], input.size());
            }
        }
    } else {
        fuzz::check(!library.isOpen() && library.string(kColumnTitles).empty(),
                    "a refused library gives nothing");
    }
    // Runs for a refused library too: callers' buffers must be terminated even when there is no
    // text to load.
    checkTextsEndInside(input.size());
}

} // namespace

const fuzz::Target fuzz::kTarget{prepare, run, nullptr};
