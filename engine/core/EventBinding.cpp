/*
 * Turns a JSON list of bindings into records that pair a target component with a method, and calls
 * them when an event fires. Reading settles the component type, the method and the fixed argument
 * at once, but looks the target up in a deferred step, since the named object may not exist yet.
 * An entry that fails a check is reported and dropped while the rest are still read. When a tree
 * is cloned, remapping points the copied records at the copy's components.
 */
#include "engine/core/EventBinding.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/ContentLoader.h"
#include "engine/core/LoadContext.h"

namespace engine {

// The size is read again on each pass, so a binding that a called method appends is also run by
// this same call.
void EventBindings::Invoke(const BindingValue& eventValue) const {
    // By index and by copy: a called method may change this very list.
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const Ref<Component> target = bindings[i].target;
        const MethodInfo* method = bindings[i].method;
        const TypeInfo* type = bindings[i].type;
        const BindingValue arg = bindings[i].arg;
        Component* component = target.Get();
        if (!component || !method) continue;
        // The method receives an untyped pointer, so the conversion to the registered type has to
        // happen here, while the component's type is still known.
        void* self = type && type->castComponent ? type->castComponent(*component) : component;
        if (!self) continue;
        // An empty argument means the entry fixed none, so the event's own value goes through;
        // with a fixed 5 the method gets 5 whatever the event carried.
        method->invoke(self, std::holds_alternative<std::monostate>(arg) ? eventValue : arg);
    }
}

namespace {

std::string Takes(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "takes no argument";
        case ArgKind::Int:
            return "takes an int argument";
        case ArgKind::Float:
            return "takes a float argument";
        case ArgKind::String:
            return "takes a string argument";
        case ArgKind::Bool:
            return "takes a bool argument";
    }
    return "takes an argument";
}

// The fixed argument for `method`, converted where it fits (an int fits a float method).
bool ReadArg(const nlohmann::json& v, const MethodInfo& method, const std::string& typeName,
             BindingValue& out, LoadContext& ctx) {
    bool fits = false;
    switch (method.arg) {
        // Nothing fits here, so even an explicit null is refused for a method without a parameter.
        case ArgKind::None:
            break;
        case ArgKind::Int:
            if (v.is_number_integer()) {
                // Large unsigned values must be compared as unsigned: 18446744073709551615 read as
                // a signed 64-bit number would become -1 and pass. 3000000000 is refused, being
                // above 2147483647.
                const bool inRange = v.is_number_unsigned()
                                         ? v.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                                         : v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                               v.get<std::int64_t>() <= std::numeric_limits<int>::max();
                if (!inRange) {
                    ctx.Error("argument " + v.dump() + " is out of range for an int");
                    // Returns at once so that the general mismatch message below is not added to
                    // this one.
                    return false;
                }
                out = v.get<int>();
                fits = true;
            }
            break;
        case ArgKind::Float:
            if (v.is_number()) {
                out = v.get<float>();
                fits = true;
            }
            break;
        case ArgKind::String:
            if (v.is_string()) {
                out = v.get<std::string>();
                fits = true;
            }
            break;
        case ArgKind::Bool:
            if (v.is_boolean()) {
                out = v.get<bool>();
                fits = true;
            }
            break;
    }
    if (!fits)
        ctx.Error(typeName + "." + method.name + " " + Takes(method.arg) + ", found " + JsonKindName(v));
    return fits;
}

// On failure the output keeps its old value. An empty string counts as present.
bool ReadName(const nlohmann::json& entry, const char* key, std::string& out, LoadContext& ctx) {
    const auto it = entry.find(key);
    if (it == entry.end()) {
        ctx.Error(std::string("missing \"") + key +
                  "\" (a binding needs \"target\", \"component\" and \"method\")");
        return false;
    }
    if (!it->is_string()) {
        ctx.Error(std::string("expected \"") + key + "\" to be a string, found " + JsonKindName(*it));
        return false;
    }
    out = it->get<std::string>();
    return true;
}

}  // namespace

void FieldCodec<EventBindings>::Read(const nlohmann::json& v, EventBindings& out, LoadContext& ctx) {
    if (!v.is_array()) {
        return ctx.Error(
            std::string("expected a list of bindings [{\"target\", \"component\", \"method\"}], found ") +
            JsonKindName(v));
    }
    // Cleared only once the value is known to be a list, so a value of the wrong kind leaves the
    // existing bindings alone.
    out.bindings.clear();
    const std::string field = ctx.field();
    for (std::size_t i = 0; i < v.size(); ++i) {
        const nlohmann::json& entry = v[i];
        ctx.SetField(field + "[" + std::to_string(i) + "]");
        if (!entry.is_object()) {
            ctx.Error(std::string("expected a binding {\"target\", \"component\", \"method\"}, found ") +
                      JsonKindName(entry));
            continue;
        }
        ReportDuplicateKeys(entry, ctx);
        ReportUnknownKeys(entry, {"target", "component", "method", "arg"}, "a binding", ctx);
        std::string target, component, method;
        // Each missing name is reported, not only the first.
        bool named = ReadName(entry, "target", target, ctx);
        // The call stands left of the && because the other order would skip it after an earlier
        // failure.
        named = ReadName(entry, "component", component, ctx) && named;
        named = ReadName(entry, "method", method, ctx) && named;
        if (!named) continue;
        const TypeInfo* type = detail::FindComponentType(component, ctx);
        if (!type) continue;
        const MethodInfo* info = type->FindMethod(method);
        if (!info) {
            std::string known;
            for (const auto& m : type->methods) known += (known.empty() ? "" : ", ") + m.name;
            ctx.Error(component + " has no bindable method \"" + method + "\" (" +
                      (known.empty() ? std::string("it has none") : "it has " + known) + ")");
            continue;
        }
        BindingValue arg;
        if (const auto it = entry.find("arg"); it != entry.end() && !ReadArg(*it, *info, component, arg, ctx))
            continue;
        // Runs after conversion; the argument is still empty here when the entry has no "arg".
        if (info->checkBinding) info->checkBinding(arg, ctx);
        out.bindings.push_back(
            {nullptr, info, std::move(arg), target + ":" + component + "." + method, type});
        // Differs from i once an entry was dropped: if entry 0 fails, entry 1 is stored at index
        // 0. The deferred step keeps an index because later additions can move the elements; it
        // also holds the list by reference, so the list itself must stay in place until then.
        const std::size_t index = out.bindings.size() - 1;
        // Until the target resolves the binding stays empty, and Invoke skips it.
        ctx.Defer([&out, index, target, type](LoadContext& c) {
            GameObject* object = detail::ResolveRefObject(target, c);
            if (!object) return;
            Component* found = detail::FindComponentOfType(*object, *type);
            if (!found) return c.Error("object \"" + target + "\" has no " + type->name + " component");
            // The list may have shrunk since this step was queued, for example through another
            // read that cleared it.
            if (index < out.bindings.size()) out.bindings[index].target = found;
        });
    }
    // Errors reported after this read must name the whole field again, not its last entry such as
    // "field[2]".
    ctx.SetField(field);
}

void FieldCodec<EventBindings>::Remap(EventBindings& bindings, const CloneMap& map) {
    for (auto& b : bindings.bindings) {
        // Only the target changes; method, type and argument hold for the copy too. Bindings
        // without a live target are left as they are.
        if (Component* target = b.target.Get()) b.target = map.Map(target);
    }
}

}  // namespace engine
