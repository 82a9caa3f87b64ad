#pragma once
// A runtime with one loaded scene and helpers to build rect-laid-out UI objects, plus a Recorder
// component whose bindable methods note what the widgets sent.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/EngineSetup.h"
#include "engine/core/EventBinding.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/media/Rect.h"

namespace engine {
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "{x " << r.x << ", y " << r.y << ", w " << r.width << ", h " << r.height << "}";
}
}  // namespace engine

namespace uitest {

class Recorder : public engine::Component {
  public:
    std::vector<std::string> calls;
    void Clicked(std::string who) { calls.push_back("click " + who); }
    void Value(float v) { calls.push_back("value " + std::to_string(v)); }
    void Flag(bool on) { calls.push_back(on ? "flag on" : "flag off"); }

    static void Reflect(engine::TypeBuilder<Recorder>& t) {
        t.Method("Clicked", &Recorder::Clicked)
            .Method("Value", &Recorder::Value)
            .Method("Flag", &Recorder::Flag);
    }
};

class UiScene {
  public:
    UiScene() {
        engine::SetupEngine(rt);
        rt.Types().Component<Recorder>("Recorder");
        recorder = &scene.CreateObject("Recorder").AddComponent<Recorder>();
        canvas = &scene.CreateObject("Canvas");
        canvas->AddRect() = Stretch();
    }

    static engine::RectTransform Layout(engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                        engine::Vector2 pivot, engine::Vector2 position,
                                        engine::Vector2 size) {
        return {anchorMin, anchorMax, pivot, position, size};
    }
    static engine::RectTransform Centered(engine::Vector2 position, engine::Vector2 size) {
        return Layout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    }
    static engine::RectTransform Stretch() { return Layout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}); }

    // A child of `parent` (the canvas when null) laid out by `rect`.
    engine::GameObject& Add(std::string name, const engine::RectTransform& rect,
                            engine::GameObject* parent = nullptr) {
        auto object = std::make_unique<engine::GameObject>(std::move(name));
        object->AddRect() = rect;
        return (parent ? parent : canvas)->AddChild(std::move(object));
    }

    // A binding to one of the Recorder's methods, with a fixed argument or none (the event's value).
    engine::EventBinding Bind(const char* method, engine::BindingValue arg = {}) {
        const engine::TypeInfo* info = rt.Types().Of<Recorder>();
        return {recorder, info->FindMethod(method), std::move(arg),
                std::string("Recorder:Recorder.") + method};
    }

    std::vector<std::string> TakeCalls() { return std::exchange(recorder->calls, {}); }

    engine::Runtime rt{engine::RuntimeOptions{}};
    engine::Scene& scene = rt.Scenes().CreateScene("Ui");
    Recorder* recorder = nullptr;
    engine::GameObject* canvas = nullptr;
};

}  // namespace uitest
