// The component object the property page's class factory creates.
#pragma once

#include "platform/component/unknown.h"
#include "platform/qt/embeddedcontrol.h"
#include "wavomatapp.h"

#include <memory>

namespace wavomat {

// The first base is what create returns to the factory, the second is what queryInterface hands
// out.
class PropPageObject final : public plat::com::Unknown, public plat::qt::PropertyPage {
public:
    [[nodiscard]] static std::shared_ptr<plat::com::Unknown> create();
    [[nodiscard]] static bool updateRegistry(bool doRegister);

    [[nodiscard]] void* queryInterface(const plat::com::Guid& id) noexcept override;
    [[nodiscard]] QWidget* createPage(QWidget* parent) override;
    [[nodiscard]] QString caption() const override;

private:
    // Counts the page object in CWavomatApp from construction to destruction, so canUnloadNow is
    // false while one lives.
    ModuleLock moduleLock_;
};

} // namespace wavomat
