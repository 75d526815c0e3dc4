// Saving and loading an object's state: as a byte stream (PropertyStreamWriter's format) or as a
// property bag. A failed load leaves the object's state as it was.
#pragma once

#include "platform/component/guid.h"
#include "platform/component/hresult.h"
#include "platform/component/propertybag.h"

#include <string>
#include <string_view>

namespace plat::com {

class PersistState {
public:
    static constexpr Guid iid = makeGuid("{14D40032-866F-4A38-B562-90AA39E16691}");

    virtual ~PersistState() = default;

    // Every persisted value back to its default.
    [[nodiscard]] virtual HResult initNew() = 0;
    // E_FAIL when the stream is damaged or of another version.
    [[nodiscard]] virtual HResult load(std::string_view stream) = 0;
    // clearDirty: the object counts as unmodified afterwards.
    [[nodiscard]] virtual HResult save(std::string& stream, bool clearDirty) = 0;
    // Values missing from the bag take their defaults; E_FAIL when a value does not convert.
    [[nodiscard]] virtual HResult loadBag(const PropertyBag& bag) = 0;
    [[nodiscard]] virtual HResult saveBag(PropertyBag& bag, bool clearDirty) = 0;
    // Whether the object changed since it was last loaded or saved with clearDirty; a new object counts
    // as changed.
    [[nodiscard]] virtual bool isDirty() const = 0;
};

} // namespace plat::com
