/*
 * Ties the plot wrapper to the component layer: typed values are packed into variants for the
 * control and unpacked from its answers, and the control is created or attached. Property and
 * method calls go through the dispatch pointer, while the window and the events need the object
 * and embedding pointers that only Create sets. An attached control therefore answers calls but
 * has neither window nor events here.
 */
#include "trace/view/wavomat.h"

#include "platform/component/creation.h"
#include "platform/qt/controlid.h"
#include "platform/qt/embeddedcontrol.h"
#include "wavomat/identity.h"

#include <QWidget>

namespace drovane {

namespace wavomatwrap {

using plat::com::Variant;

template <>
Variant toVariant<ValueType::Long>(std::int32_t value) {
    return Variant(value);
}
template <>
Variant toVariant<ValueType::Bool>(std::int32_t value) {
    // Bool travels as a 32-bit integer, the same as Long, and is read back through the Long
    // conversion.
    return Variant(value);
}
template <>
Variant toVariant<ValueType::Float>(float value) {
    return Variant(value);
}
template <>
Variant toVariant<ValueType::Color>(std::uint32_t value) {
    // The OleColor wrapper gives the variant a colour type; a bare number would go as an integer.
    return Variant(plat::com::OleColor{value});
}
template <>
Variant toVariant<ValueType::Bstr>(std::string_view value) {
    return Variant(value);
}
template <>
Variant toVariant<ValueType::LongRef>(std::int32_t* value) {
    // Passes the caller's address, so the integer has to stay alive for the whole call.
    return Variant(value);
}

namespace {

// value as type into out; false when it does not convert.
bool convert(const Variant& value, Variant::Type type, Variant& out) {
    // A value already of the wanted type is copied as it is; conversion is left for answers of
    // another type.
    if (value.type() == type) {
        out = value;
        return true;
    }
    return plat::com::succeeded(value.changeType(type, out));
}

} // namespace

template <>
std::int32_t fromVariant<ValueType::Long>(const Variant& value) {
    Variant out;
    return convert(value, Variant::Type::Int32, out) ? out.asInt32() : 0;
}
template <>
std::int32_t fromVariant<ValueType::Bool>(const Variant& value) {
    return fromVariant<ValueType::Long>(value);
}
template <>
float fromVariant<ValueType::Float>(const Variant& value) {
    Variant out;
    return convert(value, Variant::Type::Float, out) ? out.asFloat() : 0.0F;
}
template <>
std::uint32_t fromVariant<ValueType::Color>(const Variant& value) {
    Variant out;
    return convert(value, Variant::Type::Color, out) ? out.asColor().value : 0;
}
template <>
std::string fromVariant<ValueType::Bstr>(const Variant& value) {
    Variant out;
    return convert(value, Variant::Type::String, out) ? out.asString() : std::string();
}

} // namespace wavomatwrap

CWavomat::CWavomat() = default;

CWavomat::~CWavomat() = default;

// Works on local pointers and stores them only after the window exists. A failure at any step
// leaves the members as they were, so no half-built control can be reached through them.
bool CWavomat::Create(QWidget* parent, const QRect& rect, int nID) {
    std::shared_ptr<plat::com::Unknown> object;
    if (plat::com::failed(plat::com::createInstance(wavomat::kControlClassId, object))) {
        return false;
    }
    auto dispatch = plat::com::queryInterface<plat::com::Dispatch>(object);
    auto embedded = plat::com::queryInterface<plat::qt::EmbeddedControl>(object);
    if (!dispatch || !embedded) {
        return false;
    }
    QWidget* const window = embedded->createWindow(parent, rect, nullptr);
    if (window == nullptr) {
        return false;
    }
    platqt::setControlId(window, nID);
    object_ = std::move(object);
    dispatch_ = std::move(dispatch);
    embedded_ = std::move(embedded);
    return true;
}

void CWavomat::attach(std::shared_ptr<plat::com::Dispatch> dispatch) {
    // Dropping the old object and its embedding keeps window() and eventSource() from answering
    // for a control that calls no longer reach. The method members refer to dispatch_ itself, so
    // they follow the new pointer without being rebuilt.
    object_.reset();
    embedded_.reset();
    dispatch_ = std::move(dispatch);
}

QWidget* CWavomat::window() const {
    return embedded_ ? embedded_->window() : nullptr;
}

std::shared_ptr<plat::com::EventSource> CWavomat::eventSource() const {
    return object_ ? plat::com::queryInterface<plat::com::EventSource>(object_) : nullptr;
}

} // namespace drovane
