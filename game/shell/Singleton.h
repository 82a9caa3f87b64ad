#pragma once
// Component base that keeps one instance of T per run: found in the loaded scenes or created on demand,
// surviving scene loads, with later duplicates destroying themselves at creation.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

template <class T>
class Singleton : public engine::Component {
  public:
    // The registered T; finds one in the loaded scenes or creates one on a new object named after T.
    static T* Instance();

    // Creation-time registration. Derived types that need their own creation work override this and
    // call it first; a duplicate is destroyed here and IsDuplicate() then reads true.
    void Awake() override;
    void OnApplicationQuit() override { instance.Reset(); }

    // For the type registry's runtime reset: a new runtime starts with nothing registered.
    static void ResetInstance() { instance.Reset(); }

  protected:
    bool IsDuplicate() const { return duplicate_; }
    // Reads null once the registered component is destroyed.
    static inline engine::Ref<T> instance;

  private:
    bool duplicate_ = false;
};

template <class T>
T* Singleton<T>::Instance() {
    if (T* registered = instance.Get()) return registered;
    if (T* found = engine::Scenes().FindObjectOfType<T>()) {
        instance = found;
        return found;
    }
    engine::Runtime& rt = engine::Runtime::Current();
    const engine::TypeInfo* info = rt.Types().template Of<T>();
    std::string name = info ? info->name : std::string("Singleton");
    engine::Scene* scene = rt.Scenes().GetActiveScene();
    engine::GameObject& object = scene ? scene->CreateObject(std::move(name))
                                       : rt.Scenes().SurvivingScene().CreateObject(std::move(name));
    T& created = object.AddComponent<T>();
    instance = &created;
    return &created;
}

template <class T>
void Singleton<T>::Awake() {
    T* registered = instance.Get();
    if (registered && registered != static_cast<T*>(this)) {
        duplicate_ = true;
        engine::Destroy(&gameObject());
        return;
    }
    instance = static_cast<T*>(this);
    engine::DontDestroyOnLoad(gameObject());
}
