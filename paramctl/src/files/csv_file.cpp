/*
 * Builds the printable list of a set in memory, joins header and lines into one string and writes
 * it through an atomic file.
 */
#include "files/csv_file.h"

#include "files/print_list.h"
#include "kestrom/result.h"
#include "platform/atomicfile.h"
#include "platform/text.h"

#include <memory>
#include <new>

namespace kestrom::files {

short writeCsvFile(const std::filesystem::path& path, const SPrdPara_Data& set, int level1, int level2) {
    // The nothrow form turns a failed allocation into a result code instead of an exception.
    const std::unique_ptr<SPrdPrint_Data> list(new (std::nothrow) SPrdPrint_Data{});
    if (!list) {
        return SRVPRD_ERR_NO_MEMORY;
    }
    plat::AtomicFile file;
    if (!file.open(path)) {
        return SRVPRD_ERR_FILE;
    }
    PrintOptions options;
    options.level1 = level1;
    options.level2 = level2;
    options.fileForm = true;
    buildPrintList(set, *list, options);

    std::string out(plat::bufferText(list->szHeader));
    for (int i = 0; i < list->nLineCount; ++i) {
        out += plat::bufferText(list->szLine[i]);
    }
    // The commit comes last and only after a full write, so a failed write leaves an existing file
    // at path as it was.
    if (!file.write(out) || !file.commit()) {
        return SRVPRD_ERR_WRITE;
    }
    return 0;
}

} // namespace kestrom::files
