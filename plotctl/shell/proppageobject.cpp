/*
 * Gives the property page's class factory its creation and registry functions. The object created
 * hands out its PropertyPage interface on request, and that interface makes the page widget and
 * supplies its caption.
 */
#include "proppageobject.h"

#include "platform/component/registry.h"
#include "wavomat/identity.h"
#include "wavomatproppage.h"

namespace wavomat {

std::shared_ptr<plat::com::Unknown> PropPageObject::create() {
    return std::make_shared<PropPageObject>();
}

bool PropPageObject::updateRegistry(bool doRegister) {
    if (!doRegister) {
        return plat::com::unregisterClass(kPropPageClassId, {});
    }
    plat::com::ClassRegistration entry;
    entry.classId = kPropPageClassId;
    entry.typeName = kPropPageTypeName;
    entry.library = CWavomatApp::libraryPath();
    entry.threadingModel = kThreadingModel;
    return plat::com::registerClass(entry);
}

void* PropPageObject::queryInterface(const plat::com::Guid& id) noexcept {
    // The cast comes before the conversion to void*: PropertyPage is the second base, so its
    // address can differ from this.
    return id == plat::qt::PropertyPage::iid ? static_cast<plat::qt::PropertyPage*>(this) : nullptr;
}

QWidget* PropPageObject::createPage(QWidget* parent) {
    return new CWavomatPropPage(parent);
}

QString PropPageObject::caption() const {
    return CWavomatPropPage::caption();
}

} // namespace wavomat
