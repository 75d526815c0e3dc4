/*
 * Asks the application's document templates, one extension after another, for an open document and
 * stops at the first hit.
 */
#include "framework/connectiondocs.h"

#include "framework/vantrexapp.h"

#include <algorithm>

namespace drovane {

bool isDocumentOpen(std::span<const std::string_view> extensions) {
    return std::any_of(extensions.begin(), extensions.end(), [](std::string_view ext) {
        const platqt::DocTemplate* t = theApp.FindTemplateByExt(ext);
        return t != nullptr && t->hasOpenDocument();
    });
}

} // namespace drovane
