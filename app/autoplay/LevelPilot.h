#pragma once
// The autoplay pilot of a stage: each frame it reads the stage as the player sees it (the objectives
// on screen, where things are, what the player holds) and writes only the player's input: move,
// interact, fire and aim. It logs no event, moves nothing by hand and calls no game operation; the one
// thing it does besides steering is what a person does with the screen, pressing the button that
// closes the objective panel. Call Tick() before each frame of the host.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay/GoalChooser.h"
#include "app/autoplay/PilotGoal.h"
#include "app/autoplay/RouteWalker.h"
#include "engine/core/Object.h"
#include "game/missions/MissionManager.h"
#include "packages/character/NavigationGraph.h"

namespace engine {
class Runtime;
}
namespace pkg::character {
class PlayerCharacter;
}
namespace pkg::enemy_ai {
class EnemyHealth;
}

namespace app::autoplay {

struct PilotOptions {
    // Seconds of game time a stage may take before the pilot gives up on it.
    double stageTimeout = 900;
    // Seconds without progress before the pilot opens a door or walks round by another node.
    double stuckSeconds = 1.5;
    // Seconds a link the pilot got stuck on stays ruled out.
    double blockSeconds = 30;
    // Play as a player in a hurry: act on the objective list from the first moment of play instead of
    // waiting the few seconds until the objectives start.
    bool hurried = false;
};

class LevelPilot {
  public:
    // Receives the pilot's news for a transcript: objectives started and completed, deaths, goals.
    using NoteSink = std::function<void(const std::string&)>;

    explicit LevelPilot(engine::Runtime& runtime, PilotOptions options = {}, NoteSink notes = {});

    // Reads the stage and writes the player's input for the coming frame. Outside a stage it does
    // nothing; a new stage (a new mission manager) starts everything afresh.
    void Tick();

    // A stage is being played.
    bool InStage() const { return static_cast<bool>(manager_); }
    // Set once the stage ran out of time: why, with the objectives still open and what the pilot was after.
    const std::optional<std::string>& failure() const { return failure_; }
    const PilotGoal& goal() const { return goal_; }
    int deaths() const { return deaths_; }
    // Seconds of game time the current (or last) stage has run.
    double StageSeconds() const;

  private:
    void BeginStage(Quellmar::MissionSystem::MissionManager& manager);
    void WatchObjectives();
    bool ResumeIfPaused();
    void Drive(pkg::character::PlayerCharacter& player);
    void ChooseGoal(pkg::character::PlayerCharacter& player, double now);
    void Replan(pkg::character::PlayerCharacter& player, double now);
    pkg::enemy_ai::EnemyHealth* EnemyInSight(const pkg::character::PlayerCharacter& player) const;
    std::vector<engine::Vector3> Unexplored(engine::Vector3 from) const;
    void Note(const std::string& line);
    void Fail(const std::string& why);

    engine::Runtime& runtime_;
    PilotOptions options_;
    NoteSink notes_;
    GoalChooser chooser_;
    RouteWalker walker_;

    engine::Ref<Quellmar::MissionSystem::MissionManager> manager_;
    engine::Ref<pkg::character::NavigationGraph> graph_;
    std::vector<pkg::character::NavigationGraph::Node> nodes_;
    double stageStart_ = 0;
    std::optional<std::string> failure_;
    PilotGoal goal_;
    double nextChoice_ = 0;
    double lastInteract_ = -1e9;
    double lastResumePress_ = -1e9;
    double pausedSince_ = -1;
    // A sidestep out of a corner: until when, and which way.
    double sidestepUntil_ = -1;
    engine::Vector3 sidestep_;
    int stuckCount_ = 0;
    bool wasDead_ = false;
    int deaths_ = 0;
    std::set<std::string> visited_;
    // Per objective index: 1 started, 2 completed.
    std::map<int, int> seen_;
};

}  // namespace app::autoplay
