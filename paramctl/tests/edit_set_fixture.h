// Builds small parameter sets for the value-editing tests.
#pragma once

#include "kestrom/paramset.h"
#include "platform/text.h"

#include <memory>
#include <string_view>

namespace edittest {

struct Code {
    std::string_view name;
    double value = 0;
    double min = 0;
    double max = 65535;
    unsigned short attribute = 1;
    unsigned char special = 0;
    unsigned char readOnly = 0;
};

// A zeroed set of the model kind; codes are added in order and are in use (display flags 1).
class SetBuilder {
public:
    explicit SetBuilder(int modelKind) : set_(std::make_unique<SPrdPara_Data>()) {
        set_->nModelKind = modelKind;
    }

    // Adds a code whose value, default, reference value and six initial values are c.value; returns its
    // 1-based index.
    int add(const Code& c) {
        SPrdFnc_Data& rec = set_->stFunc[set_->nFuncCount++];
        plat::copyBounded(rec.szName, c.name);
        rec.dValue = rec.dPrevValue = rec.dRefValue = rec.dDefault = c.value;
        for (double& v : rec.dInitValue) {
            v = c.value;
        }
        rec.dMin = c.min;
        rec.dMax = c.max;
        rec.wAttribute = c.attribute;
        rec.wDispFlags = 1;
        rec.bSpecial = c.special;
        rec.bReadOnly = c.readOnly;
        rec.bListed = 1;
        return set_->nFuncCount;
    }

    [[nodiscard]] SPrdPara_Data& set() { return *set_; }
    [[nodiscard]] SPrdFnc_Data& rec(int index) { return set_->stFunc[index - 1]; }
    [[nodiscard]] std::unique_ptr<SPrdPara_Data> take() { return std::move(set_); }

private:
    std::unique_ptr<SPrdPara_Data> set_;
};

} // namespace edittest
