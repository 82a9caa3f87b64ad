// Evaluation finds the pair of keys around t by binary search and runs the cubic Hermite basis on
// t normalised to the pair's interval; the tangents are slopes per second, so they are scaled by the
// interval to become the basis's derivatives over [0, 1].
#include "engine/core/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/FieldCodec.h"

namespace engine {

namespace {
bool EarlierKey(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // The sort is stable so that keys sharing a time keep their given order. That order matters:
    // between the outer keys, such a pair makes a step, approached at the first key's value and
    // left from the last one's.
    std::stable_sort(keys_.begin(), keys_.end(), EarlierKey);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    const float dt = timeEnd - timeStart;
    // Using the chord's slope for all tangents makes the Hermite form a straight line: from (0, 0)
    // to (2, 10) the slope is 5, and time 1 gives 5. Equal times would divide by zero, so they get
    // slope 0.
    const float slope = dt == 0 ? 0.0f : (valueEnd - valueStart) / dt;
    return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

void AnimationCurve::AddKey(Keyframe key) {
    keys_.insert(std::upper_bound(keys_.begin(), keys_.end(), key, EarlierKey), key);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (!(time > keys_.front().time)) return keys_.front().value;  // also a NaN time
    if (time >= keys_.back().time) return keys_.back().value;
    // The early returns leave a time strictly between the first and last keys, so next is neither
    // begin() nor end() and next - 1 is valid. A time equal to an inner key's makes that key k0,
    // with s = 0.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{time, 0, 0, 0}, EarlierKey);
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    const float dt = k1.time - k0.time;
    if (dt <= 0) return k1.value;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

// Collects the keys in a local vector and assigns the curve only if none was rejected, so bad
// content leaves `out` as it was. A bad key is skipped, not returned on, so that one load reports
// the problems of the later keys too.
void FieldCodec<AnimationCurve>::Read(const nlohmann::json& v, AnimationCurve& out, LoadContext& ctx) {
    const auto keys = v.is_object() ? v.find("keys") : v.end();
    if (!v.is_object() || keys == v.end() || !keys->is_array()) {
        return ctx.Error(
            std::string("expected a curve {\"keys\": [[time, value, inTangent, outTangent], ...]}, found ") +
            (v.is_object() && keys != v.end() ? std::string("\"keys\" as ") + JsonKindName(*keys)
                                              : std::string(JsonKindName(v))));
    }
    ReportDuplicateKeys(v, ctx);
    ReportUnknownKeys(v, {"keys"}, "a curve", ctx);
    // A copy of the path, since SetField replaces it for each key. Building each path from this
    // base gives names such as `.keys[2].time` without pieces piling up, and it is put back after
    // the loop.
    const std::string field = ctx.field();
    std::vector<Keyframe> read;
    bool ok = true;
    for (std::size_t i = 0; i < keys->size(); ++i) {
        const nlohmann::json& k = (*keys)[i];
        ctx.SetField(field + ".keys[" + std::to_string(i) + "]");
        Keyframe key;
        if (k.is_array()) {
            float f[4];
            if (!ReadFloats(k, f, 4, 4, ctx, "[time, value, inTangent, outTangent]")) {
                ok = false;
                continue;
            }
            key = {f[0], f[1], f[2], f[3]};
        } else if (k.is_object()) {
            ReportDuplicateKeys(k, ctx);
            ReportUnknownKeys(k, {"time", "value", "inTangent", "outTangent"}, "a key", ctx);
            if (!k.contains("time") || !k.contains("value")) {
                ctx.Error("a key needs \"time\" and \"value\"");
                ok = false;
                continue;
            }
            const std::string keyField = ctx.field();
            // A missing member keeps the Keyframe default of 0, which only the tangents can rely
            // on because time and value were required above. The kind is tested here as well as in
            // the codec, so a non-number also rejects the whole curve.
            auto number = [&](const char* name, float& target) {
                if (const auto it = k.find(name); it != k.end()) {
                    ctx.SetField(keyField + "." + name);
                    FieldCodec<float>::Read(*it, target, ctx);
                    ok = ok && it->is_number();
                }
            };
            number("time", key.time);
            number("value", key.value);
            number("inTangent", key.inTangent);
            number("outTangent", key.outTangent);
        } else {
            ctx.Error(std::string("expected a key [time, value, inTangent, outTangent], found ") +
                      JsonKindName(k));
            ok = false;
            continue;
        }
        read.push_back(key);
    }
    ctx.SetField(field);
    // The constructor sorts, so content may list keys in any order. An empty array is accepted and
    // gives a curve that evaluates to 0.
    if (ok) out = AnimationCurve(std::move(read));
}

}  // namespace engine
