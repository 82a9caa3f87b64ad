// Finding the places walks the level's objects, so it happens only when the objectives change (a
// count, a start, a success) or a place is spent (a key taken, a guard shot). Between those the
// places only move (enemies walk); the walk to them is planned a few times a second over the graph,
// which allocates nothing, and the arrow turns toward the next waypoint every frame.
#include "game/hud/GuidanceArrow.h"

#include <algorithm>
#include <cmath>
#include <functional>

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
#include "packages/enemy_ai/EnemyHealth.h"

namespace {

using Quellmar::MissionSystem::MissionManager;

// A fingerprint of what the objectives look like to a player: which run, their counts, which are done.
std::size_t StageLook(const MissionManager& manager) {
    std::size_t look = std::hash<int>{}(manager.completeMissionCounter) ^ (manager.IsLetterPickup ? 1u : 0u);
    for (const auto& mission : manager.GetMissions()) {
        const std::size_t state = static_cast<std::size_t>(mission->count) * 8 + (mission->active ? 4 : 0) +
                                  (mission->succeeded ? 2 : 0) + (mission->dying ? 1 : 0);
        look = look * 1000003 ^ (std::hash<const void*>{}(mission.get()) + state);
    }
    return look;
}

}  // namespace

void GuidanceArrow::Start() {
    if (!label) label = GetComponent<engine::Text>();
    if (!pointer)
        engine::Log::Error("{}: the guidance arrow has no pointer object to place", gameObject().Path());
    Hide();
}

void GuidanceArrow::Update() {
    auto& scenes = engine::Runtime::Current().Scenes();
    if (!graph) graph = scenes.FindObjectOfType<pkg::character::NavigationGraph>();
    engine::GameObject* body = pkg::character::HeldPlayer(player);
    const auto* health = body ? body->GetComponent<pkg::character::Health>() : nullptr;
    if (!body || !graph || (health && health->IsDead())) {
        Hide();
        return;
    }
    if (routeGraph_ != graph.Get()) {
        routeGraph_ = graph.Get();
        route_ = GuideRoute(*routeGraph_);
    }
    const engine::Vector3 at = body->transform().position();
    const double now = engine::Time().unscaledTime;
    if (RefreshPlaces() || now - plannedAt_ >= replanSeconds) {
        plannedAt_ = now;
        Replan(at);
    }
    if (target_ < 0) {
        Hide();
        return;
    }
    route_.Advance(at);
    metres_ = static_cast<int>(std::lround(route_.Metres(at)));
    engine::Vector3 way = route_.Next() - at;
    way.y = 0;
    const float length = std::hypot(way.x, way.z);
    way = length > 1e-3f ? way * (1 / length) : engine::Vector3{0, 0, 1};
    // Closer than the arrow stands, the place is in plain view and the arrow would only cover it.
    const bool arrived = route_.waypoints().size() == 1 && route_.Metres(at) < radius;
    if (engine::GameObject* arrow = pointer.Get()) {
        const float out = radius + bob * static_cast<float>(std::sin(now * 5));
        arrow->transform().SetPosition(at + way * out);
        arrow->transform().SetRotation(engine::Quaternion::LookRotation(way));
        if (arrow->activeSelf() == arrived) arrow->SetActive(!arrived);
    }
    if (engine::Text* text = label.Get()) WriteText(*text, "{}  {} m", what_, metres_);
}

bool GuidanceArrow::RefreshPlaces() {
    const MissionManager* manager = MissionManager::instance.Get();
    const std::size_t stage = manager ? StageLook(*manager) : 0;
    const bool spent =
        std::any_of(places_.begin(), places_.end(), [](const ObjectivePlace& p) { return p.Spent(); });
    // Enemies spawned or woken later may be what an open objective asks for.
    const std::uint64_t enemies = pkg::enemy_ai::EnemyHealth::Appearances();
    if (placesFound_ && stage == stage_ && enemies == enemies_ && !spent) return false;
    placesFound_ = true;
    stage_ = stage;
    enemies_ = enemies;
    places_ = manager ? OpenObjectivePlaces(*manager) : std::vector<ObjectivePlace>{};
    return true;
}

void GuidanceArrow::Replan(engine::Vector3 at) {
    positions_.clear();
    for (ObjectivePlace& place : places_) {
        if (const engine::GameObject* o = place.object.Get()) place.position = o->transform().position();
        positions_.push_back(place.position);
    }
    target_ = route_.Plan(at, positions_) ? route_.place() : -1;
    if (target_ < 0) return;
    static const std::string kNothing;
    const auto* mission = places_[target_].mission;
    const std::string& what = mission ? mission->descriptionVerb : kNothing;
    if (what_ != what) what_ = what;  // copied only when it changes
}

void GuidanceArrow::Hide() {
    target_ = -1;
    if (engine::GameObject* arrow = pointer.Get(); arrow && arrow->activeSelf()) arrow->SetActive(false);
    if (engine::Text* text = label.Get()) text->text.clear();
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
