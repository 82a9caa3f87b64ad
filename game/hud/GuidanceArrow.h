#pragma once
// Shows the player where to go next: an arrow on the ground beside the player, pointing along the
// navigation graph toward the nearest place where an open objective can be advanced, and a line
// naming that objective with the walk's length in metres. Both hide while nothing is open; the
// arrow also once the place is nearer than the arrow stands.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "game/hud/GuideRoute.h"
#include "game/hud/ObjectivePlaces.h"

namespace engine {
class Text;
}

namespace pkg::character {
class NavigationGraph;
}

class GuidanceArrow : public engine::Component {
  public:
    // The player's object; empty: the scene's player character.
    engine::Ref<engine::GameObject> player;
    // The level's graph; empty: the first one in the loaded scenes.
    engine::Ref<pkg::character::NavigationGraph> graph;
    // A world object with the arrow's sprite (drawn pointing along its facing); placed around the player.
    engine::Ref<engine::GameObject> pointer;
    // "Find your cell key  12 m"; empty: the Text on this object.
    engine::Ref<engine::Text> label;
    // Metres from the player's centre to the arrow's, and how far it bobs toward the way.
    float radius = 1.3f;
    float bob = 0.15f;
    // Real seconds between two plans of the walk: the player and the enemies move.
    float replanSeconds = 0.25f;

    void Start() override;
    void Update() override;

    // The places of the open objectives, the target among them.
    const std::vector<ObjectivePlace>& Places() const { return places_; }
    // Where the arrow leads now; nullptr while it is hidden.
    const ObjectivePlace* Target() const { return target_ >= 0 ? &places_[target_] : nullptr; }
    // The point on the ground the arrow points at (the next waypoint); meaningful with a Target.
    engine::Vector3 Heading() const { return Target() ? route_.Next() : engine::Vector3{}; }
    // Metres still to walk to the target, as shown.
    int ShownMetres() const { return metres_; }

    static void Reflect(engine::TypeBuilder<GuidanceArrow>& t);

  private:
    // Finds the places again when the objectives changed, a place was spent or an enemy appeared; true
    // when it did.
    bool RefreshPlaces();
    void Replan(engine::Vector3 at);
    void Hide();

    const pkg::character::NavigationGraph* routeGraph_ = nullptr;
    GuideRoute route_;
    std::vector<ObjectivePlace> places_;
    std::vector<engine::Vector3> positions_;
    bool placesFound_ = false;
    std::size_t stage_ = 0;      // what the objectives looked like when the places were found
    std::uint64_t enemies_ = 0;  // enemy appearances by then
    int target_ = -1;
    // The target objective's name, kept from the plan: the mission may be retired before the next one.
    std::string what_;
    double plannedAt_ = -1e9;
    int metres_ = 0;
};
