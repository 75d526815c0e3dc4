// CWavomat: the trace view's handle on the plot control. The members are generated from the control's
// interface description, so every property has a getter and a setter of the property's own type (a float
// stays a float, a colour goes as a colour) and every method a member of its own signature. The control is
// created by class identifier through the component layer; until then, or when that failed, every call
// does nothing: a getter returns the type's zero, a method returning a long returns 1.
#pragma once

#include "platform/component/dispatch.h"
#include "platform/component/eventsource.h"
#include "platform/component/unknown.h"
#include "platform/component/variant.h"
#include "wavomat/interfacetypes.h"

#include <cstdint>
#include <memory>
#include <QRect>
#include <string>
#include <string_view>

class QWidget;

namespace plat::qt {
class EmbeddedControl;
}

namespace drovane {

namespace wavomatwrap {

using wavomat::CppOf;
using wavomat::ValueType;

// How a value is passed in: texts as views, the rest by value.
template <ValueType T>
using InOf = std::conditional_t<T == ValueType::Bstr, std::string_view, CppOf<T>>;

template <ValueType T>
[[nodiscard]] plat::com::Variant toVariant(InOf<T> value);
// The value read, converted to T when the control answered in another type; T's zero when it does not
// convert.
template <ValueType T>
[[nodiscard]] CppOf<T> fromVariant(const plat::com::Variant& value);

// One method of the control: called like a member function with the method's own parameter types.
template <ValueType R, ValueType... P>
class Method {
public:
    Method(const std::shared_ptr<plat::com::Dispatch>& dispatch, plat::com::DispId id) noexcept
        : dispatch_(dispatch), id_(id) {}
    Method(const Method&) = delete;
    Method& operator=(const Method&) = delete;

    // NOLINTNEXTLINE(modernize-use-nodiscard): a caller may ignore the status
    CppOf<R> operator()(InOf<P>... args) const {
        if (!dispatch_) {
            if constexpr (R != ValueType::Void) {
                return 1;
            } else {
                return;
            }
        }
        const plat::com::Variant values[] = {plat::com::Variant(), toVariant<P>(args)...};
        plat::com::Variant result;
        const plat::com::HResult hr =
            dispatch_->invoke(id_, std::span<const plat::com::Variant>(values).subspan(1), result);
        if constexpr (R != ValueType::Void) {
            return plat::com::succeeded(hr) ? fromVariant<R>(result) : 1;
        } else {
            static_cast<void>(hr);
        }
    }

private:
    const std::shared_ptr<plat::com::Dispatch>& dispatch_;
    plat::com::DispId id_;
};

} // namespace wavomatwrap

class CWavomat {
public:
    CWavomat();
    CWavomat(const CWavomat&) = delete;
    CWavomat& operator=(const CWavomat&) = delete;
    ~CWavomat();

    // Creates the registered plot control and its window as a child of parent at rect, the window taking
    // the control id nID. False when the control cannot be created; the wrapper then stays without one.
    bool Create(QWidget* parent, const QRect& rect, int nID);
    // Talks to dispatch from now on, without a window (a control made elsewhere).
    void attach(std::shared_ptr<plat::com::Dispatch> dispatch);
    [[nodiscard]] bool hasControl() const noexcept { return dispatch_ != nullptr; }
    // The control's window, or nullptr.
    [[nodiscard]] QWidget* window() const;
    [[nodiscard]] plat::qt::EmbeddedControl* embedded() const noexcept { return embedded_.get(); }
    // The control's events (mouse, double click), or nullptr without a control.
    [[nodiscard]] std::shared_ptr<plat::com::EventSource> eventSource() const;

#define WAVOMAT_PROPERTY(dispId, name, type, kind, def, key, position)                                       \
    [[nodiscard]] wavomatwrap::CppOf<wavomat::ValueType::type> Get##name() const {                           \
        return get<wavomat::ValueType::type>(dispId);                                                        \
    }                                                                                                        \
    void Set##name(wavomatwrap::InOf<wavomat::ValueType::type> value) {                                      \
        put<wavomat::ValueType::type>(dispId, value);                                                        \
    }
#include "wavomat/wavomatinterface.def"

private:
    template <wavomat::ValueType T>
    [[nodiscard]] wavomatwrap::CppOf<T> get(plat::com::DispId id) const {
        plat::com::Variant value;
        if (!dispatch_ || !plat::com::succeeded(dispatch_->getProperty(id, value))) {
            return {};
        }
        return wavomatwrap::fromVariant<T>(value);
    }
    template <wavomat::ValueType T>
    void put(plat::com::DispId id, wavomatwrap::InOf<T> value) {
        if (dispatch_) {
            static_cast<void>(dispatch_->putProperty(id, wavomatwrap::toVariant<T>(value)));
        }
    }

    std::shared_ptr<plat::com::Unknown> object_;
    std::shared_ptr<plat::com::Dispatch> dispatch_;
    std::shared_ptr<plat::qt::EmbeddedControl> embedded_;

public:
    // The methods, each a member of its own signature. Declared after the dispatch they call through.
#define WAVOMAT_PARAMS(...) __VA_OPT__(, ) __VA_ARGS__
#define WAVOMAT_METHOD(dispId, name, result, parameters)                                                     \
    const wavomatwrap::Method<wavomat::ValueType::result WAVOMAT_PARAMS parameters> name{dispatch_, dispId};
    // The parameter words name ValueType's enumerators.
    using enum wavomat::ValueType;
#include "wavomat/wavomatinterface.def"
#undef WAVOMAT_PARAMS
};

} // namespace drovane
