// The map's children are made once at the start: a mark per room (shown once seen), a layer for the
// objective marks (grown as needed), the target's mark, and the player's last so it draws on top. Each mark
// is anchored at fractions of the map's rectangle, which is all that changes between the two sizes.
#include "game/hud/LevelMap.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/hud/GuidanceArrow.h"
#include "packages/character/PlayerCharacter.h"

namespace {

engine::Vector2 Ground(engine::Vector3 p) {
    return {p.x, p.z};
}

std::vector<SeenRooms::Room> RoomsUnder(const engine::GameObject& floors) {
    std::vector<SeenRooms::Room> rooms;
    for (const auto* floor : floors.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        if (floor->layer != engine::DrawLayer::Floor) continue;
        const engine::Transform& t = floor->transform();
        const engine::Vector3 scale = t.lossyScale();
        const engine::Vector2 half{floor->size.x * std::abs(scale.x) / 2,
                                   floor->size.y * std::abs(scale.z) / 2};
        const engine::Vector2 centre = Ground(t.position());
        rooms.push_back({floor->gameObject().name(), centre - half, centre + half});
    }
    return rooms;
}

}  // namespace

void LevelMap::Start() {
    if (!gameObject().rect()) gameObject().AddRect();
    corner_ = *gameObject().rect();
    if (!rooms)
        engine::Log::Error("{}: the map has no rooms object to read the level's floors from",
                           gameObject().Path());
    seen_ = SeenRooms(rooms ? RoomsUnder(*rooms) : std::vector<SeenRooms::Room>{}, glimpse);
    engine::GameObject& marks = area ? *area : gameObject();
    for (const SeenRooms::Room& room : seen_.rooms()) {
        engine::GameObject& mark =
            AddMark(marks, room.name, Fraction(room.min), Fraction(room.max), roomColor, false);
        mark.rect()->sizeDelta = {-4, -4};  // the map's ground shows between neighbouring rooms
        roomMarks_.push_back(&mark);
    }
    places_ = &AddMark(marks, "Places", {0, 0}, {1, 1}, {0, 0, 0, 0}, true);
    places_->rect()->sizeDelta = {};
    targetMark_ = &AddMark(marks, "Target", {}, {}, targetColor, false);
    playerMark_ = &AddMark(marks, "Player", {}, {}, playerColor, true);
}

void LevelMap::Update() {
    if (!player) {
        if (auto* character =
                engine::Runtime::Current().Scenes().FindObjectOfType<pkg::character::PlayerCharacter>())
            player = &character->gameObject();
    }
    if (engine::GameObject* body = player.Get()) {
        const engine::Vector2 at = Ground(body->transform().position());
        if (seen_.Visit(at)) {
            for (std::size_t i = 0; i < roomMarks_.size(); ++i)
                if (seen_.Seen(i) && !roomMarks_[i]->activeSelf()) roomMarks_[i]->SetActive(true);
        }
        PlaceMark(*playerMark_, at, playerMetres);
    }

    const GuidanceArrow* guide = guidance.Get();
    const ObjectivePlace* target = guide ? guide->Target() : nullptr;
    std::size_t used = 0;
    if (guide) {
        for (const ObjectivePlace& place : guide->Places()) {
            const engine::Vector2 at = Ground(place.position);
            if (!seen_.InSeenRoom(at) || (target && place.object.Get() == target->object.Get())) continue;
            if (used == placeMarks_.size())
                placeMarks_.push_back(&AddMark(*places_, "Place", {}, {}, placeColor, false));
            engine::GameObject& mark = *placeMarks_[used++];
            PlaceMark(mark, at, markMetres);
            if (!mark.activeSelf()) mark.SetActive(true);
        }
    }
    for (std::size_t i = used; i < placeMarks_.size(); ++i)
        if (placeMarks_[i]->activeSelf()) placeMarks_[i]->SetActive(false);
    if (target) PlaceMark(*targetMark_, Ground(target->position), markMetres);
    if (targetMark_->activeSelf() != (target != nullptr)) targetMark_->SetActive(target != nullptr);
}

void LevelMap::ToggleFullScreen() {
    fullScreen_ = !fullScreen_;
    engine::RectTransform& rect = *gameObject().rect();
    if (fullScreen_) {
        rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
        rect.anchoredPosition = {};
        rect.sizeDelta = fullSize;
    } else {
        rect = corner_;
    }
}

engine::GameObject& LevelMap::AddMark(engine::GameObject& parent, const std::string& name,
                                      engine::Vector2 min, engine::Vector2 max, engine::Color color,
                                      bool active) {
    auto made = std::make_unique<engine::GameObject>(name);
    made->SetActive(active);
    engine::RectTransform& rect = made->AddRect();
    rect.anchorMin = min;
    rect.anchorMax = max;
    rect.sizeDelta = {};
    auto& image = made->AddComponent<engine::Image>();
    image.color = color;
    image.raycastTarget = false;
    return parent.AddChild(std::move(made));
}

void LevelMap::PlaceMark(engine::GameObject& mark, engine::Vector2 ground, float metres) {
    engine::RectTransform& rect = *mark.rect();
    const engine::Vector2 half{metres / 2, metres / 2};
    rect.anchorMin = Fraction(ground - half);
    rect.anchorMax = Fraction(ground + half);
}

engine::Vector2 LevelMap::Fraction(engine::Vector2 ground) const {
    const engine::Vector2 size = seen_.max() - seen_.min();
    if (size.x <= 0 || size.y <= 0) return {0.5f, 0.5f};
    return {(ground.x - seen_.min().x) / size.x, (ground.y - seen_.min().y) / size.y};
}

void LevelMap::Reflect(engine::TypeBuilder<LevelMap>& t) {
    t.Field("rooms", &LevelMap::rooms)
        .Field("player", &LevelMap::player)
        .Field("area", &LevelMap::area)
        .Field("guidance", &LevelMap::guidance)
        .Field("glimpse", &LevelMap::glimpse)
        .Field("fullSize", &LevelMap::fullSize)
        .Field("markMetres", &LevelMap::markMetres)
        .Field("playerMetres", &LevelMap::playerMetres)
        .Field("roomColor", &LevelMap::roomColor)
        .Field("playerColor", &LevelMap::playerColor)
        .Field("placeColor", &LevelMap::placeColor)
        .Field("targetColor", &LevelMap::targetColor)
        .Method("ToggleFullScreen", &LevelMap::ToggleFullScreen);
}
