// One tick: follow the stage (a new mission manager is a new stage), note objective changes, close
// the objective panel if the stage is paused, then steer. Steering takes the goal (re-chosen twice a
// second, or at once when its object is gone), shoots at the nearest enemy the gun would hit, and
// walks the planned route. On the way it opens a shut key door in front when it can. Stuck, it first
// gives up the link it was on and plans round it; every third time it sidesteps for a moment instead,
// which frees it from corners a straight line cannot see.
#include "app/autoplay/LevelPilot.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "app/autoplay/AutoplayRun.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRouter.h"
#include "game/hud/ObjectivePlaces.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionInitiator.h"
#include "game/missions/MissionManager.h"
#include "game/world/DoorOpenInteractable.h"
#include "packages/character/InteractAbility.h"
#include "packages/character/Inventory.h"
#include "packages/character/NavigationGraph.h"
#include "packages/character/PlayerCharacter.h"
#include "packages/character/Sight.h"
#include "packages/character/Weapon.h"
#include "packages/enemy_ai/EnemyHealth.h"

namespace app::autoplay {

namespace {

using pkg::character::Flat;
using pkg::character::NearestPoint;
using pkg::character::PlanarDistance;
using Action = PilotGoal::Action;

// These three are seconds of game time, measured against the `now` of Drive.
constexpr double kChooseEvery = 0.5;
constexpr double kInteractEvery = 0.8;
constexpr double kSidestepSeconds = 0.6;
// A node this close counts as visited.
constexpr float kVisitDistance = 1.5f;
// Closer than this to an enemy the gun sees, the pilot stops and shoots (a share of the gun's range).
constexpr float kStandAndShoot = 0.6f;

// The button that closes the objective panel and resumes play, if one can be pressed now.
engine::Button* ResumeButton() {
    // The button is recognised by what its click is bound to, the named method with the argument
    // false, so it may sit anywhere in the UI. A binding with true, or with an argument that is no
    // bool, does not match.
    for (engine::Button* button : engine::Scenes().FindObjectsOfType<engine::Button>()) {
        if (!button->IsInteractable()) continue;
        for (const engine::EventBinding& b : button->onClick.bindings) {
            const bool* arg = std::get_if<bool>(&b.arg);
            if (b.method && b.method->name == "OnObjectiveShowButtonClick" && arg && !*arg) return button;
        }
    }
    return nullptr;
}

}  // namespace

LevelPilot::LevelPilot(engine::Runtime& runtime, PilotOptions options, NoteSink notes)
    : runtime_(runtime), options_(options), notes_(std::move(notes)) {
    // The walker and the chooser each hold their own copy of the option they need, set once here.
    walker_.stuckSeconds = options_.stuckSeconds;
    chooser_.hurried = options_.hurried;
}

// Counts game time from BeginStage, so it is meaningful only after a stage has begun.
double LevelPilot::StageSeconds() const {
    return runtime_.Time().time - stageStart_;
}

void LevelPilot::Note(const std::string& line) {
    // The sink may be empty, in which case notes are dropped.
    if (notes_) notes_(line);
}

void LevelPilot::Fail(const std::string& why) {
    // The first failure stands. Tick stops steering once it is set, and BeginStage clears it for
    // the next stage.
    if (failure_) return;
    std::string open;
    if (manager_) {
        for (const auto* mission : OpenObjectives(*manager_))
            open += (open.empty() ? "" : ", ") + GoalChooser::Describe(*mission);
    }
    std::string where;
    // The player may be absent, for instance between scenes; the message then leaves the position
    // out.
    if (auto* player = runtime_.Scenes().FindObjectOfType<pkg::character::PlayerCharacter>()) {
        const engine::Vector3 p = player->transform().position();
        where = fmt::format("; the player stands at ({:.1f}, {:.1f})", p.x, p.z);
    }
    failure_ = fmt::format(
        "{} after {:.0f} s of play; {} of {} objectives done; open: {}; the pilot was after: {}{}", why,
        StageSeconds(), manager_ ? manager_->completeMissionCounter : 0,
        manager_ ? manager_->totalMissions : 0, open.empty() ? "none" : open, goal_.why, where);
    Note("gave up: " + *failure_);
}

// Everything remembered about a stage is reset here. A new per-stage field must be reset here as
// well, or it leaks into the next mission when one pilot sees several managers.
void LevelPilot::BeginStage(Quellmar::MissionSystem::MissionManager& manager) {
    manager_ = &manager;
    graph_ = runtime_.Scenes().FindObjectOfType<pkg::character::NavigationGraph>();
    // The graph of a level stands still; reading it once serves the whole stage.
    nodes_ = graph_ ? graph_->Nodes() : std::vector<pkg::character::NavigationGraph::Node>{};
    stageStart_ = runtime_.Time().time;
    failure_.reset();
    goal_ = {};
    walker_.Clear();
    walker_.ClearBlocks();
    // Zero makes the first ChooseGoal choose at once instead of waiting for its interval.
    nextChoice_ = 0;
    // Far enough in the past that the first interaction and the first resume press pass their
    // interval checks.
    lastInteract_ = -1e9;
    lastResumePress_ = -1e9;
    // Negative means "not paused" here and "no sidestep running" in the line after.
    pausedSince_ = -1;
    sidestepUntil_ = -1;
    stuckCount_ = 0;
    wasDead_ = false;
    deaths_ = 0;
    visited_.clear();
    seen_.clear();
    Note(fmt::format("stage started: mission {}",
                     MissionNumberShown(Quellmar::MissionSystem::MissionInitiator::PlayedMission())));
    // Without a graph the node list is empty too, so there is nothing to explore either.
    if (!graph_) Note("the level has no navigation graph: walking straight at every target");
}

// The value in seen_ is the last thing reported: 0 nothing, 1 started, 2 completed, 3 ended
// without success. It only grows, so each note appears once per objective.
void LevelPilot::WatchObjectives() {
    std::set<int> present;
    for (const auto& mission : manager_->GetMissions()) {
        if (!mission) continue;
        present.insert(mission->missionIndex);
        // A new index starts at 0. An objective found active and succeeded in the same look gets
        // both notes, in order; one that succeeded without being seen active gets just the second.
        int& state = seen_[mission->missionIndex];
        if (mission->active && state < 1) {
            state = 1;
            Note("objective started: " + GoalChooser::Describe(*mission));
        }
        if (mission->succeeded && state < 2) {
            state = 2;
            Note("objective completed: " + GoalChooser::Describe(*mission));
        }
    }
    // Only started objectives that have left the manager's list are reported; completed ones may
    // vanish quietly. Moving to 3 keeps the note from repeating every tick.
    for (auto& [index, state] : seen_) {
        if (state != 1 || present.contains(index)) continue;
        state = 3;
        Note(fmt::format("objective #{} ended without success", index));
    }
}

// Returns true while the stage is paused, which makes Tick skip the steering.
bool LevelPilot::ResumeIfPaused() {
    const engine::TimeState& time = runtime_.Time();
    if (time.timeScale != 0) {
        pausedSince_ = -1;
        return false;
    }
    // Marks the start of this pause; later ticks keep it, so the limit below measures one unbroken
    // pause.
    if (pausedSince_ < 0) pausedSince_ = time.unscaledTime;
    // At most four presses a second, timed on the unscaled clock because game time does not
    // advance at time scale 0.
    if (time.unscaledTime - lastResumePress_ >= 0.25) {
        lastResumePress_ = time.unscaledTime;
        auto* router = runtime_.TryGet<engine::UiRouter>();
        if (engine::Button* button = ResumeButton(); button && router) {
            const std::string path = button->gameObject().Path();
            if (router->PressButton(path)) Note("pressed \"" + path + "\"");
        }
    }
    // A pause that began at 100 s fails the stage once the unscaled clock passes 110 s.
    if (time.unscaledTime - pausedSince_ > 10) Fail("the stage is paused and no button resumes it");
    return true;
}

void LevelPilot::Tick() {
    auto* manager = Quellmar::MissionSystem::MissionManager::instance.Get();
    if (!manager) {
        // Forgetting the manager makes the next one count as a new stage.
        manager_.Reset();
        return;
    }
    // Must come before anything that uses manager_, graph_ or the per-stage state.
    if (manager != manager_.Get()) BeginStage(*manager);
    WatchObjectives();
    auto* player = runtime_.Scenes().FindObjectOfType<pkg::character::PlayerCharacter>();
    // The pilot owns the player's input: the engine's is switched off and the last tick's orders
    // are wiped. Any early return below therefore leaves the player standing still, not repeating
    // old moves.
    if (player) {
        player->readEngineInput = false;
        player->input = {};
    }
    // A failure is tested first, so a stage already given up is not resumed either.
    if (failure_ || ResumeIfPaused()) return;
    if (StageSeconds() > options_.stageTimeout) {
        Fail(fmt::format("the stage was not cleared within {:.0f} s", options_.stageTimeout));
        return;
    }
    if (player) Drive(*player);
}

std::vector<engine::Vector3> LevelPilot::Unexplored(engine::Vector3 from) const {
    std::vector<engine::Vector3> out;
    // Visits are kept by node name, so nodes sharing a name count as visited together.
    for (const auto& node : nodes_)
        if (!visited_.contains(node.name)) out.push_back(node.position);
    // Nearest first, because the chooser takes the front of the list.
    std::sort(out.begin(), out.end(), [&](engine::Vector3 a, engine::Vector3 b) {
        return PlanarDistance(from, a) < PlanarDistance(from, b);
    });
    return out;
}

void LevelPilot::ChooseGoal(pkg::character::PlayerCharacter& player, double now) {
    // The object handle turns null when its target is destroyed, for example a pickup taken or an
    // enemy removed. Wait and Explore goals carry no object, so for them null is normal and must
    // not force a new choice every tick.
    const bool gone =
        goal_.object.Get() == nullptr && goal_.action != Action::Wait && goal_.action != Action::Explore;
    if (now < nextChoice_ && !gone) return;
    nextChoice_ = now + kChooseEvery;
    PilotGoal next = chooser_.Choose(*manager_, player, Unexplored(player.transform().position()));
    // The same target keeps its route and stuck count; dropping them twice a second would restart
    // the walk and hide that the pilot is stuck. Only the wording is refreshed.
    if (next.SameTarget(goal_)) {
        goal_.why = next.why;
        return;
    }
    goal_ = next;
    stuckCount_ = 0;
    walker_.Clear();
    Note("goal: " + goal_.why);
}

void LevelPilot::Replan(pkg::character::PlayerCharacter& player, double now) {
    // The object's present position wins over the one stored when the goal was chosen, since
    // enemies move; Explore goals have just the stored one.
    const engine::Vector3 destination = goal_.object ? goal_.object->transform().position() : goal_.position;
    walker_.Plan(graph_.Get(), player.transform().position(), destination, goal_.object.Get(),
                 &player.gameObject(), now);
}

pkg::enemy_ai::EnemyHealth* LevelPilot::EnemyInSight(const pkg::character::PlayerCharacter& player) const {
    const pkg::character::Weapon* gun = player.weapon();
    const pkg::character::Inventory* inventory = player.inventory();
    const pkg::character::WeaponData* data = inventory ? inventory->EquippedData() : nullptr;
    // Without a gun or the data of the equipped weapon there is no range to judge by, so no enemy
    // is in sight.
    if (!gun || !data) return nullptr;
    const engine::Vector3 at = player.transform().position();
    pkg::enemy_ai::EnemyHealth* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (auto* enemy : runtime_.Scenes().FindObjectsOfType<pkg::enemy_ai::EnemyHealth>()) {
        if (!enemy->isActiveAndEnabled() || enemy->IsDead()) continue;
        const engine::Vector3 to = enemy->transform().position();
        const float distance = PlanarDistance(at, to);
        // Tested before the aim check, so that check runs only for enemies in range and nearer
        // than the best so far.
        if (distance > data->range || distance >= bestDistance) continue;
        engine::GameObject* hit = nullptr;
        gun->FindTarget(Flat(to - at), &hit);
        // The shot must land on this very enemy; a wall or another enemy in front rules it out,
        // even when it is the nearest.
        if (hit != &enemy->gameObject()) continue;
        best = enemy;
        bestDistance = distance;
    }
    return best;
}

void LevelPilot::Drive(pkg::character::PlayerCharacter& player) {
    const double now = runtime_.Time().time;
    pkg::character::CharacterInput& in = player.input;
    if (player.IsDead()) {
        // Death lasts many ticks; wasDead_ makes it count once.
        if (!wasDead_) {
            ++deaths_;
            Note("the player died; waiting for the respawn");
        }
        wasDead_ = true;
        walker_.Clear();
        return;
    }
    // The player may come back somewhere else, so the old route and the links given up on the way
    // no longer apply, and the goal is chosen afresh.
    if (wasDead_) {
        wasDead_ = false;
        walker_.Clear();
        walker_.ClearBlocks();
        nextChoice_ = 0;
    }
    const engine::Vector3 at = player.transform().position();
    // Done before choosing the goal, so the place the player stands at is not offered for
    // exploring again.
    for (const auto& node : nodes_)
        if (PlanarDistance(at, node.position) < kVisitDistance) visited_.insert(node.name);
    ChooseGoal(player, now);

    pkg::enemy_ai::EnemyHealth* enemy = EnemyInSight(player);
    // Shooting does not stop the walk: the code below still fills in the movement unless a
    // standing job returns first.
    if (enemy) {
        in.aim = Flat(enemy->transform().position() - at);
        in.fire = true;
    }
    // Comes after the shooting, so a waiting pilot still defends itself.
    if (goal_.action == Action::Wait) return;

    pkg::character::InteractAbility* ability = player.interactAbility();
    // Interacting needs the aim, so it replaces an enemy's and holds fire for this tick.
    const auto interactWith = [&](const engine::GameObject& target) {
        const engine::Vector3 eye = at + engine::Vector3::Up() * (ability ? ability->eyeHeight : 1.2f);
        in.aim = Flat(NearestPoint(target, eye) - at);
        in.interact = true;
        in.fire = false;
        lastInteract_ = now;
    };

    // Standing jobs: using the door of the goal, shooting the enemy of the goal.
    if (goal_.action == Action::Use && goal_.object && ability) {
        auto* door = goal_.object->GetComponent<DoorOpenInteractable>();
        const engine::Vector3 eye = at + engine::Vector3::Up() * ability->eyeHeight;
        // Standing still is right only when the ability would pick this door from here; otherwise
        // the pilot falls through and walks closer.
        if (door && ability->FindTarget(Flat(NearestPoint(*goal_.object, eye) - at)) == door) {
            if (now - lastInteract_ >= kInteractEvery) interactWith(*goal_.object);
            // Waiting at the door is no lack of progress; without this the walker would come to
            // report being stuck.
            walker_.ResetProgress(at, now);
            return;
        }
    }
    if (goal_.action == Action::Kill && enemy && &enemy->gameObject() == goal_.object.Get()) {
        const auto* data = player.inventory() ? player.inventory()->EquippedData() : nullptr;
        // With a range of 20 the pilot stops at 12 or nearer; between 12 and 20 it fires while
        // closing in.
        if (data && PlanarDistance(at, enemy->transform().position()) <= data->range * kStandAndShoot) {
            walker_.ResetProgress(at, now);
            return;
        }
    }

    // Walking: a moving target gets a new plan once it has gone somewhere else.
    if (walker_.HasPlan() && goal_.object &&
        PlanarDistance(walker_.destination(), goal_.object->transform().position()) > 1.5f)
        walker_.Clear();
    if (!walker_.HasPlan()) Replan(player, now);
    engine::Vector3 move = walker_.Step(at, now);
    // The walker is stepped even during a sidestep, so its progress stays up to date; only the
    // direction is replaced.
    if (now < sidestepUntil_) move = sidestep_;
    // An explored place is no longer wanted, so the next tick picks another without waiting for
    // the interval.
    if (walker_.Arrived() && goal_.action == Action::Explore) nextChoice_ = 0;

    if (ability && move.SqrMagnitude() > 0 && now - lastInteract_ >= kInteractEvery) {
        // Looks along the direction of travel, so only a door in the way is opened. The cast gives
        // null for other interactables, and open doors or ones the player cannot open yet are left
        // alone.
        auto* door = dynamic_cast<DoorOpenInteractable*>(ability->FindTarget(move));
        if (door && !door->isopen && door->CanOpen()) {
            interactWith(door->gameObject());
            walker_.ResetProgress(at, now);
        }
    }
    if (walker_.Stuck()) {
        ++stuckCount_;
        if (stuckCount_ % 3 == 0) {
            // The side alternates: the 3rd time gives 3 / 3 = 1, odd, so -1; the 6th gives 2, so
            // +1. The vector is the movement turned a quarter, and it takes effect from the next
            // tick.
            const float side = (stuckCount_ / 3) % 2 == 0 ? 1.0f : -1.0f;
            sidestep_ = engine::Vector3{-move.z * side, 0, move.x * side};
            sidestepUntil_ = now + kSidestepSeconds;
            walker_.ResetProgress(at, now);
        } else {
            // Read before the link is given up, since the note names its ends; an empty name means
            // an end that is no node.
            const RouteWalker::Link link = walker_.CurrentLink();
            Note(fmt::format("stuck between {} and {}; walking round",
                             link.first.empty() ? "here" : link.first,
                             link.second.empty() ? "the target" : link.second));
            // The block must be in place before the new plan, or the planner could pick the same
            // link again. It lapses after blockSeconds.
            walker_.GiveUpCurrentLink(now + options_.blockSeconds);
            Replan(player, now);
            // Steps along the new route at once, so this tick does not push on in the old
            // direction.
            move = walker_.Step(at, now);
        }
        // Everything ruled out: the way may have opened since (a door, an enemy that moved).
        if (stuckCount_ > 12) {
            // Reached at the 13th time, whose link was blocked just above; that block goes as
            // well, while the route already planned round it stays.
            walker_.ClearBlocks();
            stuckCount_ = 0;
        }
    }
    in.moveX = move.x;
    in.moveZ = move.z;
    const auto ahead = walker_.NextWaypoint();
    // Runs on long stretches and walks the last unit to a waypoint; with no waypoint ahead it
    // walks.
    in.run = ahead && PlanarDistance(at, *ahead) > 1.0f;
}

}  // namespace app::autoplay
