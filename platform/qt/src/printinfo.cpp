/*
 * Constructor and destructor are defaulted here, where QPrinter is a complete type.
 */
#include "platform/qt/printinfo.h"

#include <QPrinter>

namespace platqt {

PrintInfo::PrintInfo() = default;

PrintInfo::~PrintInfo() = default;

} // namespace platqt
