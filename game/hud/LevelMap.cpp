// The map's children are made once at the start: a mark per room (shown once seen), a layer for the
// objective marks (grown as needed), the target's mark, and the player's last so it draws on top. Each mark
// is anchored at fractions of the area's rectangle through the view, which is fitted again whenever
// the area's size or what it must hold changes.
#include "game/hud/LevelMap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "game/hud/GuidanceArrow.h"
#include "packages/character/PlayerCharacter.h"

namespace {

// Drops the height: a level position (3, 7, 9) becomes (3, 9), so the `y` of a ground point is the
// level's z wherever it appears below.
engine::Vector2 Ground(engine::Vector3 p) {
    return {p.x, p.z};
}

std::vector<SeenRooms::Room> RoomsUnder(const engine::GameObject& floors) {
    std::vector<SeenRooms::Room> rooms;
    for (const auto* floor : floors.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        if (floor->layer != engine::DrawLayer::Floor) continue;
        const engine::Transform& t = floor->transform();
        const engine::Vector3 scale = t.lossyScale();
        // The sprite's height pairs with the z scale. The absolute values keep a mirrored floor's
        // min below its max: a 10 by 6 sprite scaled by -1 in x and 2 in z has half extents (5,
        // 6), so around (20, 8) it spans (15, 2) to (25, 14).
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
    // Copied before the first toggle can change the rectangle; closing the large map writes this
    // copy back whole.
    corner_ = *gameObject().rect();
    if (!rooms)
        engine::Log::Error("{}: the map has no rooms object to read the level's floors from",
                           gameObject().Path());
    // Without a rooms object the list is empty, so the map still runs but has no room marks.
    seen_ = SeenRooms(rooms ? RoomsUnder(*rooms) : std::vector<SeenRooms::Room>{}, glimpse);
    engine::GameObject& marks = area ? *area : gameObject();
    // Marks are added in the order of `seen_.rooms()`, so one index means the same room in both
    // lists; Layout and Fit rely on that.
    for (const SeenRooms::Room& room : seen_.rooms()) {
        engine::GameObject& mark = AddMark(marks, room.name, {}, {}, roomColor, false);
        mark.rect()->sizeDelta = {-4, -4};  // the map's ground shows between neighbouring rooms
        roomMarks_.push_back(&mark);
    }
    // A fully transparent layer stretched over the whole parent, so fractions of it equal
    // fractions of the area. Place marks made later go inside it and so stay beneath the target's
    // and the player's marks, which are added after it.
    places_ = &AddMark(marks, "Places", {0, 0}, {1, 1}, {0, 0, 0, 0}, true);
    places_->rect()->sizeDelta = {};
    targetMark_ = &AddMark(marks, "Target", {}, {}, targetColor, false);
    playerMark_ = &AddMark(marks, "Player", {}, {}, playerColor, true);
    ShowLabels();
}

void LevelMap::Update() {
    Layout();
}

// The order matters: the visit comes first so a room seen this frame counts in the fit, and the
// fit comes before any PlaceMark call, because that converts through `view_`.
void LevelMap::Layout() {
    if (engine::GameObject* body = pkg::character::HeldPlayer(player)) {
        const engine::Vector2 at = Ground(body->transform().position());
        if (seen_.Visit(at)) {
            for (std::size_t i = 0; i < roomMarks_.size(); ++i)
                if (seen_.Seen(i) && !roomMarks_[i]->activeSelf()) roomMarks_[i]->SetActive(true);
        }
    }

    const GuidanceArrow* guide = guidance.Get();
    const ObjectivePlace* target = guide ? guide->Target() : nullptr;
    Fit(area ? *area : gameObject(), target);
    if (engine::GameObject* body = player.Get())
        PlaceMark(*playerMark_, Ground(body->transform().position()), playerMetres);
    // Counts the pooled marks taken this frame. With three marks in the pool and two places to
    // show, the first two are moved and shown and the third is hidden by the loop further down;
    // the pool grows when it runs out and does not shrink.
    std::size_t used = 0;
    if (guide) {
        for (const ObjectivePlace& place : guide->Places()) {
            const engine::Vector2 at = Ground(place.position);
            // The target has a mark of its own, so its place is skipped here. The comparison is by
            // object, which matches even if the target is a separate copy of the place.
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
    // Moved before it is switched on, so it does not appear at an old spot. With no guide or no
    // target the mark is hidden.
    if (target) PlaceMark(*targetMark_, Ground(target->position), markMetres);
    if (targetMark_->activeSelf() != (target != nullptr)) targetMark_->SetActive(target != nullptr);
}

void LevelMap::ToggleFullScreen() {
    fullScreen_ = !fullScreen_;
    engine::RectTransform& rect = *gameObject().rect();
    if (fullScreen_) {
        // With both anchors on one point the parent's size adds nothing, so `sizeDelta` is the
        // map's size itself.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
        rect.anchoredPosition = {};
        rect.sizeDelta = fullSize;
    } else {
        rect = corner_;
    }
    ShowLabels();
    Layout();  // this frame already shows the new size
}

// Works out the ground rectangle to show and stores the view made from it. The other marks need no
// attention here, since Layout places them anew each time, after this call.
void LevelMap::Fit(const engine::GameObject& marks, const ObjectivePlace* target) {
    // Before anything is seen the whole level shows, so the first frame is not a single point.
    engine::Vector2 min = seen_.anySeen() ? seen_.seenMin() : seen_.min();
    engine::Vector2 max = seen_.anySeen() ? seen_.seenMax() : seen_.max();
    if (target) {
        const engine::Vector2 at = Ground(target->position);
        // Half a mark is added around the target so its whole square fits, not just its centre.
        // With bounds (0, 0) to (20, 10), a target at (30, 5) and 2 metre marks, max becomes (31,
        // 10) and min stays.
        const float half = markMetres / 2;
        min = {std::min(min.x, at.x - half), std::min(min.y, at.y - half)};
        max = {std::max(max.x, at.x + half), std::max(max.y, at.y + half)};
    }
    const engine::Rect box = engine::RectLayout::Compute(marks);
    const MapView view = FitMapView(min, max, {box.width, box.height});
    // Room anchors depend only on the view, so an unchanged one leaves them as they are. A resized
    // area changes the view through the box's proportions; if those stay the same, the fractions
    // still hold.
    if (view == view_) return;
    view_ = view;
    for (std::size_t i = 0; i < roomMarks_.size(); ++i) {
        engine::RectTransform& rect = *roomMarks_[i]->rect();
        rect.anchorMin = view_.Fraction(seen_.rooms()[i].min);
        rect.anchorMax = view_.Fraction(seen_.rooms()[i].max);
    }
}

void LevelMap::ShowLabels() {
    // The corner labels should be active exactly when the map is not full screen, so equal flags
    // mean they are in the wrong state. SetActive is called only then, and an unset reference is
    // skipped.
    if (engine::GameObject* labels = cornerOnly.Get(); labels && labels->activeSelf() == fullScreen_)
        labels->SetActive(!fullScreen_);
    if (engine::GameObject* labels = fullOnly.Get(); labels && labels->activeSelf() != fullScreen_)
        labels->SetActive(fullScreen_);
}

// The zero `sizeDelta` leaves the mark's rectangle to its anchors alone, so a caller moves and
// sizes it by setting those. The parent takes ownership of the new object; the pointers this class
// keeps are borrowed and hold only while the child exists. Marks are not raycast targets, so they
// do not take pointer input meant for the map.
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

// Anchors the mark to a square `metres` wide centred on the ground point. At a scale of 10 pixels
// to the metre, a 2 metre mark is 20 pixels across.
void LevelMap::PlaceMark(engine::GameObject& mark, engine::Vector2 ground, float metres) {
    engine::RectTransform& rect = *mark.rect();
    const engine::Vector2 half{metres / 2, metres / 2};
    rect.anchorMin = view_.Fraction(ground - half);
    rect.anchorMax = view_.Fraction(ground + half);
}

// Gives the settings and the toggle names they can be reached by. The marks, the view and the
// rooms seen are left out, as they are built up while the map runs.
void LevelMap::Reflect(engine::TypeBuilder<LevelMap>& t) {
    t.Field("rooms", &LevelMap::rooms)
        .Field("player", &LevelMap::player)
        .Field("area", &LevelMap::area)
        .Field("cornerOnly", &LevelMap::cornerOnly)
        .Field("fullOnly", &LevelMap::fullOnly)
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
