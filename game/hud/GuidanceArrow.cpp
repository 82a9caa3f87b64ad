// Planning asks the graph for one walk per place, so it runs a few times a second; between plans
// the route only sheds the waypoints the player passes, and the arrow turns toward the next one
// every frame. A place that is gone (a key picked up, a guard shot) ends the route at once.
#include "game/hud/GuidanceArrow.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/hud/HudText.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionManager.h"
#include "packages/character/Health.h"
#include "packages/character/NavigationGraph.h"
#include "packages/character/PlayerCharacter.h"

void GuidanceArrow::Start() {
    if (!label) label = GetComponent<engine::Text>();
    if (!pointer)
        engine::Log::Error("{}: the guidance arrow has no pointer object to place", gameObject().Path());
    Show(false);
}

void GuidanceArrow::Update() {
    auto& scenes = engine::Runtime::Current().Scenes();
    if (!player) {
        if (auto* character = scenes.FindObjectOfType<pkg::character::PlayerCharacter>())
            player = &character->gameObject();
    }
    if (!graph) graph = scenes.FindObjectOfType<pkg::character::NavigationGraph>();
    engine::GameObject* body = player.Get();
    const auto* health = body ? body->GetComponent<pkg::character::Health>() : nullptr;
    if (!body || !graph || (health && health->IsDead())) {
        target_.reset();
        places_.clear();
        Show(false);
        return;
    }
    const engine::Vector3 at = body->transform().position();
    const double now = engine::Time().unscaledTime;
    const bool targetGone = target_ && (!target_->object || target_->object->IsDestroyed() ||
                                        !target_->object->activeInHierarchy());
    if (targetGone || now - plannedAt_ >= replanSeconds) {
        plannedAt_ = now;
        Replan(at);
    }
    if (!route_ || !target_) {
        Show(false);
        return;
    }
    route_->Advance(at);
    metres_ = static_cast<int>(std::lround(route_->Metres(at)));
    engine::Vector3 way = route_->Next() - at;
    way.y = 0;
    const float length = std::hypot(way.x, way.z);
    way = length > 1e-3f ? way * (1 / length) : engine::Vector3{0, 0, 1};
    // Closer than the arrow stands, the place is in plain view and the arrow would only cover it.
    const bool arrived = route_->waypoints.size() == 1 && route_->Metres(at) < radius;
    if (engine::GameObject* arrow = pointer.Get()) {
        const float out = radius + bob * static_cast<float>(std::sin(now * 5));
        arrow->transform().SetPosition(at + way * out);
        arrow->transform().SetRotation(engine::Quaternion::LookRotation(way));
        if (arrow->activeSelf() == arrived) arrow->SetActive(!arrived);
    }
    if (engine::Text* text = label.Get()) WriteText(*text, "{}  {} m", what_, metres_);
}

void GuidanceArrow::Replan(engine::Vector3 at) {
    target_.reset();
    route_.reset();
    places_.clear();
    auto* manager = Quellmar::MissionSystem::MissionManager::instance.Get();
    if (!manager) return;
    places_ = OpenObjectivePlaces(*manager);
    std::vector<engine::Vector3> positions;
    for (const ObjectivePlace& place : places_) positions.push_back(place.position);
    route_ = GuideRoute::Plan(*graph, at, positions);
    if (!route_) return;
    target_ = places_[route_->place];
    what_ = target_->mission ? target_->mission->descriptionVerb : std::string();
}

void GuidanceArrow::Show(bool shown) {
    if (engine::GameObject* arrow = pointer.Get(); arrow && arrow->activeSelf() != shown)
        arrow->SetActive(shown);
    if (engine::Text* text = label.Get(); text && !shown) text->text.clear();
}

void GuidanceArrow::Reflect(engine::TypeBuilder<GuidanceArrow>& t) {
    t.Field("player", &GuidanceArrow::player)
        .Field("graph", &GuidanceArrow::graph)
        .Field("pointer", &GuidanceArrow::pointer)
        .Field("label", &GuidanceArrow::label)
        .Field("radius", &GuidanceArrow::radius)
        .Field("bob", &GuidanceArrow::bob)
        .Field("replanSeconds", &GuidanceArrow::replanSeconds);
}
