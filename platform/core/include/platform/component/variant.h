// The value a dispatch call carries: nothing, a 32-bit integer ("long" and BOOL of an interface), a 32-bit
// float, a colour, a UTF-8 string, or a pointer to a caller's 32-bit integer (an out-argument).
#pragma once

#include "platform/component/hresult.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace plat::com {

// 0x00BBGGRR, or kSystemColorFlag | a system-colour index, resolved where the colour is used.
struct OleColor {
    std::uint32_t value = 0;
    friend constexpr bool operator==(OleColor, OleColor) = default;
};

inline constexpr std::uint32_t kSystemColorFlag = 0x80000000u;

class Variant {
public:
    enum class Type { Empty, Int32, Float, Color, String, Int32Ref };

    Variant() noexcept = default;
    Variant(std::int32_t v) noexcept : value_(v) {}
    Variant(float v) noexcept : value_(v) {}
    Variant(OleColor v) noexcept : value_(v) {}
    Variant(std::string v) noexcept : value_(std::move(v)) {}
    Variant(std::string_view v) : value_(std::string(v)) {}
    Variant(const char* v) : value_(std::string(v)) {}
    // The callee writes through ref; the caller keeps it alive for the call.
    explicit Variant(std::int32_t* ref) noexcept : value_(ref) {}

    [[nodiscard]] Type type() const noexcept { return static_cast<Type>(value_.index()); }

    // The held value; calling the accessor of another type is a programming error (throws).
    [[nodiscard]] std::int32_t asInt32() const { return std::get<std::int32_t>(value_); }
    [[nodiscard]] float asFloat() const { return std::get<float>(value_); }
    [[nodiscard]] OleColor asColor() const { return std::get<OleColor>(value_); }
    [[nodiscard]] const std::string& asString() const { return std::get<std::string>(value_); }
    [[nodiscard]] std::int32_t* asInt32Ref() const { return std::get<std::int32_t*>(value_); }

    // The value converted to target, as a dispatch setter converts its argument:
    // - numbers convert among themselves; a float becomes an integer rounded half to even, and a value
    //   outside the integer's range gives DISP_E_OVERFLOW; a colour and an integer share their 32 bits;
    // - a number becomes its "C"-locale text, and a text that is wholly a number becomes that number;
    //   any other text gives DISP_E_TYPEMISMATCH;
    // - Empty becomes 0 or the empty text; an out-argument converts to nothing but itself.
    [[nodiscard]] HResult changeType(Type target, Variant& out) const;

    friend bool operator==(const Variant&, const Variant&) = default;

private:
    std::variant<std::monostate, std::int32_t, float, OleColor, std::string, std::int32_t*> value_;
};

} // namespace plat::com
