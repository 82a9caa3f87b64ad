// Reachability is a walk over the navigation graph that grows: from the spawn node over links no
// present way blocker or closed key door cuts, picking up the keys lying (or carried by an enemy) at
// the nodes reached, until no new key opens another door. A thing is reached when the node nearest to
// it is; the level's own tests keep every target a short clear walk from its nearest node.
#include "game/missions/MissionChecks.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/missions/MissionInitiator.h"
#include "game/missions/MissionList.h"
#include "game/missions/MissionManager.h"
#include "game/missions/MissionObjective.h"
#include "game/missions/ObjectiveSites.h"
#include "game/missions/triggers/EnemyDeathEvents.h"
#include "game/missions/triggers/MainGateListner.h"
#include "game/missions/triggers/MissionCompleteTrigger.h"
#include "game/missions/triggers/PickUpClothesListner.h"
#include "game/missions/triggers/PickUpKeyListner.h"
#include "game/missions/triggers/PickUpLetterListner.h"
#include "game/world/DoorOpenInteractable.h"
#include "game/world/LevelSurvey.h"
#include "game/world/Spawner.h"
#include "packages/character/NavigationGraph.h"
#include "packages/character/Respawner.h"

namespace {

using engine::ContentError;
using engine::GameObject;
using pkg::character::NavigationGraph;

// doorStatus holds one entry per mission, indexed by mission number. A list too short for `lv`
// gives null, so with three entries missions 0 to 2 have a status and mission 3 has none. The
// callers treat null as a door that does not open.
const DoorOpenInteractable::DoorStatus* StatusIn(const DoorOpenInteractable& door, int lv) {
    const auto index = static_cast<std::size_t>(lv);
    return index < door.doorStatus.size() ? &door.doorStatus[index] : nullptr;
}

// How many of the enemies a kill objective of `victim` counts, by the rule the deaths report with.
int CountFor(const std::vector<EnemyTraits>& enemies, Victim victim) {
    // `Counts` decides enemy by enemy, so one enemy can count for more than one kind of victim.
    return static_cast<int>(std::count_if(enemies.begin(), enemies.end(),
                                          [victim](const EnemyTraits& e) { return Counts(victim, e); }));
}

// Runs the whole check over one level. The constructor looks up the parts of the scene once, Run
// goes through the mission lists, and each Check method appends to errors_ and carries on, so one
// pass reports as many problems as it can find. The raw pointers kept here point into the scene,
// which must outlive the checker.
class Checker {
  public:
    Checker(const engine::Scene& level, const std::string& sceneFile)
        : survey_(level), sceneFile_(sceneFile), walls_(survey_.Walls()) {
        const auto graphs = survey_.All<NavigationGraph>();
        // The first graph, manager and respawner found are the ones used. Each may be null, and
        // the checks that need it are then skipped or fall back to other data.
        graph_ = graphs.empty() ? nullptr : graphs.front();
        const auto managers = survey_.All<Quellmar::MissionSystem::MissionManager>();
        manager_ = managers.empty() ? nullptr : managers.front();
        const auto respawners = survey_.All<pkg::character::Respawner>();
        respawner_ = respawners.empty() ? nullptr : respawners.front();
    }

    std::vector<ContentError> Run() {
        const auto initiators = survey_.All<Quellmar::MissionSystem::MissionInitiator>();
        // Without an initiator no mission can start, so the scene is no mission level and even the
        // link check is left out.
        if (initiators.empty()) return {};
        initiator_ = initiators.front();
        const auto& lists = initiator_->missionList;
        // The index in missionList is the mission number, so a missing list must be stepped over
        // without shifting the numbers of those behind it.
        for (std::size_t lv = 0; lv < lists.size(); ++lv) {
            if (!lists[lv]) continue;  // the loader reports a missing list
            const int mission = static_cast<int>(lv);
            CheckDoorEntries(*lists[lv], mission);
            CheckWinnable(*lists[lv], mission);
        }
        // Links and walls are looked at once and not per mission, since walls_ is gathered without
        // a mission number.
        CheckLinks();
        // The errors are moved out, so a checker is good for one Run.
        return std::move(errors_);
    }

  private:
    void SceneError(const GameObject& object, std::string field, std::string message) {
        // The object's path in the scene goes with the file, so the designer can find the object
        // at fault.
        errors_.push_back({sceneFile_, object.Path(), std::move(field), std::move(message)});
    }
    static std::string FileOf(const MissionList& list) {
        return list.assetPath().empty() ? "a mission list" : list.assetPath();
    }
    void ListError(const MissionList& list, std::string field, std::string message) {
        // A list is an asset and not an object of the scene, hence the empty object path; the
        // field says where in the list to look.
        errors_.push_back({FileOf(list), "", std::move(field), std::move(message)});
    }

    // Compares the list and the doors both ways: each DoorKeys entry must name a key some door
    // takes, and each key door must have an entry that agrees with the door's own status for this
    // mission. Doors are taken from the whole level here, not just those present in `lv`.
    void CheckDoorEntries(const MissionList& list, int lv) {
        const auto doors = survey_.All<DoorOpenInteractable>();
        for (std::size_t i = 0; i < list.DoorKeys.size(); ++i) {
            const std::string& key = list.DoorKeys[i].DoorKeyName;
            if (std::none_of(doors.begin(), doors.end(),
                             [&](const DoorOpenInteractable* d) { return d->keyName == key; }))
                ListError(list, fmt::format("DoorKeys[{}].DoorKeyName", i),
                          fmt::format("no key door of {} takes key \"{}\"", sceneFile_, key));
        }
        // Every key the mission holds, wherever it lies. Whether the player can get to it is left
        // to the walk in Reachable.
        const std::set<std::string> keys = survey_.Keys(lv);
        for (const DoorOpenInteractable* door : doors) {
            const GameObject& object = door->gameObject();
            const DoorOpenInteractable::DoorStatus* status = StatusIn(*door, lv);
            if (!status) {
                SceneError(object, "DoorOpenInteractable.doorStatus",
                           fmt::format("no entry for mission {}", lv));
                // The comparisons below all read the status, so a door without one is done after
                // this single error.
                continue;
            }
            const std::string statusField = fmt::format("DoorOpenInteractable.doorStatus[{}]", lv);
            // Matched by key name, first entry wins. Two doors taking the same key are therefore
            // both compared with the same entry.
            const auto entry =
                std::find_if(list.DoorKeys.begin(), list.DoorKeys.end(),
                             [&](const DoorKeysData& e) { return e.DoorKeyName == door->keyName; });
            if (entry == list.DoorKeys.end()) {
                SceneError(
                    object, "DoorOpenInteractable.keyName",
                    fmt::format("{} has no DoorKeys entry for key \"{}\"", FileOf(list), door->keyName));
            } else {
                // The iterator distance is the entry's index: a match on the third entry gives
                // "DoorKeys[2].", to which `differs` adds the field name.
                const std::string at = fmt::format("DoorKeys[{}].", entry - list.DoorKeys.begin());
                const auto differs = [&](const char* field, const std::string& listed,
                                         const std::string& inDoor) {
                    ListError(list, at + field,
                              fmt::format("{} here, {} in {} of door '{}'", listed, inDoor, statusField,
                                          object.Path()));
                };
                // The list and the door spell the same settings differently: isPermenentLock pairs
                // with isPermentLock, isAutoOpen with isNOKeyNeed and DoorLockInfo with DoorInfo.
                // Each pair is compared on its own, so one door can give three errors.
                if (entry->isPermenentLock != status->isPermentLock)
                    differs("isPermenentLock", fmt::format("{}", entry->isPermenentLock),
                            fmt::format("isPermentLock {}", status->isPermentLock));
                if (entry->isAutoOpen != status->isNOKeyNeed)
                    differs("isAutoOpen", fmt::format("{}", entry->isAutoOpen),
                            fmt::format("isNOKeyNeed {}", status->isNOKeyNeed));
                if (entry->DoorLockInfo != status->DoorInfo)
                    differs("DoorLockInfo", fmt::format("\"{}\"", entry->DoorLockInfo),
                            fmt::format("DoorInfo \"{}\"", status->DoorInfo));
            }
            if (status->DoorInfo.empty())
                SceneError(object, statusField + ".DoorInfo", "empty: a door that does not open says why");
            // Only a door that is neither locked for good nor open without a key depends on its
            // key, so only then is a missing key an error.
            if (!status->isPermentLock && !status->isNOKeyNeed && !keys.contains(door->keyName))
                SceneError(object, statusField,
                           fmt::format("needs key \"{}\", which mission {} has nowhere", door->keyName, lv));
        }
    }

    // The nodes the player can walk to in mission `lv`; empty when the graph or spawn is missing.
    std::set<std::string> Reachable(int lv) {
        std::set<std::string> reached;
        // An empty result means "not known" and not "nothing reachable": a walk that does run
        // holds at least the spawn's node. CheckWinnable and CheckExits skip their reach tests on
        // an empty set.
        if (!graph_ || !respawner_) return reached;
        const GameObject* spawn = nullptr;
        // The loop does not stop at a match, so of several locations for one mission the last is
        // used.
        for (const auto& location : respawner_->spawnLocations)
            if (location.level == lv) spawn = location.location.Get();
        if (!spawn) {
            // Reported once here; the empty set then keeps every objective and exit from adding an
            // error of its own.
            SceneError(respawner_->gameObject(), "Respawner.spawnLocations",
                       fmt::format("no spawn location for mission {}: its objectives cannot be reached", lv));
            return reached;
        }
        const std::vector<FloorBox> blockers = survey_.Blockers(lv);
        std::set<std::string> held;
        // Each round walks afresh with the keys held so far. Say key K1 lies at B, next to the
        // spawn, and a door to C takes K1, with K2 lying at C. Round one reaches B and finds K1,
        // round two passes the door and finds K2, and round three finds nothing new and returns.
        // It must end, because `held` only grows and the level has a limited number of keys.
        for (;;) {
            // Copied anew each round, so a door shut in the last round is left out once its key is
            // held.
            std::vector<FloorBox> closed = blockers;
            for (const DoorOpenInteractable* door : survey_.AllIn<DoorOpenInteractable>(lv)) {
                const DoorOpenInteractable::DoorStatus* status = StatusIn(*door, lv);
                // The permanent lock beats everything else: a door with isPermentLock set stays
                // shut even when it needs no key or its key is held.
                const bool opens =
                    status && !status->isPermentLock && (status->isNOKeyNeed || held.contains(door->keyName));
                const auto* panel = door->GetComponent<engine::BoxCollider>();
                // A door that does not open blocks by the box of its collider, flattened to the
                // floor. One without a BoxCollider adds nothing and so never cuts a link.
                if (!opens && panel) {
                    const engine::Bounds b = panel->bounds();
                    closed.push_back({door->gameObject().Path(), Flat(b.min()), Flat(b.max())});
                }
            }
            // Assigned and not added to, which drops the nodes of the round before; the walk
            // starts again from the node nearest the spawn.
            reached = {graph_->NearestNodeTo(*spawn)};
            std::vector<std::string> frontier(reached.begin(), reached.end());
            // The frontier is used as a stack, so the walk goes deep first. The order does not
            // change which nodes end up in the set.
            while (!frontier.empty()) {
                const std::string at = frontier.back();
                frontier.pop_back();
                const FloorPoint from = Flat(*graph_->NodePosition(at));
                for (const std::string& next : graph_->Neighbours(at)) {
                    // Nodes already reached are passed over, which is what ends the walk on a
                    // graph with loops.
                    if (reached.contains(next)) continue;
                    // Only way blockers and shut doors can cut a link here, with no clearance
                    // added. Walls are not in `closed`; CheckLinks tests the links against those.
                    if (!Blocking(from, Flat(*graph_->NodePosition(next)), closed, 0).empty()) continue;
                    reached.insert(next);
                    frontier.push_back(next);
                }
            }
            // Starts from `held`, so a key once found is never lost in a later round.
            std::set<std::string> keys = held;
            for (const PickUpKeyListner* key : survey_.AllIn<PickUpKeyListner>(lv))
                if (Reaches(reached, key->gameObject())) keys.insert(key->keyName);
            for (const EnemyDeathEvents* enemy : survey_.AllIn<EnemyDeathEvents>(lv)) {
                // An enemy counts as a key's place when the item it spawns on death has the key
                // component on its root object. The place is where the enemy stands, and killing
                // it is taken as possible once that node is reached.
                const auto* drop = enemy->spawnItemOnDeath
                                       ? enemy->spawnItemOnDeath->root().GetComponent<PickUpKeyListner>()
                                       : nullptr;
                if (drop && Reaches(reached, enemy->gameObject())) keys.insert(drop->keyName);
            }
            // With no new key the same doors would stay shut and another round would give the same
            // nodes.
            if (keys == held) return reached;
            held = std::move(keys);
        }
    }

    // Whether the key door on `object` opens in mission `lv` with the keys the mission holds.
    bool Opens(const GameObject& object, int lv) const {
        const auto* door = object.GetComponent<DoorOpenInteractable>();
        const DoorOpenInteractable::DoorStatus* status = door ? StatusIn(*door, lv) : nullptr;
        // Asks for any key of the mission, reachable or not. The two questions are kept apart:
        // CheckWinnable drops doors that cannot open by this test and afterwards tests whether
        // those left can be reached. An object without a key door gives false.
        return status && !status->isPermentLock &&
               (status->isNOKeyNeed || survey_.Keys(lv).contains(door->keyName));
    }

    bool Reaches(const std::set<std::string>& reached, const GameObject& object) const {
        // Uses graph_ without a test, so call it only with a set from Reachable that is not empty,
        // which proves there is a graph.
        return reached.contains(graph_->NearestNodeTo(object));
    }

    // The present sites of `kind` in mission `lv`, with the sure spawners' objects for a kill.
    std::vector<const GameObject*> Sites(const ObjectiveKindInfo& kind, const std::string& event,
                                         int lv) const {
        std::vector<const GameObject*> sites;
        // ObjectiveSites looks through all the scene's roots, so the sites absent from mission
        // `lv` are filtered out here.
        for (engine::Component* site : ObjectiveSites(kind, event, survey_.Roots(), true))
            if (survey_.In(site->gameObject(), lv)) sites.push_back(&site->gameObject());
        // An enemy that a spawner makes later is not in the scene yet, so the spawner's own object
        // stands for the place of the kill.
        if (kind.site == ObjectiveSite::EnemyDeath) {
            for (const Spawner* spawner : survey_.SureSpawners(lv)) sites.push_back(&spawner->gameObject());
        }
        return sites;
    }

    // Takes the objectives one at a time and reports the first reason that rules one out;
    // `continue` stops further errors that would follow from the same cause. The exits are checked
    // once at the end.
    void CheckWinnable(const MissionList& list, int lv) {
        const std::set<std::string> reached = Reachable(lv);
        const bool walkable = !reached.empty();
        const std::vector<EnemyTraits> enemies = survey_.Enemies(lv);
        const auto& objectives = list.addMissionsObjective;
        for (std::size_t i = 0; i < objectives.size(); ++i) {
            // Null objectives and kinds the table does not know are skipped, but they still count
            // towards which objective is last.
            if (!objectives[i]) continue;
            const ObjectiveKindInfo* kind = FindObjectiveKind(objectives[i]->objectiveTypes);
            if (!kind) continue;
            // The running mission counts the event of the manager's data of its kind.
            const MissionObjective* data = manager_ ? manager_->ObjectiveData(kind->kind).get() : nullptr;
            // Without a manager, or when it has no data for this kind, the list's own objective
            // supplies the event and the count.
            if (!data) data = objectives[i].get();
            const std::string field = fmt::format("addMissionsObjective[{}]", i);
            const std::string what = fmt::format("{} cannot be won in mission {}", kind->name, lv);
            const bool last = i + 1 == objectives.size();
            switch (kind->site) {
                case ObjectiveSite::Exit:
                    // Nothing logs an exit objective, so anywhere but at the end of the list it
                    // would stay open. It has no sites to look for, so both cases leave the switch
                    // with `continue`.
                    if (!last)
                        ListError(list, field,
                                  fmt::format("{}: nothing logs it, so only the last "
                                              "objective may be one the exit ends",
                                              kind->name));
                    continue;
                case ObjectiveSite::MainGate:
                    // A wrong event name is reported without leaving, so a gate objective that is
                    // not last goes on to the search for sites as well.
                    if (data->eventType != MainGateListner::kEvent)
                        ListError(list, field,
                                  fmt::format("{}: the main gate logs \"{}\", not \"{}\"", what,
                                              MainGateListner::kEvent, data->eventType));
                    if (last) continue;  // the exit stands for it
                    break;
                case ObjectiveSite::EnemyDeath:
                    // With minEvents 3 and two enemies that count, this reports and moves on,
                    // since where they stand no longer matters. Equal numbers pass.
                    if (const int held = CountFor(enemies, kind->victim); held < data->minEvents) {
                        ListError(
                            list, field,
                            fmt::format("{}: it needs {} kill(s), the mission holds {} enemy(ies) it counts",
                                        what, data->minEvents, held));
                        continue;
                    }
                    break;
                default:
                    break;
            }
            auto sites = Sites(*kind, data->eventType, lv);
            // The filter runs only when some door logs the event. That keeps two messages apart:
            // doors that log it but stay shut are reported here, and no door at all falls through
            // to the general message below.
            if (kind->site == ObjectiveSite::KeyDoor && !sites.empty()) {
                std::erase_if(sites, [&](const GameObject* door) { return !Opens(*door, lv); });
                if (sites.empty()) {
                    ListError(list, field,
                              fmt::format("{}: no door logging \"{}\" opens then", what, data->eventType));
                    continue;
                }
            }
            if (sites.empty()) {
                ListError(list, field,
                          fmt::format("{}: nothing in {} logs its event \"{}\" then", what, sceneFile_,
                                      data->eventType));
                continue;
            }
            // A missing prerequisite does not end the checks, as the boss's own place is still
            // worth testing.
            if (kind->site == ObjectiveSite::Boss) {
                const bool prerequisite = !survey_.AllIn<PickUpLetterListner>(lv).empty() ||
                                          !survey_.AllIn<PickUpClothesListner>(lv).empty();
                if (!prerequisite)
                    ListError(
                        list, field,
                        fmt::format("{}: the boss listens only after the letter or the clothes, and the "
                                    "mission has neither",
                                    what));
            }
            // One reachable site is enough. The message names the first site as an example, which
            // is there because an empty list has already left the loop.
            if (walkable && std::none_of(sites.begin(), sites.end(),
                                         [&](const GameObject* s) { return Reaches(reached, *s); }))
                ListError(list, field,
                          fmt::format("{}: '{}' cannot be reached from the spawn point through the doors its "
                                      "keys open",
                                      what, sites.front()->Path()));
        }
        CheckExits(lv, reached);
    }

    // Counts the exits that can open and tests each for reach. An exit out of reach still counts
    // as open, so it gives its own error and not the "no exit" one as well.
    void CheckExits(int lv, const std::set<std::string>& reached) {
        const std::set<std::string> keys = survey_.Keys(lv);
        int open = 0;
        for (const MissionCompleteTrigger* exit : survey_.AllIn<MissionCompleteTrigger>(lv)) {
            // Only a sewer exit needs a key; the others count as open without one.
            if (exit->isSewer && !keys.contains(exit->keyName)) continue;  // shut for good in this mission
            ++open;
            if (!reached.empty() && !Reaches(reached, exit->gameObject()))
                SceneError(exit->gameObject(), "",
                           fmt::format("this exit cannot be reached in mission {} from the spawn point", lv));
        }
        if (open == 0 && initiator_)
            SceneError(initiator_->gameObject(), "missionList",
                       fmt::format("mission {} has no exit that can open", lv));
    }

    // Tests each link as a straight line on the floor against the walls, widened by
    // kWalkerClearance so that a walker does not scrape along them. Reachable trusts the links for
    // this and does not look at walls.
    void CheckLinks() {
        if (!graph_) return;
        for (std::size_t i = 0; i < graph_->links.size(); ++i) {
            const auto& link = graph_->links[i];
            if (link.size() != 2) continue;  // the graph's own check reports it
            const auto a = graph_->NodePosition(link[0]);
            const auto b = graph_->NodePosition(link[1]);
            // A link to a node the graph does not have gives no position and so no line to test.
            if (!a || !b) continue;
            const std::string wall = Blocking(Flat(*a), Flat(*b), walls_, kWalkerClearance);
            if (!wall.empty())
                SceneError(graph_->gameObject(), fmt::format("NavigationGraph.links[{}]", i),
                           fmt::format("{} - {} runs into the wall '{}'", link[0], link[1], wall));
        }
    }

    // Must stay declared before walls_: members are initialised in the order they are declared,
    // and the constructor fills walls_ from survey_.
    LevelSurvey survey_;
    std::string sceneFile_;
    std::vector<FloorBox> walls_;
    // Null when the level has no graph, which turns off both the walk and the link check.
    const NavigationGraph* graph_ = nullptr;
    const Quellmar::MissionSystem::MissionManager* manager_ = nullptr;
    const pkg::character::Respawner* respawner_ = nullptr;
    // Set by Run and not by the constructor, since a scene without one ends the check there.
    const Quellmar::MissionSystem::MissionInitiator* initiator_ = nullptr;
    std::vector<ContentError> errors_;
};

}  // namespace

std::vector<ContentError> CheckMissions(const engine::Scene& level, const std::string& sceneFile) {
    // A new checker for each call, so no errors or pointers carry over from one level to the next.
    return Checker(level, sceneFile).Run();
}
