// Persistence of CWavomatCtrl: one exchange, driven by the property table, serves saving, loading and
// the reset to defaults.
#include "platform/component/propertybag.h"
#include "platform/component/propertystream.h"
#include "wavomat/identity.h"
#include "wavomatctrl.h"

namespace wavomat {

using plat::com::HResult;
using plat::com::Variant;

// The current value is offered to the exchange, which may replace it, with the property's default
// alongside. The result goes back into props_ only when px is loading, so saving leaves the store
// as it was. A value that assign refuses counts as a failed exchange.
bool CWavomatCtrl::exchangeOne(plat::com::PropertyExchange& px, Prop p) {
    Variant v = props_.value(p);
    if (!px.exchange(infoOf(p).key, v, PropertyStore::defaultValue(p))) {
        return false;
    }
    return !px.isLoading() || plat::com::succeeded(props_.assign(p, v));
}

bool CWavomatCtrl::exchange(plat::com::PropertyExchange& px) {
    std::uint32_t version = kExchangeVersion;
    // The version goes first in both directions, and any version other than kExchangeVersion ends
    // the exchange before a property is touched.
    if (!px.exchangeVersion(version, kExchangeVersion) || version != kExchangeVersion) {
        return false;
    }
    // Stock entries go in table order, then the rest in kPersistOrder. Saving and loading share
    // this one sequence, so a change of either order changes both.
    for (std::size_t i = 0; i < kPropertyCount; ++i) {
        if (kProperties[i].kind == EntryKind::Stock && !exchangeOne(px, static_cast<Prop>(i))) {
            return false;
        }
    }
    for (const Prop p : kPersistOrder) {
        if (!exchangeOne(px, p)) {
            return false;
        }
    }
    return true;
}

HResult CWavomatCtrl::loadFrom(plat::com::PropertyExchange& px) {
    checkThread();
    // exchange assigns property by property, so a failure halfway would leave new and old values
    // mixed; putting this copy back makes a load all or nothing.
    const PropertyStore before = props_;
    if (!exchange(px)) {
        props_ = before;
        return plat::com::E_FAIL;
    }
    return plat::com::S_OK;
}

HResult CWavomatCtrl::initNew() {
    // Every value missing from an empty bag: the exchange gives each its default.
    const plat::com::PropertyBag empty;
    plat::com::PropertyBagReader reader(empty);
    return loadFrom(reader);
}

HResult CWavomatCtrl::load(std::string_view stream) {
    plat::com::PropertyStreamReader reader(stream);
    const HResult r = loadFrom(reader);
    if (plat::com::succeeded(r)) {
        // After a failed load the old values are back, so the flag keeps describing them.
        modified_ = false;
    }
    return r;
}

HResult CWavomatCtrl::loadBag(const plat::com::PropertyBag& bag) {
    plat::com::PropertyBagReader reader(bag);
    const HResult r = loadFrom(reader);
    if (plat::com::succeeded(r)) {
        modified_ = false;
    }
    return r;
}

HResult CWavomatCtrl::save(std::string& stream, bool clearDirty) {
    checkThread();
    plat::com::PropertyStreamWriter writer;
    if (!exchange(writer)) {
        return plat::com::E_FAIL;
    }
    // The caller's string is replaced only once every property has been written.
    stream = writer.bytes();
    // Saving can clear the flag but not set it: with clearDirty false it stays as it was.
    modified_ = modified_ && !clearDirty;
    return plat::com::S_OK;
}

HResult CWavomatCtrl::saveBag(plat::com::PropertyBag& bag, bool clearDirty) {
    checkThread();
    plat::com::PropertyBagWriter writer(bag);
    if (!exchange(writer)) {
        return plat::com::E_FAIL;
    }
    modified_ = modified_ && !clearDirty;
    return plat::com::S_OK;
}

} // namespace wavomat
