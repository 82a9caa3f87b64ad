#pragma once
// A level scene built in code for the mission tests: the event bus, a mission manager holding objective
// data for every kind of the kind table (event name = the kind's name, row template from the fixture prefab),
// the objective panel, the row parent, the success banner with its sound source and show tween, the
// stage-clear banner, the level's loading object, a data manager and a score listener.
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "game/missions/EventManager.h"
#include "game/missions/IScoreListener.h"
#include "game/missions/MissionManager.h"
#include "game/missions/MissionObjective.h"
#include "game/missions/MissionSuccessUI.h"
#include "game/missions/ObjectiveTypes.h"
#include "game/shell/DataManager.h"
#include "game/support/GameFixture.h"

namespace gametest {

class TotalScore : public Quellmar::MissionSystem::IScoreListener {
  public:
    void AddScore(int score) override {
        total += score;
        ++calls;
    }
    int total = 0;
    int calls = 0;
};

class LevelFixture : public GameFixture {
  protected:
    LevelFixture();
    ~LevelFixture() override { Shutdown(); }  // missions hold the score listener until then

    // Builds the level; the manager's Start runs at the next frame.
    void BuildLevel();
    // The manager's objective data of a kind.
    std::shared_ptr<MissionObjective> Data(ObjectiveTypes kind) const;
    // Registers the kinds in order, as the level's list would, and sets the stage's objective count.
    void AddKinds(std::initializer_list<ObjectiveTypes> kinds);
    // Logs the kind's event and lets the manager examine the missions, as a trigger does.
    void Report(ObjectiveTypes kind);
    // The event name of a kind in this fixture.
    static std::string EventOf(ObjectiveTypes kind);

    Quellmar::MissionSystem::EventManager* events = nullptr;
    Quellmar::MissionSystem::MissionManager* manager = nullptr;
    DataManager* data = nullptr;
    MissionSuccessUI* banner = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* rows = nullptr;
    engine::GameObject* stageClear = nullptr;
    engine::GameObject* loading = nullptr;
    TotalScore score;
};

}  // namespace gametest
