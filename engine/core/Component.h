#pragma once
// Base of every behaviour on a scene object, with the lifecycle the runtime drives:
// Awake (once, when first active) → OnEnable → Start (once, before the first Update) → Update /
// FixedUpdate / LateUpdate each frame → OnDisable → OnDestroy. Trigger steps arrive after the physics
// step. Timed tasks belong to their component and end when its object is destroyed or deactivated.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/FrameCall.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Collider2D;

class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    bool HasOwner() const { return owner_ != nullptr; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const { return enabledCalled_; }
    // The registered type name (set when created through the type registry or the loader).
    const std::string& TypeName() const { return typeName_; }

    template <class T>
    T* GetComponent() const;

    // Timed tasks, see Task.h. The named form can be stopped by name.
    void StartCoroutine(Task task);
    void StartCoroutine(std::string name, Task task);
    void StopCoroutine(std::string_view name);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

    // Whether the runtime calls `call` on this component: its class overrides it (every call for a
    // component made without its class in sight).
    bool Takes(FrameCall call) const { return frameCalls_ & (1u << static_cast<unsigned>(call)); }
    template <class T>
    static std::uint8_t FrameCallsOf();

  private:
    friend class GameObject;
    friend class Runtime;
    friend class TypeRegistry;

    // The flags the runtime reads for every call lie beside the base's destroyed flag, and the owner
    // next to them: one cache line for the runtime's walk and for reaching the object.
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;
    bool registered_ = false;
    std::uint8_t frameCalls_ = (1u << kFrameCalls) - 1;
    GameObject* owner_ = nullptr;
    // Its place in the runtime's list of every component and in each list of a call it takes.
    std::array<std::uint32_t, kFrameCalls + 1> dispatchIndex_{};
    std::string typeName_;
};

// `&T::Update` still names Component's own member, with its type, when T does not override it; an
// override that cannot be named from here (a private one) counts as an override.
template <class T>
std::uint8_t Component::FrameCallsOf() {
    constexpr bool update = !requires {
        requires std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    };
    constexpr bool fixed = !requires {
        requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    };
    constexpr bool late = !requires {
        requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    };
    return static_cast<std::uint8_t>(update << static_cast<unsigned>(FrameCall::Update) |
                                     fixed << static_cast<unsigned>(FrameCall::FixedUpdate) |
                                     late << static_cast<unsigned>(FrameCall::LateUpdate));
}

}  // namespace engine

#include "engine/core/GameObject.h"
