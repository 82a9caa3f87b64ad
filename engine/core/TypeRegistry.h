#pragma once
// Maps component, asset and record type names to their factories, their scene-file fields and their
// bindable methods. Each type declares these next to its own definition; its header needs only
// engine/core/Reflect.h, and the source file that defines Reflect includes this one, so the codecs and
// the registry stay out of every other file that uses the type:
//
//   class Door : public engine::Component {            // Door.h
//   public:
//       float moveSpeed = 5;
//       engine::Ref<engine::GameObject> door;
//       void Open();
//       static void Reflect(engine::TypeBuilder<Door>& t);
//   };
//   void Door::Reflect(engine::TypeBuilder<Door>& t) {  // Door.cpp
//       t.Field("moveSpeed", &Door::moveSpeed).Field("door", &Door::door).Method("Open", &Door::Open);
//   }
//   registry.Component<Door>("Door");
//
// Field values are read by FieldCodec<T> (FieldCodec.h), which knows numbers, strings, bools, enums,
// vectors, colours, curves, arrays, records, references and event bindings.
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/FieldSchema.h"

namespace engine {

// A fixed argument of a UI event binding, or none (the event passes its own value).
using BindingValue = std::variant<std::monostate, int, float, std::string, bool>;
enum class ArgKind { None, Int, Float, String, Bool };

struct FieldInfo {
    std::string name;
    std::function<void(void* object, const nlohmann::json& value, LoadContext& ctx)> read;
    std::function<void(const void* source, void* target, const CloneMap& map)> copy;
    // Writes the JSON Schema of the field's values, with the value it holds in `object` (a
    // default-constructed one, when given) as the default (FieldSchema.h).
    std::function<void(const void* object, nlohmann::json& schema)> describe;
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    // Calls the method; a value of the wrong kind is converted where it can be (int ↔ float).
    std::function<void(void* object, const BindingValue& value)> invoke;
    // A data check run where content binds the method, given the binding's fixed argument (monostate
    // when the event's own value is passed): a build index that must name a scene, say.
    std::function<void(const BindingValue& arg, LoadContext& ctx)> checkBinding;
};

enum class TypeKind { Component, Asset, Record };

struct TypeInfo {
    std::string name;
    TypeKind kind = TypeKind::Component;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<engine::Component>()> createComponent;
    std::function<std::shared_ptr<engine::Asset>()> createAsset;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<std::function<void()>> resetStatics;
    // The object as this type (a component or asset may sit at an offset inside it); null when it is not one.
    std::function<void*(engine::Component&)> castComponent;
    std::function<void*(engine::Asset&)> castAsset;
    // Game-defined data checks, run once the object's references are resolved (see TypeBuilder::Check).
    std::vector<std::function<void(const void* object, LoadContext& ctx)>> checks;

    const FieldInfo* FindField(std::string_view field) const;
    const MethodInfo* FindMethod(std::string_view method) const;
};

ArgKind ArgKindOf(const BindingValue& value);
const char* ArgKindName(ArgKind kind);

template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // A scene-file field bound to a data member of T or of one of its bases.
    template <class M, class C>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = std::move(name);
        f.read = [member](void* object, const nlohmann::json& value, LoadContext& ctx) {
            FieldCodec<M>::Read(value, static_cast<T*>(object)->*member, ctx);
        };
        f.copy = [member](const void* source, void* target, const CloneMap& map) {
            M& dst = static_cast<T*>(target)->*member;
            dst = static_cast<const T*>(source)->*member;
            FieldCodec<M>::Remap(dst, map);
        };
        f.describe = [member](const void* object, nlohmann::json& schema) {
            FieldSchema<M>::Describe(object ? &(static_cast<const T*>(object)->*member) : nullptr, schema);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A scene-file field bound to one element of an array member: tables indexed by an enumeration
    // keep one field per enumerator without naming each in the class.
    template <class M, std::size_t N, class C>
    TypeBuilder& Field(std::string name, std::array<M, N> C::*member, std::size_t index) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = std::move(name);
        f.read = [member, index](void* object, const nlohmann::json& value, LoadContext& ctx) {
            FieldCodec<M>::Read(value, (static_cast<T*>(object)->*member).at(index), ctx);
        };
        f.copy = [member, index](const void* source, void* target, const CloneMap& map) {
            M& dst = (static_cast<T*>(target)->*member).at(index);
            dst = (static_cast<const T*>(source)->*member).at(index);
            FieldCodec<M>::Remap(dst, map);
        };
        f.describe = [member, index](const void* object, nlohmann::json& schema) {
            FieldSchema<M>::Describe(object ? &(static_cast<const T*>(object)->*member).at(index) : nullptr,
                                     schema);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A method that UI event bindings can call: void(), void(int), void(float), void(std::string),
    // void(bool).
    template <class C>
    TypeBuilder& Method(std::string name, void (C::*method)()) {
        return AddMethod(std::move(name), ArgKind::None,
                         [method](void* o, const BindingValue&) { (static_cast<T*>(o)->*method)(); });
    }
    template <class C>
    TypeBuilder& Method(std::string name, void (C::*method)(int)) {
        return AddMethod(std::move(name), ArgKind::Int, [method](void* o, const BindingValue& v) {
            (static_cast<T*>(o)->*method)(AsInt(v));
        });
    }
    template <class C>
    TypeBuilder& Method(std::string name, void (C::*method)(float)) {
        return AddMethod(std::move(name), ArgKind::Float, [method](void* o, const BindingValue& v) {
            (static_cast<T*>(o)->*method)(AsFloat(v));
        });
    }
    template <class C>
    TypeBuilder& Method(std::string name, void (C::*method)(bool)) {
        return AddMethod(std::move(name), ArgKind::Bool, [method](void* o, const BindingValue& v) {
            (static_cast<T*>(o)->*method)(AsBool(v));
        });
    }
    template <class C, class S>
    requires std::is_convertible_v<std::string, S> TypeBuilder& Method(std::string name,
                                                                       void (C::*method)(S)) {
        return AddMethod(std::move(name), ArgKind::String, [method](void* o, const BindingValue& v) {
            (static_cast<T*>(o)->*method)(AsString(v));
        });
    }

    // A data check on each binding content makes to the method added last (MethodInfo::checkBinding).
    TypeBuilder& CheckBinding(std::function<void(const BindingValue& arg, LoadContext& ctx)> check) {
        info_.methods.back().checkBinding = std::move(check);
        return *this;
    }

    // Runs whenever a runtime is created: reset the statics the type keeps (Instance, instanceFound).
    TypeBuilder& OnRuntimeReset(std::function<void()> reset) {
        info_.resetStatics.push_back(std::move(reset));
        return *this;
    }

    // A data check the loader runs on each loaded component or asset of this type after its references
    // resolve; it reports problems with ctx.SetField(...) and ctx.Error(...).
    TypeBuilder& Check(std::function<void(const T& object, LoadContext& ctx)> check) {
        info_.checks.push_back([check = std::move(check)](const void* object, LoadContext& ctx) {
            check(*static_cast<const T*>(object), ctx);
        });
        return *this;
    }

    static int AsInt(const BindingValue& v);
    static float AsFloat(const BindingValue& v);
    static bool AsBool(const BindingValue& v);
    static std::string AsString(const BindingValue& v);

  private:
    TypeBuilder& AddMethod(std::string name, ArgKind kind,
                           std::function<void(void*, const BindingValue&)> fn) {
        info_.methods.push_back({std::move(name), kind, std::move(fn), {}});
        return *this;
    }
    TypeInfo& info_;
};

int BindingAsInt(const BindingValue& v);
float BindingAsFloat(const BindingValue& v);
bool BindingAsBool(const BindingValue& v);
std::string BindingAsString(const BindingValue& v);

template <class T>
int TypeBuilder<T>::AsInt(const BindingValue& v) {
    return BindingAsInt(v);
}
template <class T>
float TypeBuilder<T>::AsFloat(const BindingValue& v) {
    return BindingAsFloat(v);
}
template <class T>
bool TypeBuilder<T>::AsBool(const BindingValue& v) {
    return BindingAsBool(v);
}
template <class T>
std::string TypeBuilder<T>::AsString(const BindingValue& v) {
    return BindingAsString(v);
}

template <class T>
concept Reflectable = requires(TypeBuilder<T>& b) {
    T::Reflect(b);
};

class TypeRegistry {
  public:
    template <class T>
    TypeInfo& Component(std::string name) {
        static_assert(std::is_base_of_v<engine::Component, T>);
        TypeInfo& info = Add<T>(std::move(name), TypeKind::Component);
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info.createComponent = [] {
                auto component = std::make_unique<T>();
                component->frameCalls_ = engine::Component::FrameCallsOf<T>();
                return std::unique_ptr<engine::Component>(std::move(component));
            };
        }
        info.castComponent = [](engine::Component& c) -> void* { return dynamic_cast<T*>(&c); };
        return info;
    }
    template <class T>
    TypeInfo& Asset(std::string name) {
        static_assert(std::is_base_of_v<engine::Asset, T>);
        TypeInfo& info = Add<T>(std::move(name), TypeKind::Asset);
        info.createAsset = [] { return std::shared_ptr<engine::Asset>(std::make_shared<T>()); };
        info.castAsset = [](engine::Asset& a) -> void* { return dynamic_cast<T*>(&a); };
        return info;
    }
    // A plain struct read from a JSON object by its fields (for example an entry of a list field).
    template <class T>
    TypeInfo& Record(std::string name) {
        return Add<T>(std::move(name), TypeKind::Record);
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T>
    const TypeInfo* Of() const {
        return Find(std::type_index(typeid(T)));
    }
    // The registered type of a live component (its most derived registered type).
    const TypeInfo* Of(const engine::Component& component) const;
    // A new component of a registered type, or nullptr.
    std::unique_ptr<engine::Component> CreateComponent(std::string_view name) const;
    void ResetStatics() const;
    const std::vector<std::unique_ptr<TypeInfo>>& All() const { return types_; }

  private:
    template <class T>
    TypeInfo& Add(std::string name, TypeKind kind) {
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->kind = kind;
        info->type = std::type_index(typeid(T));
        if constexpr (Reflectable<T>) {
            TypeBuilder<T> builder(*info);
            T::Reflect(builder);
        }
        TypeInfo& ref = *info;
        byName_[ref.name] = &ref;
        byType_[ref.type] = &ref;
        types_.push_back(std::move(info));
        return ref;
    }

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

// The fields of a plain record type, built once from its Reflect (records need not be registered).
template <class T>
const TypeInfo& RecordInfo() {
    static const TypeInfo info = [] {
        TypeInfo i;
        i.kind = TypeKind::Record;
        i.type = std::type_index(typeid(T));
        TypeBuilder<T> builder(i);
        T::Reflect(builder);
        return i;
    }();
    return info;
}

}  // namespace engine
