// The program's document types as the application registers them: the parameter type first, then the
// others in order. The program puts them together from its document modules, so that the framework needs
// no document class of its own.
#pragma once

#include "platform/qt/doctemplate.h"

#include <functional>
#include <memory>
#include <vector>

namespace drovane {

using TemplateFactory = std::function<std::unique_ptr<platqt::DocTemplate>()>;

struct DocumentTypes {
    TemplateFactory parameter;           // .FPC
    std::vector<TemplateFactory> others; // .WVF, .MN2, .TRI, .MUL
};

} // namespace drovane
