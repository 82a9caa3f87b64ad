#pragma once
// The map of the level in a corner of the screen: the rooms the player has seen, the player, and the
// places of the open objectives that lie in them (the one the guidance arrow leads to always). It
// opens to a large map in the middle of the screen and back (a button, and the "Map" input through a
// KeyShortcut). The rooms seen and the target are fitted to the area at one scale and centred, so the
// map fills as the player explores; rooms not yet seen are left out.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/math/Color.h"
#include "game/hud/MapView.h"
#include "game/hud/SeenRooms.h"

namespace engine {
class Image;
}

class GuidanceArrow;
struct ObjectivePlace;

class LevelMap : public engine::Component {
  public:
    // The level's floors: each Floor-layer sprite under this object is one room.
    engine::Ref<engine::GameObject> rooms;
    // The player's object; empty: the scene's player character.
    engine::Ref<engine::GameObject> player;
    // Where the rooms and marks go, spanning the map; empty: the map itself. A child of the map that
    // comes before the map's own labels keeps them readable over the rooms.
    engine::Ref<engine::GameObject> area;
    // Shown only in the corner, or only on the large map (its title saying how to close it, a legend).
    engine::Ref<engine::GameObject> cornerOnly;
    engine::Ref<engine::GameObject> fullOnly;
    // Its target is marked even in a room not yet seen.
    engine::Ref<GuidanceArrow> guidance;
    // Metres around the player within which a room counts as seen.
    float glimpse = 1;
    // The large map's size in canvas pixels, centred on the screen.
    engine::Vector2 fullSize{1232, 680};
    // The marks' size in level metres, so they grow with the map.
    float markMetres = 2;
    float playerMetres = 2.6f;
    engine::Color roomColor{0.36f, 0.42f, 0.5f, 1};
    engine::Color playerColor{0.35f, 0.95f, 0.4f, 1};
    engine::Color placeColor{1, 0.8f, 0.25f, 1};
    engine::Color targetColor{1, 0.45f, 0.15f, 1};

    void Start() override;
    void Update() override;

    // Opens the large map, or closes it back to the corner.
    void ToggleFullScreen();
    bool fullScreen() const { return fullScreen_; }
    const SeenRooms& seen() const { return seen_; }

    static void Reflect(engine::TypeBuilder<LevelMap>& t);

  private:
    void Layout();
    // Fits the view to what must show in the area's present size; re-anchors the rooms if it moved.
    void Fit(const engine::GameObject& marks, const ObjectivePlace* target);
    void ShowLabels();
    engine::GameObject& AddMark(engine::GameObject& parent, const std::string& name, engine::Vector2 min,
                                engine::Vector2 max, engine::Color color, bool active);
    void PlaceMark(engine::GameObject& mark, engine::Vector2 ground, float metres);

    SeenRooms seen_;
    MapView view_;
    std::vector<engine::GameObject*> roomMarks_;
    engine::GameObject* playerMark_ = nullptr;
    engine::GameObject* targetMark_ = nullptr;
    engine::GameObject* places_ = nullptr;
    std::vector<engine::GameObject*> placeMarks_;
    engine::RectTransform corner_;
    bool fullScreen_ = false;
};
