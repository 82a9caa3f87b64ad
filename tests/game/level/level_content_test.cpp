// Checks on the shipped prison level, the ones a level designer makes before handing it over: the
// level's files load cleanly and pass the mission checks `cellblock validate` runs (every mission can be
// won with what the level holds while that mission is played), the lists keep the rules the exit
// needs, and the navigation graph the bot and `goto` walk is connected and has a node beside
// everything the player walks to. The level is read as LevelSurvey reads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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
#include "game/GameSetup.h"
#include "game/missions/MissionChecks.h"
#include "game/missions/MissionInitiator.h"
#include "game/missions/MissionList.h"
#include "game/missions/MissionManager.h"
#include "game/missions/MissionObjective.h"
#include "game/missions/triggers/BossListner.h"
#include "game/missions/triggers/ClimbLadderListner.h"
#include "game/missions/triggers/MainGateListner.h"
#include "game/missions/triggers/MissionCompleteTrigger.h"
#include "game/missions/triggers/PickUpClothesListner.h"
#include "game/missions/triggers/PickUpKeyListner.h"
#include "game/missions/triggers/PickUpLetterListner.h"
#include "game/missions/triggers/WeaponPickUpQuest.h"
#include "game/world/DoorOpenInteractable.h"
#include "game/world/GunPickup.h"
#include "game/world/LevelSurvey.h"
#include "game/world/Spawner.h"
#include "packages/character/NavigationGraph.h"
#include "packages/character/Respawner.h"
#include "packages/enemy_ai/EnemyAI.h"

namespace {

using engine::GameObject;
using Quellmar::MissionSystem::MissionInitiator;
using Quellmar::MissionSystem::MissionManager;

// Levels are numbered 0 to kLevels - 1 throughout, and this is also the size the mission list and
// the set of spawn levels must have.
constexpr int kLevels = MissionInitiator::kLevelCount;
const std::filesystem::path kContent = CELLBLOCK_CONTENT_DIR;
const std::string kLevelFile = "scenes/Level.json";

std::string KindName(ObjectiveTypes kind) {
    return std::string(engine::EnumName(kind));
}

// The scene is built once and shared by the whole suite, so a test that changed it would alter
// what the later tests see. The helpers hand out pointers and references into that scene, which
// stay valid until TearDownTestSuite.
class LevelContent : public ::testing::Test {
  protected:
    // On a parse failure ASSERT_TRUE returns from here before level and survey are allocated, so
    // both stay null and the tear-down's deletes remain harmless. The runtime has to exist first
    // because its content loader builds the scene, and the survey last because it is made from the
    // finished scene.
    static void SetUpTestSuite() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
        engine::RuntimeOptions options;
        options.contentDir = kContent;
        runtime = new engine::Runtime(std::move(options));
        SetupRuntime(*runtime);
        std::string error;
        const auto document = engine::ContentLoader::ParseFile(kContent / kLevelFile, error);
        ASSERT_TRUE(document) << error;
        level = new engine::Scene("Level", -1);
        runtime->Content().BuildScene(*level, *document, kLevelFile);
        survey = new LevelSurvey(*level);
    }
    // Deletes in the reverse order of creation: the survey was made from the level, and the level
    // was built by the runtime's loader. Setting the pointers back to null means a repeated run of
    // the suite starts from the same state as the first.
    static void TearDownTestSuite() {
        delete survey;
        delete level;
        delete runtime;
        survey = nullptr;
        level = nullptr;
        runtime = nullptr;
    }

    template <class T>
    static std::vector<T*> All() {
        return survey->All<T>();
    }
    template <class T>
    static std::vector<T*> AllIn(int lv) {
        return survey->AllIn<T>(lv);
    }
    // Throws instead of using ASSERT, which needs a function returning void, while this one must
    // return a reference. GoogleTest reports the exception as a failure of the running test.
    // Finding none and finding two are both errors, and the message gives the number found.
    template <class T>
    static T& Only() {
        const auto found = All<T>();
        if (found.size() != 1)
            throw std::runtime_error(std::string("the level holds ") + std::to_string(found.size()) + " " +
                                     typeid(T).name() + ", expected one");
        return *found.front();
    }

    // Whether anything present in level `lv` logs `event`.
    static bool Logged(const std::string& event, int lv) {
        for (const PickUpKeyListner* key : AllIn<PickUpKeyListner>(lv)) {
            if (key->eventType == event) return true;
        }
        for (const DoorOpenInteractable* door : AllIn<DoorOpenInteractable>(lv)) {
            if (door->DoorEvent == event) return true;
        }
        // The gate's event is a constant of its class, not a field set per object, so having one
        // gate present in the level is enough to count as logging it.
        return event == MainGateListner::kEvent && !AllIn<MainGateListner>(lv).empty();
    }

    // An index outside the list makes at() throw, and so does a negative one, because the cast
    // turns it into a huge unsigned number.
    static const MissionList& List(int lv) {
        const auto& lists = Only<MissionInitiator>().missionList;
        return *lists.at(static_cast<std::size_t>(lv));
    }

    // EXPECT is used here because ASSERT cannot appear in a function that returns a value.
    static pkg::character::NavigationGraph& Graph() {
        GameObject* graph = level->FindPath("NavGraph");
        EXPECT_NE(graph, nullptr) << "the level has a top-level NavGraph object";
        return *graph->GetComponent<pkg::character::NavigationGraph>();
    }

    // Static because GoogleTest creates a new fixture object for each test, while these three must
    // outlive the single test. SetUpTestSuite allocates them and TearDownTestSuite deletes them.
    static engine::Runtime* runtime;
    static engine::Scene* level;
    static LevelSurvey* survey;
};

engine::Runtime* LevelContent::runtime = nullptr;
engine::Scene* LevelContent::level = nullptr;
LevelSurvey* LevelContent::survey = nullptr;

TEST_F(LevelContent, TheLevelsFilesLoadWithoutErrors) {
    // The runtime's own loader: it has the media loaders installed. Validating starts from empty caches,
    // which leaves the scene already built alone.
    std::vector<std::string> errors;
    for (const engine::ContentError& e : runtime->Content().ValidateAll()) {
        // Keeps the errors whose file path starts with one of these prefixes, so a fault in other
        // content does not fail this test. None of the prefixes begins another, so an error is
        // added at most once.
        for (const char* mine : {"scenes/Level.json", "missions/", "prefabs/level/"}) {
            if (e.file.starts_with(mine)) errors.push_back(e.ToString());
        }
    }
    // Comparing with an empty vector, instead of asking empty(), makes a failure print the text of
    // the errors.
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(LevelContent, EveryMissionPassesTheMissionChecks) {
    std::vector<std::string> errors;
    for (const engine::ContentError& e : CheckMissions(*level, kLevelFile)) errors.push_back(e.ToString());
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The exit opens when all objectives but one are complete, so the one left open has to be the
// escape itself. That is why the escape must come last, must not be completed by something else in
// the level, and why no earlier objective may be able to fail.
TEST_F(LevelContent, EveryMissionEndsWithAnEscapeOnlyTheExitStandsFor) {
    const MissionManager& manager = Only<MissionManager>();
    ASSERT_EQ(Only<MissionInitiator>().missionList.size(), static_cast<std::size_t>(kLevels));
    for (int lv = 0; lv < kLevels; ++lv) {
        SCOPED_TRACE("mission " + std::to_string(lv));
        const auto& objectives = List(lv).addMissionsObjective;
        ASSERT_FALSE(objectives.empty());
        // The start-up creates at most this many missions, taken from the front of the list. With
        // a list of three and a limit of 2 the escape in third place would not be started; a limit
        // above the length does no harm.
        EXPECT_GE(Only<MissionInitiator>().numberOfObjectives, static_cast<int>(objectives.size()))
            << "every objective of the list starts";
        const MissionObjective& last = *objectives.back();
        EXPECT_TRUE(last.objectiveTypes == ObjectiveTypes::ESCAPE_TUNEL ||
                    last.objectiveTypes == ObjectiveTypes::ESCAPE_MAIN_DOOR)
            << KindName(last.objectiveTypes);
        // The running mission listens to the manager's data of its kind.
        const std::string event = manager.ObjectiveData(last.objectiveTypes)->eventType;
        // Looks through the keys, doors and main gate present in this level for one that logs the
        // escape's event.
        EXPECT_FALSE(Logged(event, lv))
            << "'" << event << "' would complete the escape before the exit opens";
        for (std::size_t i = 0; i < objectives.size(); ++i) {
            // The detail screen reads the list entry, the running mission the manager's data: one asset.
            EXPECT_EQ(objectives[i].get(), manager.ObjectiveData(objectives[i]->objectiveTypes).get())
                << KindName(objectives[i]->objectiveTypes);
            // Leaves out the last entry, so the escape itself may be timed. In a list of three,
            // indices 0 and 1 are checked: the exit needs two completed, and if one of those
            // failed only one could be.
            if (i + 1 < objectives.size()) {
                EXPECT_FALSE(objectives[i]->timeBased)
                    << "a failed objective would leave two open: the exit never opens";
            }
        }
    }
}

// Comparing sets of names instead of counts makes a failure print both sets, which shows the kind
// that no mission uses.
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

TEST_F(LevelContent, NavigationGraphIsConnected) {
    const pkg::character::NavigationGraph& graph = Graph();
    const auto nodes = graph.Nodes();
    // Also guards nodes.front() below, which needs at least one node.
    ASSERT_GT(nodes.size(), 1u);
    for (const auto& node : nodes) EXPECT_EQ(node.position.y, 0) << node.name << " stands on the floor";

    // A walk through the graph from the first node. A name enters reached when it is pushed, not
    // when it is popped, so a node is pushed at most once and the loop ends even where the links
    // form a circle. With links A-B and B-C and a lone node D, reached ends as A, B, C and the
    // last check names D.
    std::set<std::string> reached{nodes.front().name};
    std::vector<std::string> frontier{nodes.front().name};
    while (!frontier.empty()) {
        const std::string at = frontier.back();
        frontier.pop_back();
        for (const std::string& next : graph.Neighbours(at)) {
            // insert().second is true only when the name was not in the set yet.
            if (reached.insert(next).second) frontier.push_back(next);
        }
    }
    for (const auto& node : nodes)
        EXPECT_TRUE(reached.contains(node.name)) << node.name << " cannot be reached";
}

TEST_F(LevelContent, DoorsPickupsTriggersAndSpawnsHaveANodeBeside) {
    const pkg::character::NavigationGraph& graph = Graph();
    const std::vector<FloorBox> walls = survey->Walls();

    // A door has a node within 2 m on each side, and a link through it.
    for (const GameObject* door : survey->Doors()) {
        ASSERT_NE(door, nullptr);
        const auto* collider = door->GetComponent<engine::BoxCollider>();
        ASSERT_NE(collider, nullptr) << door->Path();
        const engine::Bounds b = collider->bounds();
        // The longer floor side of the collider is taken as the panel's width. A panel 1.2 along x
        // and 0.1 along z is crossed along z; a square one counts as lying along x.
        const bool acrossZ = b.size.x >= b.size.z;  // a panel along x is passed by walking along z
        const FloorPoint centre = Flat(b.center);
        std::vector<std::string> sideA, sideB;
        for (const auto& node : graph.Nodes()) {
            const FloorPoint p = Flat(node.position);
            const float along = acrossZ ? p.x - centre.x : p.z - centre.z;
            const float across = acrossZ ? p.z - centre.z : p.x - centre.x;
            // Keeps nodes inside the door's width and at most 2 m in front or behind. For the 1.2
            // wide panel, a node 0.5 along and 1.5 across is kept, while one 0.7 along is dropped
            // because half the width is 0.6. The sign of across then picks the side, with zero
            // going to sideB.
            if (std::fabs(along) > (acrossZ ? b.size.x : b.size.z) / 2 || std::fabs(across) > 2.0f) continue;
            (across < 0 ? sideA : sideB).push_back(node.name);
        }
        bool linked = false;
        for (const auto& link : graph.links) {
            for (const auto& a : sideA) {
                // A link may name its two ends in either order, so both are compared.
                for (const auto& c : sideB)
                    linked |= (link[0] == a && link[1] == c) || (link[0] == c && link[1] == a);
            }
        }
        EXPECT_TRUE(linked) << door->Path() << ": no linked pair of nodes in front of it on both sides";
    }

    // Whatever the player walks into, and every place the player starts, is a short clear walk from a node.
    std::vector<const GameObject*> targets;
    // Generic because All returns a vector of a different pointer type for each component; only
    // the owning objects are needed from here on.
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
        // Checked before the push because the loop below dereferences each target.
        ASSERT_NE(spawn.location.Get(), nullptr) << "level " << spawn.level;
        targets.push_back(spawn.location.Get());
    }
    // The set holds distinct levels, so seven entries with level 3 listed twice and level 4 absent
    // count as 6 and fail.
    EXPECT_EQ(spawnLevels.size(), static_cast<std::size_t>(kLevels)) << "one spawn location per mission";
    for (const GameObject* target : targets) {
        // Distances are taken on the floor plane, so the height at which an item lies does not
        // count towards the 3 m.
        const FloorPoint at = Flat(target->transform().position());
        const std::string nearest = graph.NearestNode(target->transform().position());
        const FloorPoint node = Flat(*graph.NodePosition(nearest));
        EXPECT_LE(Distance(at, node), 3.0f) << target->Path() << ": nearest node " << nearest;
        // Blocking gives an empty string for a clear line and otherwise text that the failure
        // prints. The line is tested with 0.2 of clearance to the walls.
        EXPECT_EQ(Blocking(node, at, walls, 0.2f), "") << target->Path() << " from " << nearest;
    }
}

TEST_F(LevelContent, PatrolRoutesStayClearOfWalls) {
    const std::vector<FloorBox> walls = survey->Walls();
    // Returns void so that ASSERT can be used inside. A route without points ends only this call,
    // and the remaining routes are still checked.
    auto walk = [&walls](const std::string& who, const GameObject& start, const GameObject& route) {
        std::vector<FloorPoint> points{Flat(start.transform().position())};
        for (const auto& p : route.children()) points.push_back(Flat(p->transform().position()));
        ASSERT_GT(points.size(), 1u) << who << " has no route";
        // Closes the loop at the first route point, not at the start. Start S with points A, B, C
        // gives the legs S-A, A-B, B-C and C-A, so S is walked from once. The size check above
        // makes points[1] valid.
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
        // A spawn point is passed twice because it is both the place the walk starts and the
        // parent of the route's points, whereas an enemy placed in the level refers to a separate
        // route object.
        for (const auto& point : spawner->spawnPoint) walk(point.Get()->Path(), *point.Get(), *point.Get());
    }
}

}  // namespace
