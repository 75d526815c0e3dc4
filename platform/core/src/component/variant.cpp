#include "platform/component/variant.h"

#include "platform/text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace plat::com {

namespace {

// A real number as the nearest integer (halves to even), or nullopt outside [lo, hi].
std::optional<std::int64_t> roundToRange(double v, double lo, double hi) noexcept {
    if (std::isnan(v)) {
        return std::nullopt;
    }
    const double r = std::nearbyint(v); // the default rounding mode rounds halves to even
    if (r < lo || r > hi) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(r);
}

constexpr double kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr double kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr double kUint32Max = std::numeric_limits<std::uint32_t>::max();

// The value as a real number, for the numeric targets; the failure code when it is none.
HResult numberOf(const Variant& v, double& out) {
    switch (v.type()) {
    case Variant::Type::Empty:
        out = 0;
        return S_OK;
    case Variant::Type::Int32:
        out = v.asInt32();
        return S_OK;
    case Variant::Type::Float:
        out = v.asFloat();
        return S_OK;
    case Variant::Type::Color:
        out = v.asColor().value;
        return S_OK;
    case Variant::Type::String:
        if (const auto parsed = parseDouble(v.asString())) {
            out = *parsed;
            return S_OK;
        }
        return DISP_E_TYPEMISMATCH;
    case Variant::Type::Int32Ref:
        break;
    }
    return DISP_E_TYPEMISMATCH;
}

std::string floatText(float v) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

} // namespace

HResult Variant::changeType(Type target, Variant& out) const {
    if (target == type()) {
        out = *this;
        return S_OK;
    }
    if (type() == Type::Int32Ref || target == Type::Int32Ref || target == Type::Empty) {
        return DISP_E_TYPEMISMATCH;
    }
    if (target == Type::String) {
        switch (type()) {
        case Type::Int32:
            out = Variant(formatInt(asInt32()));
            break;
        case Type::Float:
            out = Variant(floatText(asFloat()));
            break;
        case Type::Color:
            out = Variant(formatInt(asColor().value));
            break;
        default:
            out = Variant(std::string());
            break;
        }
        return S_OK;
    }
    // A colour and an integer are the same 32 bits seen two ways.
    if (type() == Type::Color && target == Type::Int32) {
        out = Variant(static_cast<std::int32_t>(asColor().value));
        return S_OK;
    }
    if (type() == Type::Int32 && target == Type::Color) {
        out = Variant(OleColor{static_cast<std::uint32_t>(asInt32())});
        return S_OK;
    }
    double number = 0;
    if (const HResult r = numberOf(*this, number); failed(r)) {
        return r;
    }
    switch (target) {
    case Type::Int32: {
        const auto v = roundToRange(number, kInt32Min, kInt32Max);
        if (!v) {
            return DISP_E_OVERFLOW;
        }
        out = Variant(static_cast<std::int32_t>(*v));
        return S_OK;
    }
    case Type::Float:
        if (std::isfinite(number) && std::fabs(number) > std::numeric_limits<float>::max()) {
            return DISP_E_OVERFLOW;
        }
        out = Variant(static_cast<float>(number));
        return S_OK;
    case Type::Color: {
        // Either reading of the 32 bits is accepted: a negative integer or an unsigned one.
        const auto v = roundToRange(number, kInt32Min, kUint32Max);
        if (!v) {
            return DISP_E_OVERFLOW;
        }
        out = Variant(OleColor{static_cast<std::uint32_t>(*v)});
        return S_OK;
    }
    default:
        return DISP_E_TYPEMISMATCH;
    }
}

} // namespace plat::com
