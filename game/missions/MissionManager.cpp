// Missions are created at start-up only. In-order start-up turns every kind of the level's list into a
// mission at once; random start-up draws kinds with the shared generator and walks past kinds in use.
// Each mission then lives through two timed tasks on this component: a start delay and, once it is
// noticed finished at an examination, a retire delay. Both wait in game time, so the paused objective
// panel (time scale 0) holds them.
#include "game/missions/MissionManager.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/media/AudioClip.h"
#include "engine/media/Sprite.h"
#include "engine/media/Tweener.h"
#include "game/ads/AdsManager.h"
#include "game/missions/EventManager.h"
#include "game/missions/MissionObjective.h"
#include "game/missions/MissionSuccessUI.h"
#include "game/screens/LoadingController.h"
#include "game/shell/DataManager.h"
#include "game/shell/Extensions.h"
#include "game/shell/SceneNames.h"
#include "packages/audio/AudioManager.h"

namespace Quellmar::MissionSystem {

MissionManager::MissionManager() = default;
MissionManager::~MissionManager() = default;

// The first manager to wake keeps the instance; a later one destroys its whole object and returns
// before its timer is set. Once the holder's scene is gone the reference reads null, so the next
// stage's manager can take over.
void MissionManager::Awake() {
    MissionManager* live = instance.Get();
    if (live && live != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    timer = Timer(spawnTime);
}

void MissionManager::Start() {
    timer.NewInterval();
    if (runMissionsOnStart) runMissions = true;
    // Either branch sets the time scale, so a stage that opens without the panel runs at 1
    // whatever scale was left behind. Opening with the panel sets 0, which holds the start delays
    // until the panel is closed.
    if (isShowMissionObjective) {
        ShowObjectiveUI(0, true);
    } else {
        ShowObjectiveUI(1, false);
    }
    allMissionComplete = false;
    completeMissionCounter = 0;
    auto& audio = pkg::audio::AudioManager::Get();
    if (DataManager* data = DataManager::Instance()) audio.SetPlaylistVolume(data->GameMusicValue);
    audio.StartPlaylist("GamePlay");
}

void MissionManager::AddMissionType(std::shared_ptr<Mission> mission) {
    // Dropping null here lets the spawning code dereference a kind's model without a test.
    if (mission) missionTypes.emplace_back(std::move(mission));
}

// Only appends to the list: nothing is wired, scheduled or counted in activeMissions, unlike
// InitialiseMission.
void MissionManager::AddMission(std::shared_ptr<Mission> mission) {
    if (mission) missions.push_back(std::move(mission));
}

std::shared_ptr<Mission> MissionManager::GetNewMissionFromType(const Mission& model) {
    return model.CreateFresh();
}

// In order, or with duplicates barred, a kind can serve only once, so the amount is cut to the
// number of kinds: 5 asked of 3 kinds gives 3. Random draws with duplicates allowed keep the full
// amount. A draw that yields null is skipped but still uses up its index, so mission indexes can
// have gaps.
void MissionManager::CreateStartupMissions(int amount, bool inOrder) {
    const int kinds = static_cast<int>(missionTypes.size());
    if (inOrder || !allowDuplicateMissions) amount = std::min(amount, kinds);
    for (int i = 0; i < amount; ++i) {
        std::shared_ptr<Mission> mission;
        if (inOrder) {
            MissionType& kind = missionTypes[static_cast<std::size_t>(i)];
            mission = GetNewMissionFromType(*kind.mission);
            kind.inUse = true;
        } else {
            mission = SpawnRandomMission();
        }
        if (mission) InitialiseMission(std::move(mission), i);
    }
}

std::shared_ptr<Mission> MissionManager::SpawnRandomMission() {
    if (activeMissions >= maximumActiveMissions) return nullptr;
    int index = Extensions::GetRandomListPosition(missionTypes);
    // A negative position must not index the list; it skips the walk and is turned into null
    // below.
    if (!allowDuplicateMissions && index >= 0) {
        const int first = index;
        const int kinds = static_cast<int>(missionTypes.size());
        // Walks forward from the drawn kind and wraps at the end. With 4 kinds and a draw of 2 it
        // tests 2, 3, 0 and 1; coming back to 2 means all are in use, and null ends the walk.
        while (missionTypes[static_cast<std::size_t>(index)].inUse) {
            index = (index + 1) % kinds;
            if (index == first) return nullptr;
        }
    }
    if (index < 0) return nullptr;
    MissionType& kind = missionTypes[static_cast<std::size_t>(index)];
    std::shared_ptr<Mission> mission = GetNewMissionFromType(*kind.mission);
    if (!mission) return nullptr;
    // Marked only once a mission exists, so a failed creation leaves the kind free for a later
    // draw.
    kind.inUse = true;
    return mission;
}

void MissionManager::CreateNewMission() {
    if (std::shared_ptr<Mission> mission = SpawnRandomMission()) InitialiseMission(std::move(mission), 0);
}

// The mission must not be null. Its event manager, score listener and index are set before the
// start task is scheduled. The list takes its own shared reference first, because the move into
// the task empties the local pointer.
void MissionManager::InitialiseMission(std::shared_ptr<Mission> mission, int index) {
    mission->SetEventManager(EventManager::instance.Get());
    mission->SetScoreListener(scoreListener.Get());
    mission->missionIndex = index;
    mission->RecordStatus("created");
    missions.push_back(mission);
    StartCoroutine(ActivateMissionDelayed(std::move(mission)));
}

// Takes the shared pointer by value, so the mission stays alive while the task waits.
// activeMissions rises only after the delay, so a mission still waiting to start is not counted in
// it.
engine::Task MissionManager::ActivateMissionDelayed(std::shared_ptr<Mission> mission) {
    mission->SetDelayedStart(startMissionDelay);
    co_await engine::WaitSeconds(startMissionDelay);
    mission->StartMission();
    ++activeMissions;
    // Credited with what the player did before it began, it may be done already.
    if (mission->count > 0) CheckForMissionComplete();
}

void MissionManager::CheckForMissionComplete() {
    // While runMissions is false no mission is noticed as finished and none retires, though start
    // delays still run out and missions begin.
    if (!runMissions) return;
    // By index: a retire task changes nothing but `dying` before it first waits, so the list holds still.
    for (std::size_t i = 0; i < missions.size(); ++i) {
        std::shared_ptr<Mission> mission = missions[i];
        // Skipping a dying mission keeps it to one retire task; a second would lower
        // activeMissions twice for the same mission.
        if (!mission->active || mission->dying) continue;
        if (mission->HasFinished()) {
            engine::Log::Debug("CheckForMissionComplete");
            StartCoroutine(DeactivateMissionDelayed(mission));
        } else {
            mission->RefreshUI();
        }
    }
}

// The dying mark is set before the first wait, so the next examination already passes the mission
// over. It stays in the list and in activeMissions until the delay is over. The by-value pointer
// keeps the object valid after the erase, for the kind lookup below.
engine::Task MissionManager::DeactivateMissionDelayed(std::shared_ptr<Mission> mission) {
    mission->dying = true;
    co_await engine::WaitSeconds(removeFinishedMissionDelay);
    mission->StopMission();
    std::erase(missions, mission);
    --activeMissions;
    if (!allowDuplicateMissions) {
        // The running mission is a separate object from the kind's model, so pointers would not
        // match. The dynamic class and the kind name must both agree, which tells apart kinds that
        // share a class. With duplicates allowed the mark stays set, but the random draw does not
        // read it then.
        auto kind = std::find_if(missionTypes.begin(), missionTypes.end(), [&](const MissionType& type) {
            const auto& held = *type.mission;
            const auto& running = *mission;
            return typeid(held) == typeid(running) && held.KindName() == running.KindName();
        });
        if (kind != missionTypes.end()) kind->inUse = false;
    }
}

void MissionManager::CheckStageClear() {
    ++completeMissionCounter;
    // With totalMissions at 3, the third call sets allMissionComplete and puts the counter back to
    // 0. The test is for equality, so totalMissions has to be set before the first completion is
    // counted.
    if (completeMissionCounter == totalMissions) {
        allMissionComplete = true;
        completeMissionCounter = 0;
        engine::Log::Debug("Mission Complete");
    }
}

// The time scale changes even when the stage has no panel object, so pausing does not depend on
// the panel.
void MissionManager::ShowObjectiveUI(float time, bool isShow) {
    if (engine::GameObject* panel = objectiveUI.Get()) panel->SetActive(isShow);
    engine::Time().timeScale = time;
}

void MissionManager::OnObjectiveShowButtonClick(bool isPress) {
    if (isPress) {
        ShowObjectiveUI(0, true);
    } else {
        ShowObjectiveUI(1, false);
    }
}

// The banner comes 3 seconds in and the menu loads 1 second later. The two flags tell the ways out
// apart: here both are true, the game-over button sets only isGameOverState, and GotoMainMenu
// clears both.
engine::Task MissionManager::stageComplete() {
    co_await engine::WaitSeconds(3);
    if (engine::GameObject* banner = StageClearUI.Get()) {
        if (auto* show = banner->GetComponent<engine::Tweener>()) show->SetEnabled(true);
    }
    co_await engine::WaitSeconds(1);
    if (DataManager* data = DataManager::Instance()) {
        data->isMissionComplete = true;
        data->isGameOverState = true;
    }
    AdsManager::Instance()->RequestBanners();
    engine::Scenes().LoadScene(kMenuScene, engine::LoadSceneMode::Single);
    StopCoroutine("stageComplete");
}

void MissionManager::GotoMainMenu() {
    // The panel may have left the scale at 0; it is a global setting, so it is restored before
    // leaving.
    engine::Time().timeScale = 1;
    if (DataManager* data = DataManager::Instance()) {
        data->isMissionComplete = false;
        data->isGameOverState = false;
    }
    // The loading object is activated before its Init runs. Without one the player stays in the
    // stage with time running again, and only the error line tells why.
    if (LoadingController* loading = loadingController.Get()) {
        loading->gameObject().SetActive(true);
        loading->Init();
    } else {
        engine::Log::Error(
            "the mission manager has no loadingController; the way back to the menu is missing");
    }
    AdsManager::Instance()->RequestBanners();
}

void MissionManager::OnGameOverButtonClicked() {
    engine::Time().timeScale = 1;
    if (DataManager* data = DataManager::Instance()) {
        data->isMissionComplete = false;
        data->isGameOverState = true;
    }
    AdsManager::Instance()->RequestBanners();
    engine::Scenes().LoadScene(kMenuScene, engine::LoadSceneMode::Single);
}

void MissionManager::Reflect(engine::TypeBuilder<MissionManager>& t) {
    t.Field("startMissionDelay", &MissionManager::startMissionDelay)
        .Field("removeFinishedMissionDelay", &MissionManager::removeFinishedMissionDelay)
        .Field("spawnTime", &MissionManager::spawnTime)
        .Field("maximumActiveMissions", &MissionManager::maximumActiveMissions)
        .Field("startupMissions", &MissionManager::startupMissions)
        .Field("allowDuplicateMissions", &MissionManager::allowDuplicateMissions)
        .Field("runMissionsOnStart", &MissionManager::runMissionsOnStart)
        .Field("isShowMissionObjective", &MissionManager::isShowMissionObjective)
        .Field("objectiveUI", &MissionManager::objectiveUI)
        .Field("ObjectiveDetailScreen", &MissionManager::ObjectiveDetailScreen)
        .Field("objectiveUITextTransform", &MissionManager::objectiveUITextTransform)
        .Field("StageClearUI", &MissionManager::StageClearUI)
        .Field("missionSuccessUI", &MissionManager::missionSuccessUI)
        .Field("loadingController", &MissionManager::loadingController)
        .Method("CheckForMissionComplete", &MissionManager::CheckForMissionComplete)
        .Method("OnObjectiveShowButtonClick", &MissionManager::OnObjectiveShowButtonClick)
        .Method("GotoMainMenu", &MissionManager::GotoMainMenu)
        .Method("OnGameOverButtonClicked", &MissionManager::OnGameOverButtonClicked)
        .Check([](const MissionManager& m, engine::LoadContext& ctx) {
            ctx.CheckSceneName("", kMenuScene);  // after a stage and from the game-over button
            if (!m.objectiveUITextTransform) {
                ctx.SetField("objectiveUITextTransform");
                ctx.Error("missing: the objective rows need a parent");
            }
            if (!m.missionSuccessUI) {
                ctx.SetField("missionSuccessUI");
                ctx.Error("missing: a succeeding objective shows the success banner");
            }
            for (const ObjectiveKindInfo& kind : kObjectiveKinds) {
                // ObjectiveData indexes with a bounds-checked at(), so a kind's value must lie
                // below kObjectiveKindCount.
                if (m.ObjectiveData(kind.kind)) continue;
                ctx.SetField(std::string(kind.dataField));
                ctx.Error("missing: every objective kind takes its values from this objective data");
            }
        })
        .OnRuntimeReset([] { instance.Reset(); });
    // One field per entry of the kind table, each bound to the array slot of its kind value, the
    // same slot ObjectiveData reads. Content therefore finds its slot by field name, whatever the
    // table's order.
    for (const ObjectiveKindInfo& kind : kObjectiveKinds)
        t.Field(std::string(kind.dataField), &MissionManager::objectiveData,
                static_cast<std::size_t>(kind.kind));
}

}  // namespace Quellmar::MissionSystem
