// What a player sees of the shipped level, read from the draw list the window draws: the pilot plays
// every mission while each frame's list is checked (cones never reach into a wall, the camera never
// shows beyond the level) and the pictures shown are gathered, so every kind of actor, item, door
// and exit is seen drawn with its own picture.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "e2e/support/Playthrough.h"
#include "e2e/support/ScriptRun.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/media/Sprite.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/DrawList.h"

namespace {

using engine::DrawItem;

// The ground footprints of what stops sight: solid boxes without a moving body standing above eye
// height (walls, closed doors).
std::vector<engine::Bounds> SightBlockers(engine::Runtime& rt) {
    std::vector<engine::Bounds> out;
    for (engine::BoxCollider* c : rt.Scenes().FindObjectsOfType<engine::BoxCollider>()) {
        const engine::Rigidbody* body = c->attachedRigidbody();
        if (!c->isActiveAndEnabled() || c->isTrigger || (body && !body->isKinematic)) continue;
        if (c->bounds().max().y > 1.6f && c->bounds().min().y < 1.4f) out.push_back(c->bounds());
    }
    return out;
}

struct Seen {
    std::set<std::string> pictures;  // "layer/texture"
    std::vector<std::string> faults;

    void Frame(engine::Runtime& rt) {
        engine::DrawList list, wide;
        list.Build(rt.Scenes(), rt.Time().time, {1280, 720});
        if (!list.hasCamera()) return;
        // Seen from far enough up to show the whole level, so what the pilot shot from afar counts too.
        wide.Build(rt.Scenes(), rt.Time().time, {1280 * 16, 720 * 16});
        for (const DrawItem& item : wide.items())
            if (item.sprite && item.sprite->texture())
                pictures.insert(std::string(engine::DrawLayerName(item.layer)) + "/" +
                                item.sprite->texture()->name);
        const engine::CameraView& view = list.camera();
        if (view.min().x < -0.25f || view.min().y < -0.25f || view.max().x > 80.25f || view.max().y > 60.25f)
            Fault(rt, "the camera shows beyond the level");
        const auto blockers = SightBlockers(rt);
        for (const DrawItem& item : list.items()) {
            // The player's sight lights the walls around it, so only the cones are held to this.
            if (item.kind == DrawItem::Kind::Sprite || item.reveals) continue;
            for (engine::Vector2 p : list.Points(item)) {
                for (const engine::Bounds& b : blockers) {
                    const float inset = 0.05f;
                    if (p.x > b.min().x + inset && p.x < b.max().x - inset && p.y > b.min().z + inset &&
                        p.y < b.max().z - inset)
                        Fault(rt, item.object->Path() + "'s cone reaches into a wall at " +
                                      std::to_string(p.x) + "," + std::to_string(p.y) + " (wall " +
                                      std::to_string(b.min().x) + "," + std::to_string(b.min().z) + " to " +
                                      std::to_string(b.max().x) + "," + std::to_string(b.max().z) +
                                      ") from " + std::to_string(item.centre.x) + "," +
                                      std::to_string(item.centre.y));
                }
            }
        }
    }
    void Fault(engine::Runtime& rt, const std::string& what) {
        if (faults.size() < 10) faults.push_back("t=" + std::to_string(rt.Time().time) + ": " + what);
    }
    bool Has(const std::string& picture) const { return pictures.count(picture) > 0; }
    bool HasPrefix(const std::string& prefix) const {
        auto it = pictures.lower_bound(prefix);
        return it != pictures.end() && it->rfind(prefix, 0) == 0;
    }
};

TEST(LevelLook, EveryKindIsDrawnWithItsOwnPictureAndConesStopAtWalls) {
    Seen seen;
    int frame = 0;
    for (int mission = 0; mission < 7; ++mission) {
        const auto run =
            e2etest::PlayMission(CELLBLOCK_CONTENT_DIR, mission, {.everyFrame = [&](engine::Runtime& rt) {
                                     if (++frame % 5 == 0) seen.Frame(rt);
                                 }});
        ASSERT_TRUE(run.outcome.cleared) << "mission " << mission << ": " << run.Transcript();
    }
    for (const std::string& fault : seen.faults) ADD_FAILURE() << fault;

    for (const char* enemy : {"guard", "shotgunner", "machinegunner", "boss", "pilot"}) {
        SCOPED_TRACE(enemy);
        EXPECT_TRUE(seen.HasPrefix(std::string("Actor/") + enemy + "_calm_"));
        EXPECT_TRUE(seen.HasPrefix(std::string("Actor/") + enemy + "_alert_"));
        EXPECT_TRUE(seen.Has(std::string("Actor/") + enemy + "_dead"));
    }
    EXPECT_TRUE(seen.HasPrefix("Actor/player_skin1_"));
    EXPECT_TRUE(seen.HasPrefix("Actor/player_disguise_")) << "in the uniform from the locker room";
    EXPECT_TRUE(seen.HasPrefix("Actor/gun_"));
    for (const char* item :
         {"cell_key", "hallway_key", "sewer_key", "letter", "clothes", "smg_rack", "shotgun_rack", "ammo"})
        EXPECT_TRUE(seen.Has(std::string("Item/item_") + item)) << item;
    for (const char* door : {"shut", "open", "locked", "sealed"})
        EXPECT_TRUE(seen.Has(std::string("Door/door_") + door)) << door;
    for (const char* exit : {"tunnel", "drain", "gate", "sewer"})
        EXPECT_TRUE(seen.Has(std::string("Decal/exit_") + exit)) << exit;
    EXPECT_TRUE(seen.HasPrefix("Floor/floor_"));
    EXPECT_TRUE(seen.Has("Wall/wall"));
    EXPECT_TRUE(seen.HasPrefix("Furniture/furniture_"));
}

TEST(LevelLook, ThePlayerWearsTheSkinChosenOnTheCharacterScreen) {
    for (int skin = 1; skin <= 3; ++skin) {
        SCOPED_TRACE("skin " + std::to_string(skin));
        std::remove("skin_in_play.jsonl");
        const auto run = e2etest::RunScript(
            "skin_in_play.script", {{"CurrentSelectCharacter", skin}, {"IsCharacterSkinPurchased2", 1}});
        ASSERT_EQ(run.code, 0) << run.Transcript();
        std::ifstream list("skin_in_play.jsonl");
        std::string line, worn;
        while (std::getline(list, line)) {
            const auto item = nlohmann::json::parse(line);
            if (item.value("object", "") == "Player/Look") worn = item.value("sprite", "");
        }
        EXPECT_EQ(worn.rfind("player_skin" + std::to_string(skin) + "_", 0), 0u) << "worn: " << worn;
    }
}

}  // namespace
