#pragma once
// Sets up a stage: clears the event bus, hands the selected level's objectives and doors to the
// mission manager and the door registry, creates the start-up missions, places the player and tells
// the key doors to read their state for the level. It also drives the objective detail screen (next,
// previous, a chosen objective).
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace pkg::character {
class Respawner;
}

class MissionList;

namespace Quellmar::MissionSystem {

class Mission;

class MissionInitiator : public engine::Component {
  public:
    // Level numbers run from 0 to kLevelCount - 1.
    static constexpr int kLevelCount = 7;

    // The live initiator; reads null once its scene is gone.
    static inline engine::Ref<MissionInitiator> instance;

    // Keep the initiator's object across scene loads (levels leave it unset: the set-up uses their UI).
    bool dontDestroyOnLoad = false;
    // Start-up missions in list order (else random kinds).
    bool initiallySpawnInOrder = true;
    // Create the start-up missions during set-up; without it the stage cannot progress.
    bool populateMissionManagerOnStart = false;
    // How many start-up missions to ask for.
    int numberOfObjectives = 1;
    // One objective list per level, indexed by level number.
    std::vector<std::shared_ptr<MissionList>> missionList;
    // Pool of the unique random draw.
    std::vector<int> missionRandList;
    // Global event raised at set-up; nothing in the game subscribes to it.
    std::string DoorWayBlocker = "DoorWayBlocker";
    // The character kit's respawner, found in the scene at set-up.
    engine::Ref<pkg::character::Respawner> respawner;
    // Index of the objective the detail screen's arrows show.
    int showObjectiveNumber = 0;
    // Number of objectives of the selected level.
    int showTotalObjective = 0;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> dicriptionText;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::GameObject> buttonNext;
    engine::Ref<engine::GameObject> buttonPre;
    engine::Ref<engine::GameObject> CompleteCheckMark;

    MissionInitiator();
    ~MissionInitiator() override;

    // The level this stage plays: DataManager.selectedMission when it is a level number, else 0 with an
    // error line (a damaged or edited store must not break the level).
    static int PlayedMission();

    // Sets up the stage; called once by the level's start-up component.
    void Init();
    // The set-up proper: the level's objectives and doors, the player, the door events.
    void SelectRandomMission();
    // Asks the mission manager for the start-up missions.
    void PopulateMissionManager();

    // The detail screen on the first objective, with the arrows that apply.
    void ShowFirstObject();
    // The next objective; bound to the next arrow.
    void ShowNextObjective();
    // The previous objective; bound to the previous arrow.
    void ShowPreObjective();
    // The detail screen on one objective, arrows hidden; the arrow index keeps its value.
    void ShowSelectedObjective(int ObjectiveIndex);

    // A number drawn from missionRandList and removed from it; an empty pool is refilled from 1..6 when
    // `reloadEmptyList`, and otherwise gives -1. The stage set-up does not use it.
    int GetUniqueRandomMission(bool reloadEmptyList);

    void Awake() override;
    void Start() override;

    static void Reflect(engine::TypeBuilder<MissionInitiator>& t);

  private:
    // Registers the objectives and doors of level `CurrentMission`.
    void AddMission(int CurrentMission);
    // Fills the detail screen with objective `currentDetail` of the selected level.
    void AssignDataToUI(int currentDetail);
    // The selected level's list, or null (with an error) when missionList has no entry for it.
    MissionList* SelectedList() const;
    std::size_t SelectedObjectiveCount() const;
    bool IsObjectiveComplete(int index) const;

    std::vector<int> missionarray{1, 2, 3, 4, 5, 6};
    // The start-up missions, kept so the detail screen still shows a completion after they retire.
    std::vector<std::shared_ptr<Mission>> stageMissions;
};

}  // namespace Quellmar::MissionSystem
