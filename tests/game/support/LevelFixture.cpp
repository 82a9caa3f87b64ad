/*
 * Builds a complete mission level in code and gives the mission tests short ways to drive it. The
 * constructor calls BuildLevel, which creates the objects, wires them into the manager and fills
 * its objective data, one entry per kind. AddKinds then registers missions from that data, and
 * Report plays the part of a trigger by logging an event and asking the manager to check. The
 * pointers kept in the fixture refer to objects the scene owns, so they are of no use after
 * Shutdown or Restart.
 */
#include "game/support/LevelFixture.h"

#include "engine/core/ContentLoader.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/LoadingController.h"
#include "game/screens/LoadingScreenManager.h"

namespace gametest {

using engine::GameObject;
using Quellmar::MissionSystem::EventManager;
using Quellmar::MissionSystem::MissionManager;

namespace {

GameObject& Child(GameObject& parent, const std::string& name) {
    return parent.AddChild(std::make_unique<GameObject>(name));
}

}  // namespace

LevelFixture::LevelFixture() {
    BuildLevel();
}

std::string LevelFixture::EventOf(ObjectiveTypes kind) {
    return std::string(engine::EnumName(kind));
}

void LevelFixture::BuildLevel() {
    engine::Scene& level = NewScene("Level");
    data = &level.CreateObject("Data").AddComponent<DataManager>();
    events = &level.CreateObject("Events").AddComponent<EventManager>();

    GameObject& canvas = level.CreateObject("Canvas");
    panel = &Child(canvas, "ObjectivePanel");
    rows = &Child(canvas, "Rows");

    GameObject& bannerObject = Child(canvas, "SuccessBanner");
    // Switched off before its components are added, so the banner, its sound and its tween are
    // wired up before anything activates the object.
    bannerObject.SetActive(false);
    banner = &bannerObject.AddComponent<MissionSuccessUI>();
    bannerObject.AddComponent<engine::AudioSource>().playOnAwake = false;
    auto& show = bannerObject.AddComponent<engine::TweenScale>();
    show.SetEnabled(false);
    banner->tweener = &show;
    banner->textEventCount = &Child(bannerObject, "Count").AddComponent<engine::Text>();
    banner->discriptionText = &Child(bannerObject, "Description").AddComponent<engine::Text>();
    banner->TextTitle = &Child(bannerObject, "Title").AddComponent<engine::Text>();
    banner->icon = &Child(bannerObject, "Icon").AddComponent<engine::Image>();

    stageClear = &Child(canvas, "StageClear");
    stageClear->AddComponent<engine::TweenScale>().SetEnabled(false);

    loading = &level.CreateObject("Loading");
    loading->SetActive(false);
    auto& loadingController = loading->AddComponent<LoadingController>();
    loading->AddComponent<LoadingScreenManager>().sceneToLoad = 1;

    manager = &level.CreateObject("Missions").AddComponent<MissionManager>();
    // Start waits for the next frame, so these fields can still be set after AddComponent; a frame
    // run in between would start the manager half wired.
    manager->runMissionsOnStart = true;
    manager->objectiveUI = panel;
    manager->objectiveUITextTransform = rows;
    manager->missionSuccessUI = banner;
    manager->StageClearUI = stageClear;
    manager->loadingController = &loadingController;
    manager->scoreListener = &score;

    engine::PrefabRef row = rt().Content().LoadPrefab("prefabs/ObjectiveRow.json");
    // EXPECT notes the failure and goes on, so without the template every objective below gets a
    // null ObjectiveUI.
    EXPECT_NE(row, nullptr) << "the fixture's row template loads";
    for (const auto& [name, kind] : engine::EnumTraits<ObjectiveTypes>::entries) {
        auto objective = std::make_shared<MissionObjective>();
        objective->objectiveTypes = kind;
        // Has to equal what EventOf returns for the kind, because Report logs that name.
        objective->eventType = std::string(name);
        objective->descriptionVerb = "Do " + std::string(name);
        objective->descriptionNoun = "the " + std::string(name) + " thing";
        objective->ObjectiveUI = row;
        objective->successSoundclip = engine::AudioClip::Named("success-" + std::string(name), 1.0);
        // The kind's numeric value picks the slot; at() throws for a kind that has none instead of
        // writing out of bounds.
        manager->objectiveData.at(static_cast<std::size_t>(kind)) = objective;
    }
}

std::shared_ptr<MissionObjective> LevelFixture::Data(ObjectiveTypes kind) const {
    return manager->ObjectiveData(kind);
}

void LevelFixture::AddKinds(std::initializer_list<ObjectiveTypes> kinds) {
    for (ObjectiveTypes kind : kinds) Data(kind)->AddMission();
    // Sets the total rather than adding to it: two kinds in one call and one in the next leave 1,
    // not 3. A kind listed twice counts twice.
    manager->totalMissions = static_cast<int>(kinds.size());
}

void LevelFixture::Report(ObjectiveTypes kind) {
    // The event is logged first so that the check that follows can find it.
    events->LogEvent(EventOf(kind));
    manager->CheckForMissionComplete();
}

}  // namespace gametest
