// Checks on the shipped prison level, the ones a level designer makes before handing it over: the
// level's files load cleanly, every mission can be won with what the level holds while that mission
// is played, and the navigation graph the bot and `goto` walk is connected and clear of walls.
//
// The level scene is built once from content/ into a scene that never goes live, so what is read is
// exactly what the files say. "Present in level L" follows what the level does at its start: an object
// counts when it and its ancestors are active, no way blocker on the way up leaves L out, and a door's
// spawner takes the state the door's DoorStatus for L gives it. Enemy counts are lower bounds: spawners
// armed by a chain count, spawners some other armed spawner may switch off do not, and a watch guard's
// second report of its kill is not counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameSetup.h"
#include "game/missions/MissionInitiator.h"
#include "game/missions/MissionList.h"
#include "game/missions/MissionManager.h"
#include "game/missions/MissionObjective.h"
#include "game/missions/triggers/BossListner.h"
#include "game/missions/triggers/ClimbLadderListner.h"
#include "game/missions/triggers/EnemyDeathEvents.h"
#include "game/missions/triggers/MainGateListner.h"
#include "game/missions/triggers/MissionCompleteTrigger.h"
#include "game/missions/triggers/MissionWayBlocker.h"
#include "game/missions/triggers/PBDoorTrigger.h"
#include "game/missions/triggers/PickUpClothesListner.h"
#include "game/missions/triggers/PickUpKeyListner.h"
#include "game/missions/triggers/PickUpLetterListner.h"
#include "game/missions/triggers/WeaponPickUpQuest.h"
#include "game/world/DoorOpenInteractable.h"
#include "game/world/GunPickup.h"
#include "game/world/SlidingDoorHorizontal.h"
#include "game/world/SlidingDoorVerticle.h"
#include "game/world/Spawner.h"
#include "packages/character/NavigationGraph.h"
#include "packages/character/Respawner.h"
#include "packages/enemy_ai/EnemyAI.h"

namespace {

using engine::GameObject;
using Quellmar::MissionSystem::MissionInitiator;
using Quellmar::MissionSystem::MissionManager;

constexpr int kLevels = MissionInitiator::kLevelCount;
const std::filesystem::path kContent = CELLBLOCK_CONTENT_DIR;

// Half the width of a walker (player or enemy capsule) and a little to spare.
constexpr float kWalkerClearance = 0.4f;

struct Point {
    float x = 0, z = 0;
};

Point Flat(engine::Vector3 v) {
    return {v.x, v.z};
}

float Distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// A solid box on the ground plane.
struct Box {
    std::string name;
    Point min, max;
};

// Whether segment a-b comes within `margin` of the box (Liang–Barsky clip against the grown box).
bool Crosses(Point a, Point b, const Box& box, float margin) {
    const float lo[2] = {box.min.x - margin, box.min.z - margin};
    const float hi[2] = {box.max.x + margin, box.max.z + margin};
    const float from[2] = {a.x, a.z};
    const float delta[2] = {b.x - a.x, b.z - a.z};
    float t0 = 0, t1 = 1;
    for (int axis = 0; axis < 2; ++axis) {
        if (std::fabs(delta[axis]) < 1e-9f) {
            if (from[axis] < lo[axis] || from[axis] > hi[axis]) return false;
            continue;
        }
        float ta = (lo[axis] - from[axis]) / delta[axis];
        float tb = (hi[axis] - from[axis]) / delta[axis];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

std::string KindName(ObjectiveTypes kind) {
    return std::string(engine::EnumName(kind));
}

bool Lists(const std::vector<int>& levels, int level) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

// Enemies a mission can count on, by what their deaths report.
struct EnemyTally {
    int total = 0, shotgun = 0, machineGun = 0, boss = 0, pilot = 0;
    void Add(const EnemyDeathEvents& enemy) {
        ++total;
        ++(enemy.isShotGunEnemy ? shotgun : machineGun);
        boss += enemy.isPrisonerBoss ? 1 : 0;
        pilot += enemy.isPilot ? 1 : 0;
    }
};

class LevelContent : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
        engine::RuntimeOptions options;
        options.contentDir = kContent;
        runtime = new engine::Runtime(std::move(options));
        SetupRuntime(*runtime);
        std::string error;
        const auto document = engine::ContentLoader::ParseFile(kContent / "scenes/Level.json", error);
        ASSERT_TRUE(document) << error;
        level = new engine::Scene("Level", -1);
        runtime->Content().BuildScene(*level, *document, "scenes/Level.json");
    }
    static void TearDownTestSuite() {
        delete level;
        delete runtime;
        level = nullptr;
        runtime = nullptr;
    }

    static std::vector<GameObject*> Objects() {
        std::vector<GameObject*> out;
        std::vector<GameObject*> stack;
        for (auto it = level->rootObjects().rbegin(); it != level->rootObjects().rend(); ++it)
            stack.push_back(it->get());
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            out.push_back(o);
            for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
                stack.push_back(it->get());
        }
        return out;
    }
    template <class T>
    static std::vector<T*> All() {
        std::vector<T*> out;
        for (GameObject* o : Objects()) {
            for (T* c : o->GetComponents<T>()) out.push_back(c);
        }
        return out;
    }
    template <class T>
    static T& Only() {
        const auto found = All<T>();
        if (found.size() != 1)
            throw std::runtime_error(std::string("the level holds ") + std::to_string(found.size()) + " " +
                                     typeid(T).name() + ", expected one");
        return *found.front();
    }

    // The key door that switches `object` on and off as its spawner, if any.
    static const DoorOpenInteractable* SwitchedBy(const GameObject& object) {
        for (const DoorOpenInteractable* door : All<DoorOpenInteractable>()) {
            if (door->doorSpawner.Get() == &object) return door;
        }
        return nullptr;
    }

    // Present in level `lv` once the level has started (see the file comment). With `armed`, the
    // object's own active flag is taken as set (a spawner another one switches on).
    static bool In(const GameObject& object, int lv, bool armed = false) {
        for (const GameObject* o = &object; o; o = o->parent()) {
            if (const auto* blocker = o->GetComponent<MissionWayBlocker>();
                blocker && !Lists(blocker->missionBlocker, lv))
                return false;
            if (const DoorOpenInteractable* door = SwitchedBy(*o)) {
                if (!In(door->gameObject(), lv) || !door->doorStatus.at(lv).isDoorSpawner) return false;
                continue;
            }
            if (!o->activeSelf() && !(armed && o == &object)) return false;
        }
        return true;
    }
    template <class T>
    static std::vector<T*> AllIn(int lv) {
        std::vector<T*> out;
        for (T* c : All<T>()) {
            if (In(c->gameObject(), lv)) out.push_back(c);
        }
        return out;
    }

    static bool SwitchesOff(const Spawner& by, const GameObject& spawner) {
        for (const GameObject* o = &spawner; o; o = o->parent()) {
            if (by.deactivateSpawner.Get() == o || by.deactivateSpawner2.Get() == o) return true;
        }
        return false;
    }

    // The spawners whose enemies level `lv` is sure to get once the player walks in.
    static std::vector<const Spawner*> SureSpawners(int lv) {
        std::vector<const Spawner*> armed;
        for (const Spawner* s : All<Spawner>()) {
            if (In(s->gameObject(), lv)) armed.push_back(s);
        }
        for (std::size_t i = 0; i < armed.size(); ++i) {
            const GameObject* next = armed[i]->activateSpawner.Get();
            const Spawner* chained = next ? next->GetComponent<Spawner>() : nullptr;
            if (chained && In(*next, lv, true) &&
                std::find(armed.begin(), armed.end(), chained) == armed.end())
                armed.push_back(chained);
        }
        std::vector<const Spawner*> sure;
        for (const Spawner* s : armed) {
            const bool mayGo = std::any_of(armed.begin(), armed.end(), [&](const Spawner* other) {
                return SwitchesOff(*other, s->gameObject());
            });
            if (!mayGo) sure.push_back(s);
        }
        return sure;
    }

    static EnemyTally Enemies(int lv) {
        EnemyTally tally;
        for (const EnemyDeathEvents* enemy : AllIn<EnemyDeathEvents>(lv)) tally.Add(*enemy);
        for (const Spawner* s : SureSpawners(lv)) {
            bool machineGunNext = false;  // kind 2 alternates, shotgunner first
            for (int i = 0; i < s->numSpawn; ++i) {
                bool machineGun = s->spawntype != 1;
                if (s->spawntype == 2) {
                    machineGun = machineGunNext;
                    machineGunNext = !machineGunNext;
                }
                const engine::PrefabRef& enemy = machineGun ? s->machineGuner : s->shotGuner;
                if (const auto* events = enemy ? enemy->root().GetComponent<EnemyDeathEvents>() : nullptr)
                    tally.Add(*events);
            }
        }
        return tally;
    }

    // The keys the player can come by in level `lv`: lying about, or dropped by an enemy there.
    static std::set<std::string> Keys(int lv) {
        std::set<std::string> keys;
        for (const PickUpKeyListner* key : AllIn<PickUpKeyListner>(lv)) keys.insert(key->keyName);
        for (const EnemyDeathEvents* enemy : AllIn<EnemyDeathEvents>(lv)) {
            const auto* drop = enemy->spawnItemOnDeath
                                   ? enemy->spawnItemOnDeath->root().GetComponent<PickUpKeyListner>()
                                   : nullptr;
            if (drop) keys.insert(drop->keyName);
        }
        return keys;
    }

    static bool Opens(const DoorOpenInteractable& door, int lv) {
        const auto& status = door.doorStatus.at(lv);
        return In(door.gameObject(), lv) && !status.isPermentLock &&
               (status.isNOKeyNeed || Keys(lv).contains(door.keyName));
    }

    // Whether anything present in level `lv` logs `event`.
    static bool Logged(const std::string& event, int lv) {
        for (const PickUpKeyListner* key : AllIn<PickUpKeyListner>(lv)) {
            if (key->eventType == event) return true;
        }
        for (const DoorOpenInteractable* door : AllIn<DoorOpenInteractable>(lv)) {
            if (door->DoorEvent == event) return true;
        }
        return event == "ObjectiveEscapeMainGate" && !AllIn<MainGateListner>(lv).empty();
    }

    // The exits of level `lv` that can open: plain ones, and sewers whose key the level offers.
    static int Exits(int lv) {
        int exits = 0;
        for (const MissionCompleteTrigger* exit : AllIn<MissionCompleteTrigger>(lv))
            exits += !exit->isSewer || Keys(lv).contains(exit->keyName) ? 1 : 0;
        return exits;
    }

    static const MissionList& List(int lv) {
        const auto& lists = Only<MissionInitiator>().missionList;
        return *lists.at(static_cast<std::size_t>(lv));
    }

    // Solid boxes that stand in every level: walls, furniture, cover. Doors, bodies and what a way
    // blocker keeps to some levels are left out.
    static std::vector<Box> Walls() {
        std::set<const GameObject*> doors;
        for (const DoorOpenInteractable* d : All<DoorOpenInteractable>()) doors.insert(&d->gameObject());
        for (const PBDoorTrigger* d : All<PBDoorTrigger>()) doors.insert(d->Door.Get());
        for (const SlidingDoorHorizontal* d : All<SlidingDoorHorizontal>()) doors.insert(d->door.Get());
        for (const SlidingDoorVerticle* d : All<SlidingDoorVerticle>()) doors.insert(d->door.Get());
        std::vector<Box> walls;
        for (const engine::BoxCollider* c : All<engine::BoxCollider>()) {
            const GameObject& o = c->gameObject();
            if (c->isTrigger || doors.contains(&o) || o.GetComponentInParent<engine::Rigidbody>() ||
                o.GetComponentInParent<MissionWayBlocker>())
                continue;
            const engine::Bounds b = c->bounds();
            walls.push_back({o.Path(), Flat(b.min()), Flat(b.max())});
        }
        return walls;
    }

    static std::string Blocking(Point a, Point b, const std::vector<Box>& walls, float margin) {
        for (const Box& wall : walls) {
            if (Crosses(a, b, wall, margin)) return wall.name;
        }
        return {};
    }

    static pkg::character::NavigationGraph& Graph() {
        GameObject* graph = level->FindPath("NavGraph");
        EXPECT_NE(graph, nullptr) << "the level has a top-level NavGraph object";
        return *graph->GetComponent<pkg::character::NavigationGraph>();
    }

    static engine::Runtime* runtime;
    static engine::Scene* level;
};

engine::Runtime* LevelContent::runtime = nullptr;
engine::Scene* LevelContent::level = nullptr;

TEST_F(LevelContent, TheLevelsFilesLoadWithoutErrors) {
    // The runtime's own loader: it has the media loaders installed. Validating starts from empty caches,
    // which leaves the scene already built alone.
    std::vector<std::string> errors;
    for (const engine::ContentError& e : runtime->Content().ValidateAll()) {
        for (const char* mine : {"scenes/Level.json", "missions/", "prefabs/level/"}) {
            if (e.file.starts_with(mine)) errors.push_back(e.ToString());
        }
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(LevelContent, EveryMissionEndsWithAnEscapeOnlyTheExitStandsFor) {
    const MissionManager& manager = Only<MissionManager>();
    ASSERT_EQ(Only<MissionInitiator>().missionList.size(), static_cast<std::size_t>(kLevels));
    for (int lv = 0; lv < kLevels; ++lv) {
        SCOPED_TRACE("mission " + std::to_string(lv));
        const auto& objectives = List(lv).addMissionsObjective;
        ASSERT_FALSE(objectives.empty());
        EXPECT_GE(Only<MissionInitiator>().numberOfObjectives, static_cast<int>(objectives.size()))
            << "every objective of the list starts";
        const MissionObjective& last = *objectives.back();
        EXPECT_TRUE(last.objectiveTypes == ObjectiveTypes::ESCAPE_TUNEL ||
                    last.objectiveTypes == ObjectiveTypes::ESCAPE_MAIN_DOOR)
            << KindName(last.objectiveTypes);
        // The running mission listens to the manager's data of its kind.
        const std::string event = manager.ObjectiveData(last.objectiveTypes)->eventType;
        EXPECT_FALSE(Logged(event, lv))
            << "'" << event << "' would complete the escape before the exit opens";
        EXPECT_GE(Exits(lv), 1) << "no exit that can open";
        for (std::size_t i = 0; i + 1 < objectives.size(); ++i) {
            EXPECT_NE(KindName(objectives[i]->objectiveTypes), "ESCAPE_TUNEL")
                << "nothing completes the tunnel escape, so only the last objective may be one";
            EXPECT_FALSE(objectives[i]->timeBased)
                << "a failed objective would leave two open: the exit never opens";
        }
    }
}

TEST_F(LevelContent, EveryObjectiveHasWhatItNeedsInItsMission) {
    const MissionManager& manager = Only<MissionManager>();
    for (int lv = 0; lv < kLevels; ++lv) {
        const auto& objectives = List(lv).addMissionsObjective;
        const EnemyTally enemies = Enemies(lv);
        for (std::size_t i = 0; i < objectives.size(); ++i) {
            const ObjectiveTypes kind = objectives[i]->objectiveTypes;
            SCOPED_TRACE("mission " + std::to_string(lv) + ", objective " + std::to_string(i) + " " +
                         KindName(kind));
            // The detail screen reads the list entry, the running mission the manager's data: one asset.
            const MissionObjective& mission = *manager.ObjectiveData(kind);
            EXPECT_EQ(objectives[i].get(), &mission);
            const std::string& event = mission.eventType;
            const int needed = mission.minEvents;
            const bool last = i + 1 == objectives.size();
            switch (kind) {
                case ObjectiveTypes::PICKUP_KEY:
                case ObjectiveTypes::PICKUP_HALLWAY_KEY: {
                    const auto keys = AllIn<PickUpKeyListner>(lv);
                    EXPECT_TRUE(std::any_of(keys.begin(), keys.end(),
                                            [&](const PickUpKeyListner* k) { return k->eventType == event; }))
                        << "no key logging '" << event << "'";
                    break;
                }
                case ObjectiveTypes::OPEN_GATE:
                case ObjectiveTypes::OPEN_HALLWAY_GATE: {
                    const auto doors = All<DoorOpenInteractable>();
                    EXPECT_TRUE(std::any_of(doors.begin(), doors.end(),
                                            [&](const DoorOpenInteractable* d) {
                                                return d->DoorEvent == event && Opens(*d, lv);
                                            }))
                        << "no door logging '" << event << "' that opens";
                    break;
                }
                case ObjectiveTypes::PICKUP_WEAPON:
                    EXPECT_FALSE(AllIn<WeaponPickUpQuest>(lv).empty());
                    break;
                case ObjectiveTypes::PICKUP_LETTER:
                    EXPECT_FALSE(AllIn<PickUpLetterListner>(lv).empty());
                    break;
                case ObjectiveTypes::WEAR_CLOTHES:
                    EXPECT_FALSE(AllIn<PickUpClothesListner>(lv).empty());
                    break;
                case ObjectiveTypes::GIVE_LETTER_BOSS:
                    EXPECT_FALSE(AllIn<BossListner>(lv).empty());
                    EXPECT_FALSE(AllIn<PickUpLetterListner>(lv).empty() &&
                                 AllIn<PickUpClothesListner>(lv).empty())
                        << "the boss listens only after the letter or the clothes";
                    break;
                case ObjectiveTypes::CLIMB_LADDER:
                    EXPECT_FALSE(AllIn<ClimbLadderListner>(lv).empty());
                    break;
                case ObjectiveTypes::ESCAPE_MAIN_DOOR:
                    EXPECT_EQ(event, "ObjectiveEscapeMainGate") << "the gate logs only that name";
                    if (!last) {
                        EXPECT_FALSE(AllIn<MainGateListner>(lv).empty());
                    }
                    break;
                case ObjectiveTypes::ESCAPE_TUNEL:
                    EXPECT_TRUE(last);
                    break;
                case ObjectiveTypes::KILL_WATCH_GUARD:
                case ObjectiveTypes::KILL_3_WATCH_GUARD:
                case ObjectiveTypes::KILL_5_WATCH_GUARD:
                    EXPECT_GE(enemies.total, needed);
                    break;
                case ObjectiveTypes::KILL_3_SHOTGUN:
                    EXPECT_GE(enemies.shotgun, needed);
                    break;
                case ObjectiveTypes::KILL_3_MACHINEGUN:
                    EXPECT_GE(enemies.machineGun, needed);
                    break;
                case ObjectiveTypes::KILL_PRISONER_BOSS:
                    EXPECT_GE(enemies.boss, needed);
                    break;
                case ObjectiveTypes::KILL_PILOT:
                    EXPECT_GE(enemies.pilot, needed);
                    break;
            }
        }
    }
}

TEST_F(LevelContent, EveryObjectiveKindIsPlayedInSomeMission) {
    std::set<std::string> played;
    for (int lv = 0; lv < kLevels; ++lv) {
        for (const auto& objective : List(lv).addMissionsObjective)
            played.insert(KindName(objective->objectiveTypes));
    }
    std::set<std::string> all;
    for (const auto& [name, kind] : engine::EnumTraits<ObjectiveTypes>::entries)
        all.insert(std::string(name));
    EXPECT_EQ(played, all);
}

TEST_F(LevelContent, DoorEntriesOfEachListMatchTheDoorsAndTheirKeysExist) {
    for (int lv = 0; lv < kLevels; ++lv) {
        SCOPED_TRACE("mission " + std::to_string(lv));
        std::map<std::string, const DoorKeysData*> entries;
        for (const DoorKeysData& entry : List(lv).DoorKeys) entries[entry.DoorKeyName] = &entry;
        for (const DoorOpenInteractable* door : All<DoorOpenInteractable>()) {
            SCOPED_TRACE(door->gameObject().Path());
            const auto& status = door->doorStatus.at(lv);
            const auto it = entries.find(door->keyName);
            ASSERT_NE(it, entries.end()) << "the list has no entry for key '" << door->keyName << "'";
            EXPECT_EQ(it->second->isPermenentLock, status.isPermentLock);
            EXPECT_EQ(it->second->isAutoOpen, status.isNOKeyNeed);
            EXPECT_EQ(it->second->DoorLockInfo, status.DoorInfo);
            EXPECT_FALSE(status.DoorInfo.empty()) << "a door that does not open says why";
            if (!status.isPermentLock && !status.isNOKeyNeed) {
                EXPECT_TRUE(Keys(lv).contains(door->keyName))
                    << "needs key '" << door->keyName << "', which is nowhere";
            }
        }
    }
}

TEST_F(LevelContent, NavigationGraphIsConnectedAndItsLinksClearOfWalls) {
    const pkg::character::NavigationGraph& graph = Graph();
    for (const auto& problem : graph.Problems()) ADD_FAILURE() << problem.node << ": " << problem.message;
    const auto nodes = graph.Nodes();
    ASSERT_GT(nodes.size(), 1u);
    for (const auto& node : nodes) EXPECT_EQ(node.position.y, 0) << node.name << " stands on the floor";

    std::set<std::string> reached{nodes.front().name};
    std::vector<std::string> frontier{nodes.front().name};
    while (!frontier.empty()) {
        const std::string at = frontier.back();
        frontier.pop_back();
        for (const std::string& next : graph.Neighbours(at)) {
            if (reached.insert(next).second) frontier.push_back(next);
        }
    }
    for (const auto& node : nodes)
        EXPECT_TRUE(reached.contains(node.name)) << node.name << " cannot be reached";

    const std::vector<Box> walls = Walls();
    for (const auto& link : graph.links) {
        ASSERT_EQ(link.size(), 2u);
        const auto a = graph.NodePosition(link[0]);
        const auto b = graph.NodePosition(link[1]);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(Blocking(Flat(*a), Flat(*b), walls, kWalkerClearance), "")
            << link[0] << " - " << link[1] << " runs into a wall";
    }
}

TEST_F(LevelContent, DoorsPickupsTriggersAndSpawnsHaveANodeBeside) {
    const pkg::character::NavigationGraph& graph = Graph();
    const std::vector<Box> walls = Walls();

    // A door has a node within 2 m on each side, and a link through it.
    std::vector<const GameObject*> doors;
    for (const DoorOpenInteractable* d : All<DoorOpenInteractable>()) doors.push_back(&d->gameObject());
    for (const PBDoorTrigger* d : All<PBDoorTrigger>()) doors.push_back(d->Door.Get());
    for (const SlidingDoorHorizontal* d : All<SlidingDoorHorizontal>()) doors.push_back(d->door.Get());
    for (const SlidingDoorVerticle* d : All<SlidingDoorVerticle>()) doors.push_back(d->door.Get());
    for (const GameObject* door : doors) {
        ASSERT_NE(door, nullptr);
        const auto* collider = door->GetComponent<engine::BoxCollider>();
        ASSERT_NE(collider, nullptr) << door->Path();
        const engine::Bounds b = collider->bounds();
        const bool acrossZ = b.size.x >= b.size.z;  // a panel along x is passed by walking along z
        const Point centre = Flat(b.center);
        std::vector<std::string> sideA, sideB;
        for (const auto& node : graph.Nodes()) {
            const Point p = Flat(node.position);
            const float along = acrossZ ? p.x - centre.x : p.z - centre.z;
            const float across = acrossZ ? p.z - centre.z : p.x - centre.x;
            if (std::fabs(along) > (acrossZ ? b.size.x : b.size.z) / 2 || std::fabs(across) > 2.0f) continue;
            (across < 0 ? sideA : sideB).push_back(node.name);
        }
        bool linked = false;
        for (const auto& link : graph.links) {
            for (const auto& a : sideA) {
                for (const auto& c : sideB)
                    linked |= (link[0] == a && link[1] == c) || (link[0] == c && link[1] == a);
            }
        }
        EXPECT_TRUE(linked) << door->Path() << ": no linked pair of nodes in front of it on both sides";
    }

    // Whatever the player walks into, and every place the player starts, is a short clear walk from a node.
    std::vector<const GameObject*> targets;
    auto add = [&targets](const auto& components) {
        for (const auto* c : components) targets.push_back(&c->gameObject());
    };
    add(All<PickUpKeyListner>());
    add(All<PickUpLetterListner>());
    add(All<PickUpClothesListner>());
    add(All<BossListner>());
    add(All<ClimbLadderListner>());
    add(All<MainGateListner>());
    add(All<MissionCompleteTrigger>());
    add(All<WeaponPickUpQuest>());
    add(All<GunPickup>());
    const auto& respawner = Only<pkg::character::Respawner>();
    std::set<int> spawnLevels;
    for (const auto& spawn : respawner.spawnLocations) {
        spawnLevels.insert(spawn.level);
        ASSERT_NE(spawn.location.Get(), nullptr) << "level " << spawn.level;
        targets.push_back(spawn.location.Get());
    }
    EXPECT_EQ(spawnLevels.size(), static_cast<std::size_t>(kLevels)) << "one spawn location per mission";
    for (const GameObject* target : targets) {
        const Point at = Flat(target->transform().position());
        const std::string nearest = graph.NearestNode(target->transform().position());
        const Point node = Flat(*graph.NodePosition(nearest));
        EXPECT_LE(Distance(at, node), 3.0f) << target->Path() << ": nearest node " << nearest;
        EXPECT_EQ(Blocking(node, at, walls, 0.2f), "") << target->Path() << " from " << nearest;
    }
}

TEST_F(LevelContent, PatrolRoutesStayClearOfWalls) {
    const std::vector<Box> walls = Walls();
    auto walk = [&walls](const std::string& who, const GameObject& start, const GameObject& route) {
        std::vector<Point> points{Flat(start.transform().position())};
        for (const auto& p : route.children()) points.push_back(Flat(p->transform().position()));
        ASSERT_GT(points.size(), 1u) << who << " has no route";
        points.push_back(points[1]);  // the route loops
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            EXPECT_EQ(Blocking(points[i], points[i + 1], walls, kWalkerClearance), "")
                << who << ", leg " << i;
        }
    };
    for (const pkg::enemy_ai::EnemyAI* enemy : All<pkg::enemy_ai::EnemyAI>()) {
        ASSERT_NE(enemy->PatRolWayPoint.Get(), nullptr) << enemy->gameObject().Path();
        walk(enemy->gameObject().Path(), enemy->gameObject(), *enemy->PatRolWayPoint.Get());
    }
    for (const Spawner* spawner : All<Spawner>()) {
        for (const auto& point : spawner->spawnPoint) walk(point.Get()->Path(), *point.Get(), *point.Get());
    }
}

}  // namespace
