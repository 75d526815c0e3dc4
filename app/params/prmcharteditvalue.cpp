// Value editing on the function-code page: the current code's boxes, the value dialog and the editing
// and custom-list commands. The page has no editor of its own yet: the boxes stay as they are and the
// commands are left to the page's other handlers.
#include "params/prmchartedit.h"

void CPrmChartEditPage::LoadEditValue() {}

void CPrmChartEditPage::EditValueInDialog() {}

bool CPrmChartEditPage::OnEditCommand(unsigned /*id*/) {
    return false;
}
