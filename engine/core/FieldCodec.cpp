#include "engine/core/FieldCodec.h"

namespace engine {

const char* JsonKindName(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::boolean: return "a bool";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "an integer";
        case nlohmann::json::value_t::number_float: return "a number";
        default: return "something else";
    }
}

bool ReadFloats(const nlohmann::json& v, float* out, std::size_t minCount, std::size_t maxCount, LoadContext& ctx,
                const char* what) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) {
        ctx.Error(std::string("expected ") + what + ", found " +
                  (v.is_array() ? "an array of " + std::to_string(v.size()) : std::string(JsonKindName(v))));
        return false;
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) {
            ctx.Error(std::string("expected ") + what + " of numbers, found " + JsonKindName(v[i]) + " at " +
                      std::to_string(i));
            return false;
        }
    }
    for (std::size_t i = 0; i < v.size(); ++i) out[i] = v[i].get<float>();
    return true;
}

}  // namespace engine
