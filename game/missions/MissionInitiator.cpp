// The stage set-up runs once, from the level's start-up component, in a fixed order: the event bus is
// cleared, the selected level's objective kinds and door entries are registered, the start-up missions
// created, the player placed, and only then are the key doors told to re-read their state. The level
// number comes from the store; every reader (the set-up, the doors, the way blockers) takes it through
// PlayedMission, so a damaged value plays level 0 everywhere and is reported once.
#include "game/missions/MissionInitiator.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/missions/EventManager.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionList.h"
#include "game/missions/MissionManager.h"
#include "game/missions/MissionObjective.h"
#include "game/shell/DataManager.h"
#include "game/shell/Extensions.h"
#include "game/world/DoorKeyController.h"
#include "game/world/LevelChecks.h"
#include "packages/character/GlobalEvents.h"
#include "packages/character/Respawner.h"

namespace Quellmar::MissionSystem {

namespace {

// The bad stored value last reported, so every door of a stage does not repeat the same line.
std::optional<int> reportedBadMission;

// A text that is not set is skipped, so a screen may leave out any of its labels.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->text = value;
}

// Objectives that nothing in the level completes: the tunnel escape, which the exit itself stands for.
bool NothingCompletes(const MissionObjective& objective) {
    return objective.objectiveTypes == ObjectiveTypes::ESCAPE_TUNEL;
}

// Works out how many objectives of a list can never complete. The exit opens with exactly one
// objective open, so that number must be 1. With four objectives started in order and
// numberOfObjectives 3, one is left over and counts as open; an ESCAPE_TUNEL among the first three
// makes two, which is an error.
void CheckList(const MissionInitiator& initiator, const MissionList& list, std::size_t level,
               engine::LoadContext& ctx) {
    ctx.SetField("missionList[" + std::to_string(level) + "]");
    const std::size_t total = list.addMissionsObjective.size();
    if (total == 0) {
        ctx.Error("level " + std::to_string(level) +
                  " has no objectives: the exit opens with exactly one objective open, so it never opens");
        // Leaves early, since an empty list would also be caught below as having no open objective
        // and be reported twice.
        return;
    }
    // With in-order start-up only the first numberOfObjectives run; the rest can never complete.
    std::size_t running = total;
    // A negative numberOfObjectives is raised to 0 before the cast, as it would otherwise turn
    // into a huge unsigned number and count as "all of them".
    if (initiator.initiallySpawnInOrder)
        running = std::min(total, static_cast<std::size_t>(std::max(initiator.numberOfObjectives, 0)));
    std::size_t open = total - running;
    for (std::size_t i = 0; i < running; ++i) {
        const auto& objective = list.addMissionsObjective[i];
        // A null entry is not counted as open here.
        if (objective && NothingCompletes(*objective)) ++open;
    }
    if (open == 0) {
        ctx.Error("level " + std::to_string(level) +
                  ": no objective is left for the exit to stand for; once every objective is done the exit "
                  "stays shut (end the list with an ESCAPE_TUNEL objective)");
    } else if (open > 1) {
        ctx.Error("level " + std::to_string(level) + ": " + std::to_string(open) +
                  " objectives can never be completed (ESCAPE_TUNEL, or beyond numberOfObjectives); the exit "
                  "opens only with exactly one open, so it never opens");
    }
}

}  // namespace

MissionInitiator::MissionInitiator() = default;
MissionInitiator::~MissionInitiator() = default;

// Gives a level number from 0 to kLevelCount - 1 whatever the store holds, so callers need only
// test it against the length of their own lists. Many objects ask during one stage, hence the
// memory of what was last reported.
int MissionInitiator::PlayedMission() {
    DataManager* data = DataManager::Instance();
    if (!data) {
        // The smallest int marks "no data manager" in the same variable that remembers bad values,
        // so this case too is logged once and not on each call.
        constexpr int kNoDataManager = std::numeric_limits<int>::min();
        if (reportedBadMission != kNoDataManager)
            engine::Log::Error("Data Manager Is Missing; playing mission 0");
        reportedBadMission = kNoDataManager;
        return 0;
    }
    const int selected = data->selectedMission;
    // A good value leaves the remembered one alone.
    if (selected >= 0 && selected < kLevelCount) return selected;
    // With -1 stored, the first call logs and later ones quietly return 0; a different bad value,
    // say -2, is logged again.
    if (reportedBadMission != selected) {
        engine::Log::Error("selectedMission {} is not a level number (0 to {}); playing mission 0", selected,
                           kLevelCount - 1);
    }
    reportedBadMission = selected;
    return 0;
}

// The first initiator to wake keeps the place. A later one destroys its own object and returns
// before it can take over `instance` or ask to outlive the scene.
void MissionInitiator::Awake() {
    MissionInitiator* live = instance.Get();
    if (live && live != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    if (dontDestroyOnLoad) engine::DontDestroyOnLoad(gameObject());
}

// Sets the objective screen's paging to the first objective. The count is 0 when the level has no
// list.
void MissionInitiator::Start() {
    showObjectiveNumber = 0;
    showTotalObjective = static_cast<int>(SelectedObjectiveCount());
}

void MissionInitiator::Init() {
    // A missing event manager is logged and the set-up goes on, so the player is still placed.
    if (EventManager* events = EventManager::instance.Get()) {
        events->clearAllEvents();
    } else {
        engine::Log::Error("the level has no EventManager; no objective can count its events");
    }
    SelectRandomMission();
}

// Nothing is drawn at random here: the level is the one PlayedMission gives.
void MissionInitiator::SelectRandomMission() {
    const int level = PlayedMission();
    if (DataManager* data = DataManager::Instance()) {
        // Logs the stored value as it is, which differs from `level` when PlayedMission fell back
        // to 0.
        engine::Log::Debug("selectedMission {}", data->selectedMission.Get());
    }
    AddMission(level);

    auto* found = engine::Scenes().FindObjectOfType<pkg::character::Respawner>(true);
    respawner = found;
    if (!found) {
        engine::Log::Error(
            "the level has no Respawner: the player is not placed and the doors keep their state");
        // Leaves before the events below, so without a Respawner neither the doors nor the way
        // blockers are told of the stage.
        return;
    }
    found->SpawnPlayer(level);

    auto& events = pkg::character::GlobalEvents::Get();
    if (DoorKeyController* doors = DoorKeyController::instance.Get()) {
        events.Raise(doors->doorEvent);
    } else {
        engine::Log::Error(
            "the level has no DoorKeyController; the key doors keep the state they read first");
    }
    // Raised even when the level has no DoorKeyController, as the way blockers do not depend on
    // it.
    events.Raise(DoorWayBlocker);
}

// The list stays owned by missionList, so the pointer is for short use. Only the upper bound needs
// a test because PlayedMission never gives a negative number. Null means the error has been logged
// already.
MissionList* MissionInitiator::SelectedList() const {
    const int level = PlayedMission();
    if (level >= static_cast<int>(missionList.size()) || !missionList[static_cast<std::size_t>(level)]) {
        engine::Log::Error("{}: missionList has no objective list for level {}", gameObject().Path(), level);
        return nullptr;
    }
    return missionList[static_cast<std::size_t>(level)].get();
}

// Does the same lookup as SelectedList but without the log line, so that counting does not repeat
// an error reported elsewhere.
std::size_t MissionInitiator::SelectedObjectiveCount() const {
    const int level = PlayedMission();
    if (level >= static_cast<int>(missionList.size()) || !missionList[static_cast<std::size_t>(level)])
        return 0;
    return missionList[static_cast<std::size_t>(level)]->addMissionsObjective.size();
}

void MissionInitiator::AddMission(int CurrentMission) {
    MissionManager* manager = MissionManager::instance.Get();
    // The level comes in as an argument here, so a negative one is tested for as well.
    if (CurrentMission < 0 || CurrentMission >= static_cast<int>(missionList.size()) ||
        !missionList[static_cast<std::size_t>(CurrentMission)]) {
        engine::Log::Error("{}: missionList has no objective list for level {}; the stage has no objectives",
                           gameObject().Path(), CurrentMission);
        return;
    }
    MissionList& list = *missionList[static_cast<std::size_t>(CurrentMission)];
    for (const auto& objective : list.addMissionsObjective) {
        if (objective) objective->AddMission();
    }
    list.AddKeyToDictionary();
    if (manager) {
        // The full length of the list, null entries included, and set before
        // PopulateMissionManager creates the start-up missions.
        manager->totalMissions = static_cast<int>(list.addMissionsObjective.size());
    } else {
        // Not a reason to stop: the objectives and door entries are registered by now, and the
        // first objective is still shown.
        engine::Log::Error("the level has no MissionManager; its objectives cannot run");
    }
    if (populateMissionManagerOnStart) PopulateMissionManager();
    ShowFirstObject();
}

// Has the manager create the missions and then copies those not yet in stageMissions, so calling
// it again adds no duplicates. It is also registered as a method that can be called by name.
void MissionInitiator::PopulateMissionManager() {
    MissionManager* manager = MissionManager::instance.Get();
    if (!manager) {
        engine::Log::Error("the level has no MissionManager; no start-up mission is created");
        return;
    }
    manager->CreateStartupMissions(numberOfObjectives, initiallySpawnInOrder);
    // stageMissions shares ownership, so a mission stays known to the stage even if the manager
    // lets go of it.
    for (const auto& mission : manager->GetMissions()) {
        if (std::find(stageMissions.begin(), stageMissions.end(), mission) == stageMissions.end())
            stageMissions.push_back(mission);
    }
}

bool MissionInitiator::IsObjectiveComplete(int index) const {
    auto shown = [index](const std::shared_ptr<Mission>& m) {
        return m->missionIndex == index && m->iscompleteObjective;
    };
    // The stage's own missions are asked first, then the manager's, which may hold some added
    // after start-up. A mission matches by its missionIndex, which is compared with the
    // objective's place in the list.
    if (std::any_of(stageMissions.begin(), stageMissions.end(), shown)) return true;
    MissionManager* manager = MissionManager::instance.Get();
    return manager && std::any_of(manager->GetMissions().begin(), manager->GetMissions().end(), shown);
}

void MissionInitiator::AssignDataToUI(int currentDetail) {
    MissionList* list = SelectedList();
    if (!list) return;
    // An index outside the list, or a null objective, is logged and leaves the screen showing what
    // it showed before.
    if (currentDetail < 0 || currentDetail >= static_cast<int>(list->addMissionsObjective.size()) ||
        !list->addMissionsObjective[static_cast<std::size_t>(currentDetail)]) {
        engine::Log::Error("{}: the level has no objective {} to show", gameObject().Path(), currentDetail);
        return;
    }
    const MissionObjective& objective = *list->addMissionsObjective[static_cast<std::size_t>(currentDetail)];
    SetText(titleText, objective.descriptionVerb);
    SetText(dicriptionText, objective.descriptionNoun);
    SetText(rewardText, std::to_string(objective.score));
    if (engine::Image* image = Icon.Get()) image->sprite = objective.detailIcon;
    engine::SetActive(CompleteCheckMark, IsObjectiveComplete(currentDetail));
}

void MissionInitiator::ShowFirstObject() {
    if (MissionManager* manager = MissionManager::instance.Get()) {
        if (engine::GameObject* screen = manager->ObjectiveDetailScreen.Get()) screen->SetActive(true);
    }
    AssignDataToUI(0);
    // Counted here too, because the set-up can show the first objective without relying on Start
    // having run.
    showTotalObjective = static_cast<int>(SelectedObjectiveCount());
    engine::Log::Debug("objectives of the level: {}", showTotalObjective);
    // With a single objective there is nowhere to page to, so both buttons are hidden.
    engine::SetActive(buttonNext, showTotalObjective > 1);
    engine::SetActive(buttonPre, false);
}

// Steps forward and sets the buttons to suit. With three objectives, going from 0 to 1 shows both
// buttons, and going on to 2 hides the next button. Hiding it at the end is what keeps the index
// inside the list.
void MissionInitiator::ShowNextObjective() {
    ++showObjectiveNumber;
    AssignDataToUI(showObjectiveNumber);
    if (showObjectiveNumber >= showTotalObjective - 1) engine::SetActive(buttonNext, false);
    if (showObjectiveNumber > 0) engine::SetActive(buttonPre, true);
}

// The mirror of ShowNextObjective: with three objectives, going from 2 to 1 brings the next button
// back, and going on to 0 hides the previous one.
void MissionInitiator::ShowPreObjective() {
    --showObjectiveNumber;
    AssignDataToUI(showObjectiveNumber);
    if (showObjectiveNumber <= 0) engine::SetActive(buttonPre, false);
    if (showObjectiveNumber < showTotalObjective - 1) engine::SetActive(buttonNext, true);
}

// Shows one chosen objective by itself. Both buttons are hidden because showObjectiveNumber is not
// moved to this index, so paging would go on from another objective.
void MissionInitiator::ShowSelectedObjective(int ObjectiveIndex) {
    if (MissionManager* manager = MissionManager::instance.Get()) {
        if (engine::GameObject* screen = manager->ObjectiveDetailScreen.Get()) screen->SetActive(true);
    }
    AssignDataToUI(ObjectiveIndex);
    engine::SetActive(buttonNext, false);
    engine::SetActive(buttonPre, false);
}

// Draws without putting back: each number drawn leaves missionRandList, so a list of 0, 1 and 2
// gives each once in three calls. On an empty list it refills from missionarray if asked to; with
// nothing to draw it returns -1, which the caller must test for.
int MissionInitiator::GetUniqueRandomMission(bool reloadEmptyList) {
    if (missionRandList.empty() && reloadEmptyList) missionRandList = missionarray;
    const int index = Extensions::GetRandomListPosition(missionRandList);
    if (index < 0) return -1;
    const int drawn = missionRandList[static_cast<std::size_t>(index)];
    missionRandList.erase(missionRandList.begin() + index);
    return drawn;
}

// Registers the fields and the methods callable by name, then adds a check that runs on loading
// and a reset for the static state.
void MissionInitiator::Reflect(engine::TypeBuilder<MissionInitiator>& t) {
    t.Field("dontDestroyOnLoad", &MissionInitiator::dontDestroyOnLoad)
        .Field("initiallySpawnInOrder", &MissionInitiator::initiallySpawnInOrder)
        .Field("populateMissionManagerOnStart", &MissionInitiator::populateMissionManagerOnStart)
        .Field("numberOfObjectives", &MissionInitiator::numberOfObjectives)
        .Field("missionList", &MissionInitiator::missionList)
        .Field("missionRandList", &MissionInitiator::missionRandList)
        .Field("DoorWayBlocker", &MissionInitiator::DoorWayBlocker)
        .Field("titleText", &MissionInitiator::titleText)
        .Field("dicriptionText", &MissionInitiator::dicriptionText)
        .Field("rewardText", &MissionInitiator::rewardText)
        .Field("Icon", &MissionInitiator::Icon)
        .Field("buttonNext", &MissionInitiator::buttonNext)
        .Field("buttonPre", &MissionInitiator::buttonPre)
        .Field("CompleteCheckMark", &MissionInitiator::CompleteCheckMark)
        .Method("ShowNextObjective", &MissionInitiator::ShowNextObjective)
        .Method("ShowPreObjective", &MissionInitiator::ShowPreObjective)
        .Method("ShowSelectedObjective", &MissionInitiator::ShowSelectedObjective)
        .Method("PopulateMissionManager", &MissionInitiator::PopulateMissionManager)
        .Check([](const MissionInitiator& initiator, engine::LoadContext& ctx) {
            if (!initiator.populateMissionManagerOnStart) {
                ctx.SetField("populateMissionManagerOnStart");
                ctx.Error("unset: no mission is created and the stage cannot progress");
            }
            if (initiator.missionList.size() < kLevelCount) {
                ctx.SetField("missionList");
                ctx.Error("has " + std::to_string(initiator.missionList.size()) +
                          " entries; every level 0 to " + std::to_string(kLevelCount - 1) +
                          " needs its objective list");
            }
            // Goes by the entries present, so a list that is too short gets the one error above
            // and its existing entries are still checked.
            for (std::size_t i = 0; i < initiator.missionList.size(); ++i) {
                if (initiator.missionList[i]) {
                    CheckList(initiator, *initiator.missionList[i], i, ctx);
                } else {
                    ctx.SetField("missionList[" + std::to_string(i) + "]");
                    ctx.Error("missing: expected the objective list of level " + std::to_string(i));
                }
            }
            if (!LevelHas<pkg::character::Respawner>(ctx)) {
                ctx.SetField("respawner");
                ctx.Error("the level has no Respawner: the set-up cannot place the player");
            }
        })
        .OnRuntimeReset([] {
            // Both values are static and would outlast a run. Left alone, a bad level number
            // reported in one run would go unreported in the next.
            instance.Reset();
            reportedBadMission.reset();
        });
}

}  // namespace Quellmar::MissionSystem
