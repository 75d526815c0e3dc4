// The dispatch side of CWavomatCtrl: properties through the store, methods bound by the interface
// description to the members of the same name.
#include "methodtable.h"
#include "platform/text.h"
#include "wavomatctrl.h"

#include <algorithm>
#include <tuple>
#include <type_traits>
#include <utility>

namespace wavomat {

using plat::com::DispId;
using plat::com::HResult;
using plat::com::Variant;

// The position found in kProperties is cast straight to Prop, so the table must keep the order of
// the enumerators. Case is ignored, and the first match wins.
std::optional<Prop> propertyByName(std::string_view name) noexcept {
    for (std::size_t i = 0; i < kPropertyCount; ++i) {
        if (plat::iequals(kProperties[i].name, name)) {
            return static_cast<Prop>(i);
        }
    }
    return std::nullopt;
}

// The result points into kMethods itself, so the caller owns nothing; null means no method has
// that name.
const MethodInfo* methodByName(std::string_view name) noexcept {
    const auto it = std::find_if(kMethods.begin(), kMethods.end(),
                                 [name](const MethodInfo& m) { return plat::iequals(m.name, name); });
    return it != kMethods.end() ? &*it : nullptr;
}

namespace {

// How an argument of each C++ parameter type is taken from a Variant.
template <typename P>
struct Param;

template <>
struct Param<std::int32_t> {
    using Stored = std::int32_t;
    static constexpr ValueType type = ValueType::Long;
    static HResult take(const Variant& v, Stored& out) {
        Variant c;
        const HResult r = v.changeType(Variant::Type::Int32, c);
        if (plat::com::succeeded(r)) {
            out = c.asInt32();
        }
        return r;
    }
};

// Stored owns its text because the converted Variant dies when take returns. A string_view kept in
// its place would dangle before the member is called.
template <>
struct Param<std::string_view> {
    using Stored = std::string;
    static constexpr ValueType type = ValueType::Bstr;
    static HResult take(const Variant& v, Stored& out) {
        Variant c;
        const HResult r = v.changeType(Variant::Type::String, c);
        if (plat::com::succeeded(r)) {
            out = c.asString();
        }
        return r;
    }
};

// No conversion is tried here: the member writes its result through this pointer, and a converted
// copy would lose it. A null reference is refused, which lets FuncGrpPrint and FuncGrpMakeBM write
// *pStatus without a test.
template <>
struct Param<std::int32_t*> {
    using Stored = std::int32_t*;
    static constexpr ValueType type = ValueType::LongRef;
    static HResult take(const Variant& v, Stored& out) {
        if (v.type() != Variant::Type::Int32Ref) {
            return plat::com::DISP_E_TYPEMISMATCH;
        }
        out = v.asInt32Ref();
        return out != nullptr ? plat::com::S_OK : plat::com::E_POINTER;
    }
};

template <typename R>
constexpr ValueType resultType() {
    if constexpr (std::is_void_v<R>) {
        return ValueType::Void;
    } else {
        static_assert(std::is_same_v<R, std::int32_t>);
        return ValueType::Long;
    }
}

// Whether a member's C++ signature is the one the interface description gives method id.
template <typename R, typename... A>
constexpr bool signatureMatches(R (CWavomatCtrl::*)(A...), DispId id) {
    // FuncGrpCurMove, for example, yields {Long, Long} with result Long, and its entry must have
    // parameterCount 2 and the same two types. The count is compared before the types, and an id
    // absent from kMethods gives false.
    const std::array<ValueType, sizeof...(A)> types{Param<A>::type...};
    for (const auto& m : kMethods) {
        if (m.dispId == id) {
            return m.result == resultType<R>() && m.parameterCount == sizeof...(A) &&
                   std::equal(types.begin(), types.end(), m.parameters.begin());
        }
    }
    return false;
}

template <typename R, typename... A>
HResult invokeMember(CWavomatCtrl& self, R (CWavomatCtrl::*member)(A...), std::span<const Variant> args,
                     Variant& out) {
    // The count must be exact, as no parameter has a default: FuncGrpXMove with one argument stops
    // here, before anything is converted.
    if (args.size() != sizeof...(A)) {
        return plat::com::DISP_E_BADPARAMCOUNT;
    }
    std::tuple<typename Param<A>::Stored...> stored;
    HResult r = plat::com::S_OK;
    // The comma fold runs from left to right, so args[0] belongs to the first declared parameter.
    // Once a take fails, r keeps that code and the remaining takes are skipped.
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((r = plat::com::failed(r) ? r : Param<A>::take(args[I], std::get<I>(stored))), ...);
    }
    (std::index_sequence_for<A...>{});
    if (plat::com::failed(r)) {
        return r;
    }
    // The elements go in as lvalues of stored, so a string_view parameter views a string that
    // lives until the call has returned.
    const auto call = [&](auto&... a) { return (self.*member)(a...); };
    if constexpr (std::is_void_v<R>) {
        std::apply(call, stored);
        out = Variant();
    } else {
        // The member's own code travels in out while the HResult stays S_OK: a draw that returns 1
        // for failure is still a successful invoke. On the earlier error returns out is left
        // untouched.
        out = Variant(std::apply(call, stored));
    }
    return plat::com::S_OK;
}

} // namespace

// Properties are searched first, so a name present in both tables would resolve to the property.
std::optional<DispId> CWavomatCtrl::idOfName(std::string_view name) const {
    if (const auto p = propertyByName(name)) {
        return infoOf(*p).dispId;
    }
    if (const auto* m = methodByName(name)) {
        return m->dispId;
    }
    return std::nullopt;
}

HResult CWavomatCtrl::getProperty(DispId id, Variant& value) {
    checkThread();
    const auto p = propertyByDispId(id);
    if (!p) {
        return plat::com::DISP_E_MEMBERNOTFOUND;
    }
    value = props_.value(*p);
    return plat::com::S_OK;
}

HResult CWavomatCtrl::putProperty(DispId id, const Variant& value) {
    checkThread();
    const auto p = propertyByDispId(id);
    if (!p) {
        return plat::com::DISP_E_MEMBERNOTFOUND;
    }
    // A refused value returns before onPropertyChanged, so that handler runs only after the store
    // has accepted an assignment.
    if (const HResult r = props_.assign(*p, value); plat::com::failed(r)) {
        return r;
    }
    onPropertyChanged(*p);
    return plat::com::S_OK;
}

HResult CWavomatCtrl::invoke(DispId id, std::span<const Variant> args, Variant& out) {
    checkThread();
    switch (id) {
// The included description expands this once per method into a case of the switch. A member whose
// signature differs from its entry stops the build, and so does a dispId used twice, as a
// duplicate case label.
#define WAVOMAT_METHOD(dispId, name, result, parameters)                                                     \
    case dispId:                                                                                             \
        static_assert(signatureMatches(&CWavomatCtrl::name, dispId),                                         \
                      "the member " #name " does not match the interface description");                      \
        return invokeMember(*this, &CWavomatCtrl::name, args, out);
#include "wavomat/wavomatinterface.def"
    default:
        return plat::com::DISP_E_MEMBERNOTFOUND;
    }
}

} // namespace wavomat
