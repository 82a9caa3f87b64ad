/*
 * Decides what happens when the player walks into a stage exit. OnTriggerEnter looks in turn for
 * the mission manager, the sewer's key and the number of open objectives; a test that fails
 * returns with isTrigger still false, so the player can come back and try again. Once all pass,
 * the flag is set and the exit either opens the sewer or starts the manager's stageComplete
 * coroutine. Start sets the volume of the source that PlayOnce uses, and Reflect reports
 * incomplete sewer data at load.
 */
#include "game/missions/triggers/MissionCompleteTrigger.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Tweener.h"
#include "engine/ui/Text.h"
#include "game/missions/MissionManager.h"
#include "game/missions/triggers/ObjectiveReport.h"
#include "game/shell/DataManager.h"
#include "game/world/DoorKeyController.h"

using Quellmar::MissionSystem::MissionManager;

void MissionCompleteTrigger::Start() {
    audioScr = GetComponent<engine::AudioSource>();
    if (engine::AudioSource* source = audioScr.Get()) {
        if (const DataManager* data = DataManager::Instance()) source->volume = data->GameSoundValue;
    }
}

// The text is written before the box is enabled, so the animation starts with the new message in
// place. Either reference may be unset and is then skipped; Reflect asks for them on sewers only.
void MissionCompleteTrigger::ShowMessage(const std::string& message) {
    if (engine::Text* text = showMsgText.Get()) text->text = message;
    if (engine::Tweener* box = showMsgBox.Get()) box->SetEnabled(true);
}

// An unset clip is passed over in silence, while a clip with no source to play it is logged as an
// error.
void MissionCompleteTrigger::PlayOnce(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip) return;
    if (engine::AudioSource* source = audioScr.Get()) {
        source->PlayOneShot(clip);
    } else {
        engine::Log::Error("{}: no AudioSource to play '{}' through", gameObject().Path(), clip->name());
    }
}

// With open 1 and no noCompleteObjectiveMsg this gives "1 objective left."; with open 3 and the
// message "Not yet." it gives "Not yet. 3 objectives left."
std::string MissionCompleteTrigger::OpenObjectivesMessage(int open) const {
    std::string count = std::to_string(open) + (open == 1 ? " objective left." : " objectives left.");
    return noCompleteObjectiveMsg.empty() ? count : noCompleteObjectiveMsg + " " + count;
}

void MissionCompleteTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!ObjectiveReport::IsPlayer(other) || isTrigger) return;
    MissionManager* manager = MissionManager::instance.Get();
    if (!manager) {
        engine::Log::Error("{}: the level has no MissionManager; the exit cannot tell the stage is done",
                           gameObject().Path());
        return;
    }
    // Tested before the objectives, so a player who lacks both hears about the key. A level
    // without a DoorKeyController counts as a missing key.
    if (isSewer) {
        const DoorKeyController* doors = DoorKeyController::instance.Get();
        if (!doors || !doors->isKeyAvaible(keyName)) {
            ShowMessage(nokeyMsg);
            return;
        }
    }
    // Exactly one open objective: the escape this exit stands for. Any more, and the player is told
    // how many are left rather than meeting a silent exit.
    const int open = manager->totalMissions - 1 - manager->completeMissionCounter;
    // With totalMissions 5 and completeMissionCounter 2, open is 5 - 1 - 2 = 2 and the player is
    // told so; at counter 4 it is 0 and the exit works.
    if (open > 0) {
        ShowMessage(OpenObjectivesMessage(open));
        return;
    }
    // Below zero not even the escape is open, as with all 5 of 5 complete (-1) or in a level with
    // no missions (0 - 1 - 0).
    if (open < 0) return;
    isTrigger = true;
    if (isSewer) {
        if (engine::GameObject* cover = SewerCover.Get()) {
            // A cover without a tween stays where it is, yet the ladder still appears.
            if (auto* slide = cover->GetComponent<engine::Tweener>()) slide->SetEnabled(true);
        }
        if (engine::GameObject* ladder = SewerLadder.Get()) ladder->SetActive(true);
        PlayOnce(sewerOpenClip);
        // An opened sewer does not start stageComplete; that belongs to the plain exit.
        return;
    }
    manager->StartCoroutine("stageComplete", manager->stageComplete());
    PlayOnce(winClip);
}

void MissionCompleteTrigger::Reflect(engine::TypeBuilder<MissionCompleteTrigger>& t) {
    t.Field("isSewer", &MissionCompleteTrigger::isSewer)
        .Field("SewerCover", &MissionCompleteTrigger::SewerCover)
        .Field("SewerLadder", &MissionCompleteTrigger::SewerLadder)
        .Field("winClip", &MissionCompleteTrigger::winClip)
        .Field("sewerOpenClip", &MissionCompleteTrigger::sewerOpenClip)
        .Field("keyName", &MissionCompleteTrigger::keyName)
        .Field("nokeyMsg", &MissionCompleteTrigger::nokeyMsg)
        .Field("noCompleteObjectiveMsg", &MissionCompleteTrigger::noCompleteObjectiveMsg)
        .Field("showMsgBox", &MissionCompleteTrigger::showMsgBox)
        .Field("showMsgText", &MissionCompleteTrigger::showMsgText)
        .Check([](const MissionCompleteTrigger& exit, engine::LoadContext& ctx) {
            if (!exit.isSewer) return;
            auto missing = [&ctx](const char* field, const char* why) {
                ctx.SetField(field);
                ctx.Error(std::string("missing: ") + why);
            };
            if (exit.keyName.empty()) missing("keyName", "the key a sewer exit needs");
            if (!exit.SewerCover)
                missing("SewerCover", "the cover that slides away when the sewer opens");
            else if (!exit.SewerCover->GetComponent<engine::Tweener>())
                missing("SewerCover", "a show animation (tween) on the cover, which slides it away");
            if (!exit.SewerLadder) missing("SewerLadder", "the ladder shown when the sewer opens");
            if (!exit.showMsgText) missing("showMsgText", "the text a sewer writes its messages to");
            if (!exit.showMsgBox) missing("showMsgBox", "the animation that shows the sewer's message box");
        });
}
