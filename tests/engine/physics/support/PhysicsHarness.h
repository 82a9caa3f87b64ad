#pragma once
// A runtime with physics, one scene, and frames of exactly one physics step, for the physics tests.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

// Writes each trigger call its object receives as "<object> <call> <other's tag>" into a shared log.
class TriggerRecorder : public engine::Component {
  public:
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter(engine::Collider& other) override { Note("enter", other); }
    void OnTriggerExit(engine::Collider& other) override { Note("exit", other); }
    void OnTriggerEnter2D(engine::Collider2D& other) override { Note("enter2D", other); }
    void OnTriggerExit2D(engine::Collider2D& other) override { Note("exit2D", other); }

  private:
    void Note(const char* call, engine::Component& other) {
        if (log) log->push_back(gameObject().name() + " " + call + " " + other.gameObject().tag());
    }
};

struct Harness {
    static constexpr double kStep = 0.02;

    Harness() {
        engine::InstallPhysics(rt);
        rt.Time().fixedDeltaTime = kStep;
    }

    // Frames of exactly one physics step each.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) rt.RunFrame(kStep);
    }
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    engine::GameObject& Object(const std::string& name, const std::string& tag, engine::Vector3 position) {
        engine::GameObject& o = scene.CreateObject(name);
        o.SetTag(tag);
        o.transform().localPosition = position;
        o.AddComponent<TriggerRecorder>().log = &log;
        return o;
    }
    // A static trigger box standing on y = position.y.
    engine::GameObject& Zone(const std::string& name, const std::string& tag, engine::Vector3 position,
                             engine::Vector3 size = {2, 2, 2}) {
        engine::GameObject& o = Object(name, tag, position);
        auto& box = o.AddComponent<engine::BoxCollider>();
        box.size = size;
        box.center = {0, size.y / 2, 0};
        box.isTrigger = true;
        return o;
    }
    // A dynamic body with a capsule (radius 0.5, 2 m tall) standing on y = position.y.
    engine::GameObject& Walker(const std::string& name, const std::string& tag, engine::Vector3 position) {
        engine::GameObject& o = Object(name, tag, position);
        auto& capsule = o.AddComponent<engine::CapsuleCollider>();
        capsule.center = {0, 1, 0};
        o.AddComponent<engine::Rigidbody>();
        return o;
    }
    // A solid box with its base on y = position.y.
    engine::GameObject& Block(const std::string& name, engine::Vector3 position, engine::Vector3 size) {
        engine::GameObject& o = scene.CreateObject(name);
        o.transform().localPosition = position;
        auto& box = o.AddComponent<engine::BoxCollider>();
        box.size = size;
        box.center = {0, size.y / 2, 0};
        return o;
    }

    std::vector<std::string> log;
    engine::Runtime rt{engine::RuntimeOptions{}};
    engine::Scene& scene = rt.Scenes().CreateScene("Test");
};

using Log = std::vector<std::string>;

}  // namespace physics_test
