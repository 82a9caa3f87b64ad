#pragma once
// Runs the objectives of one stage: creates the start-up missions (in list order or drawn at random),
// starts each after a delay, examines the running ones whenever a trigger reports progress, retires
// finished ones after a further delay and counts completed objectives. It also owns the objective
// panel (showing it pauses the stage), the banners, the per-kind objective data every mission copies
// its values from, and the three ways out of a stage. All its waits are in game time.
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Task.h"
#include "game/missions/IScoreListener.h"
#include "game/missions/InterfaceRef.h"
#include "game/missions/Mission.h"
#include "game/missions/ObjectiveTypes.h"
#include "game/missions/Timer.h"

class LoadingController;
class MissionObjective;
class MissionSuccessUI;

namespace Quellmar::MissionSystem {

class MissionManager : public engine::Component {
  public:
    // One objective kind the stage offers.
    class MissionType {
      public:
        explicit MissionType(std::shared_ptr<Mission> model) : mission(std::move(model)) {}
        // A model mission of the kind; never started itself.
        std::shared_ptr<Mission> mission;
        // A mission of this kind is running.
        bool inUse = false;
    };

    MissionManager();
    ~MissionManager() override;

    // The live manager; reads null once its scene is gone.
    static inline engine::Ref<MissionManager> instance;

    // Seconds between creating a mission and starting it.
    float startMissionDelay = 3;
    // Seconds between noticing a finished mission and retiring it.
    float removeFinishedMissionDelay = 3;
    // Interval of the manager's timer.
    float spawnTime = 0;
    // Limit on running missions for random start-up.
    int maximumActiveMissions = 3;
    // Read by no behaviour.
    int startupMissions = 3;
    // Random start-up may run two missions of one kind at once.
    bool allowDuplicateMissions = false;
    bool runMissionsOnStart = false;
    // Show the objective panel (and pause) once before the first frame.
    bool isShowMissionObjective = false;
    engine::Ref<engine::GameObject> objectiveUI;
    engine::Ref<engine::GameObject> ObjectiveDetailScreen;
    // Set when the last objective of the stage completed; read by no behaviour.
    bool allMissionComplete = false;
    // Missions are examined at all.
    bool runMissions = false;
    // Handed to every mission; set by the score display.
    InterfaceRef<IScoreListener> scoreListener;
    // Parent of the objective rows.
    engine::Ref<engine::GameObject> objectiveUITextTransform;
    // The stage-clear banner; its show animation is the first tween on it.
    engine::Ref<engine::GameObject> StageClearUI;
    engine::Ref<MissionSuccessUI> missionSuccessUI;

    // The objective data of each kind, indexed by kind (its content field is the kind's dataField);
    // missions copy their values from here and triggers read their event names from here.
    std::array<std::shared_ptr<MissionObjective>, kObjectiveKindCount> objectiveData;
    const std::shared_ptr<MissionObjective>& ObjectiveData(ObjectiveTypes kind) const {
        return objectiveData.at(static_cast<std::size_t>(kind));
    }

    // Number of objectives of the stage.
    int totalMissions = 0;
    // Objectives completed so far.
    int completeMissionCounter = 0;
    // The letter (or the clothes) has been picked up; opens the boss trigger.
    bool IsLetterPickup = false;
    // The level's loading object, used by GotoMainMenu.
    engine::Ref<LoadingController> loadingController;

    // Registers one objective kind of the level, in list order.
    void AddMissionType(std::shared_ptr<Mission> mission);
    // Creates and schedules the start-up missions: the first `amount` kinds in order, or random draws.
    void CreateStartupMissions(int amount, bool inOrder);
    // Lets each running mission that is not retiring test for its end; called after every logged event.
    void CheckForMissionComplete();
    // Counts one completed objective; the last one of the stage resets the counter.
    void CheckStageClear();
    // Shows or hides the objective panel and sets the time scale to `time`.
    void ShowObjectiveUI(float time, bool isShow);
    // Opening the panel pauses the stage; closing it resumes.
    void OnObjectiveShowButtonClick(bool isPress);
    // Leaves the stage for the main menu through the level's loading object.
    void GotoMainMenu();
    // Ends the stage as not cleared and goes to the game-over screen.
    void OnGameOverButtonClicked();

    // Appends a mission when one is given.
    void AddMission(std::shared_ptr<Mission> mission);
    const std::vector<std::shared_ptr<Mission>>& GetMissions() const { return missions; }
    // A mission of a random kind, or nullptr at the limit, when every kind is in use, or with no kinds.
    std::shared_ptr<Mission> SpawnRandomMission();
    // A fresh mission of exactly the model's class; nullptr when the class cannot be made.
    std::shared_ptr<Mission> GetNewMissionFromType(const Mission& model);
    // Wires the mission to the stage, gives it its index and schedules its start.
    void InitialiseMission(std::shared_ptr<Mission> mission, int index);
    // A random mission with index 0.
    void CreateNewMission();

    // Start delay, then StartMission.
    engine::Task ActivateMissionDelayed(std::shared_ptr<Mission> mission);
    // Marks the mission dying at once; after the retire delay stops it and frees its kind.
    engine::Task DeactivateMissionDelayed(std::shared_ptr<Mission> mission);
    // The stage-clear sequence, started by name "stageComplete" by the exit trigger.
    engine::Task stageComplete();

    // Missions started and not yet retired.
    int ActiveMissionCount() const { return activeMissions; }
    const std::vector<MissionType>& MissionTypes() const { return missionTypes; }
    const Timer& GetTimer() const { return timer; }

    void Awake() override;
    void Start() override;

    static void Reflect(engine::TypeBuilder<MissionManager>& t);

  private:
    std::vector<std::shared_ptr<Mission>> missions;
    std::vector<MissionType> missionTypes;
    int activeMissions = 0;
    Timer timer;
};

}  // namespace Quellmar::MissionSystem
