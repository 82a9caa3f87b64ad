/*
 * Finds registered types by name or by C++ type, converts event-binding values to the kind of
 * argument a method takes, and builds components through their registered factories. The lookups
 * return pointers to TypeInfo objects owned by types_, or null when nothing matches. The name put
 * on a component at creation is also the first key used to find its entry again.
 */
#include "engine/core/TypeRegistry.h"

#include <cmath>

namespace engine {

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const auto& f : fields) {
        if (f.name == field) return &f;
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
    for (const auto& m : methods) {
        if (m.name == method) return &m;
    }
    return nullptr;
}

ArgKind ArgKindOf(const BindingValue& value) {
    // The case numbers are positions in the BindingValue variant (monostate 0, int 1, float 2,
    // string 3, bool 4), so reordering its alternatives means changing them here too.
    switch (value.index()) {
        case 1:
            return ArgKind::Int;
        case 2:
            return ArgKind::Float;
        case 3:
            return ArgKind::String;
        case 4:
            return ArgKind::Bool;
        default:
            return ArgKind::None;
    }
}

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::String:
            return "string";
        case ArgKind::Bool:
            return "bool";
    }
    return "?";
}

int BindingAsInt(const BindingValue& v) {
    if (auto* i = std::get_if<int>(&v)) return *i;
    // lround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3. A string or an empty
    // value matches no branch and gives 0.
    if (auto* f = std::get_if<float>(&v)) return static_cast<int>(std::lround(*f));
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    return 0;
}

float BindingAsFloat(const BindingValue& v) {
    if (auto* f = std::get_if<float>(&v)) return *f;
    if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1.0f : 0.0f;
    return 0.0f;
}

bool BindingAsBool(const BindingValue& v) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* i = std::get_if<int>(&v)) return *i != 0;
    if (auto* f = std::get_if<float>(&v)) return *f != 0.0f;
    return false;
}

std::string BindingAsString(const BindingValue& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return {};
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Of(const engine::Component& component) const {
    if (!component.TypeName().empty()) {
        if (const TypeInfo* t = Find(component.TypeName())) return t;
    }
    // Here typeid gives the object's dynamic type and the match is exact, so an unregistered
    // subclass yields null, not its registered base.
    return Find(std::type_index(typeid(component)));
}

std::unique_ptr<engine::Component> TypeRegistry::CreateComponent(std::string_view name) const {
    const TypeInfo* info = Find(name);
    // Abstract types and those without a default constructor are registered with no factory, so
    // they give null as well.
    if (!info || info->kind != TypeKind::Component || !info->createComponent) return nullptr;
    auto c = info->createComponent();
    c->typeName_ = info->name;
    return c;
}

void TypeRegistry::ResetStatics() const {
    for (const auto& t : types_) {
        for (const auto& reset : t->resetStatics) reset();
    }
}

}  // namespace engine
