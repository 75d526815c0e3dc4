// A stand-in for the plot control's dispatch: keeps what is put and answers it back, and records every
// call, for tests of what the trace puts into the plot.
#pragma once

#include "platform/component/dispatch.h"
#include "platform/component/variant.h"

#include <climits>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tracetest {

using plat::com::DispId;
using plat::com::Variant;

// Keeps what is put and answers it back; records every call.
class RecordingDispatch : public plat::com::Dispatch {
public:
    struct Call {
        char what; // 'g'et, 'p'ut, 'i'nvoke
        DispId id;
        std::vector<Variant> values;
    };

    [[nodiscard]] std::optional<DispId> idOfName(std::string_view) const override { return std::nullopt; }
    [[nodiscard]] plat::com::HResult getProperty(DispId id, Variant& value) override {
        calls.push_back({'g', id, {}});
        const auto it = stored.find(id);
        value = it != stored.end() ? it->second : Variant();
        return plat::com::S_OK;
    }
    [[nodiscard]] plat::com::HResult putProperty(DispId id, const Variant& value) override {
        calls.push_back({'p', id, {value}});
        stored[id] = value;
        return plat::com::S_OK;
    }
    [[nodiscard]] plat::com::HResult invoke(DispId id, std::span<const Variant> args,
                                            Variant& result) override {
        calls.push_back({'i', id, {args.begin(), args.end()}});
        for (const Variant& arg : args) {
            if (arg.type() == Variant::Type::Int32Ref) {
                *arg.asInt32Ref() = 42;
            }
        }
        result = id == plat::com::DISPID_ABOUTBOX ? Variant() : Variant(methodResult);
        return failing ? plat::com::DISP_E_MEMBERNOTFOUND : plat::com::S_OK;
    }

    // The value last put into id, if any was.
    [[nodiscard]] std::optional<Variant> put(DispId id) const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
            if (it->what == 'p' && it->id == id) {
                return it->values.front();
            }
        }
        return std::nullopt;
    }
    static constexpr std::int32_t kNotPut = INT32_MIN;
    // The number last put into id; kNotPut when none was.
    [[nodiscard]] std::int32_t putInt(DispId id) const {
        const auto value = put(id);
        if (!value) {
            return kNotPut;
        }
        if (value->type() == Variant::Type::Color) {
            return static_cast<std::int32_t>(value->asColor().value);
        }
        return value->type() == Variant::Type::Int32 ? value->asInt32() : kNotPut;
    }
    [[nodiscard]] float putFloat(DispId id) const {
        const auto value = put(id);
        return value && value->type() == Variant::Type::Float ? value->asFloat() : -1e30F;
    }
    // How often method id was called.
    [[nodiscard]] int invoked(DispId id) const {
        int n = 0;
        for (const Call& call : calls) {
            n += call.what == 'i' && call.id == id ? 1 : 0;
        }
        return n;
    }

    std::map<DispId, Variant> stored;
    std::vector<Call> calls;
    bool failing = false;
    std::int32_t methodResult = 7;
};

// The DISPID of every property and method by its name: pid::Y1Bias.
namespace pid {
#define WAVOMAT_PROPERTY(dispId, name, ...) inline constexpr DispId name = dispId;
#define WAVOMAT_METHOD(dispId, name, ...) inline constexpr DispId name = dispId;
#include "wavomat/wavomatinterface.def"
} // namespace pid

} // namespace tracetest
