// The dialogs the parameter view runs itself: the read scope (CFuncReadSel), the initialisation mode
// (CInitInvSelectMode) and the find dialog (CPrmFindDlg). A test answers them through this table; each
// answer is none when the user cancelled. For an empty entry the view runs the dialog itself.
#pragma once

#include "params/autotuning/initmodes.h"
#include "params/document/prmviewpages.h"

#include <functional>
#include <optional>
#include <string>

class CPrmEditView;

namespace drovane {

struct PrmFindRequest {
    std::string text; // at most 255 characters
    PrmFindOptions options;
};

struct PrmViewDialogs {
    // The reload choice of CFuncReadSel.
    std::function<std::optional<int>(CPrmEditView& view)> readSel;
    // The code and value of the mode chosen in CInitInvSelectMode.
    std::function<std::optional<InitChoice>(CPrmEditView& view)> initMode;
    // What CPrmFindDlg asks to find.
    std::function<std::optional<PrmFindRequest>(CPrmEditView& view)> find;
};

// Installs the table and returns the one it replaces.
PrmViewDialogs setPrmViewDialogs(PrmViewDialogs dialogs);
[[nodiscard]] const PrmViewDialogs& prmViewDialogs();

} // namespace drovane
