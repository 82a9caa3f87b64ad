/*
 * Draws the mission pictures as open or locked and starts the mission the player picks. A
 * picture's position in missionImages is its mission number: SetMissionData uses it to read the
 * level flag, and OnSelectMissionButtonClick stores it in selectedMission. Both pictures' children
 * are found by name, and the check registered in Reflect reports a missing one at load, while
 * SetMissionData carries on with what it finds. The states the buttons lead to are reflected
 * fields, not fixed here.
 */
#include "game/screens/LevelController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/screens/ScreenNavigation.h"
#include "game/shell/DataManager.h"

void LevelController::Exit() {
    AdsManager::Instance()->HideBigBannner();
}

void LevelController::SetMissionData() {
    DataManager* data = screens::DataOrError();
    if (!data) return;
    // Starts at 1, so mission 0's picture is not touched here and keeps the look it already has.
    // With no pictures, or only one, the loop does nothing.
    for (std::size_t i = 1; i < missionImages.size(); ++i) {
        engine::Image* image = missionImages[i].Get();
        if (!image) {
            engine::Log::Error("LevelController: missionImages[{}] is missing", i);
            continue;
        }
        const bool open = data->GetLevel(DataManager::LevelKey(static_cast<int>(i)));
        engine::GameObject* buttonObject = image->gameObject().FindChild("Button");
        engine::GameObject* textObject = image->gameObject().FindChild("MissionText");
        // A missing child leaves a null pointer here, so the button and the text can each be
        // refreshed without the other.
        engine::Button* button = buttonObject ? buttonObject->GetComponent<engine::Button>() : nullptr;
        engine::Text* text = textObject ? textObject->GetComponent<engine::Text>() : nullptr;
        if (!button || !text) {
            // The scene check reports this at load; refresh what there is.
            engine::Log::Error("mission picture '{}' lacks its \"Button\" or \"MissionText\" child",
                               image->gameObject().Path());
        }
        // Button, sprite and text colour all follow the one flag: if mission 3 is not open, it
        // gets a disabled button, disableSprite and disableColor together.
        if (button) button->SetEnabled(open);
        image->sprite = open ? enabledSprite : disableSprite;
        if (text) text->color = open ? textEnableColor : disableColor;
    }
}

void LevelController::OnBackBottonClick() {
    screens::ChangeState(backButtonState);
}

void LevelController::OnSelectMissionButtonClick(int i) {
    // With 7 pictures, 0 to 6 pass. The level flag is not read here; SetMissionData holds a locked
    // mission back by disabling its button.
    if (i < 0 || static_cast<std::size_t>(i) >= missionImages.size()) {
        // The size becomes an int before 1 is taken off, so an empty list reads as 0 to -1 instead
        // of wrapping round to a huge unsigned number.
        engine::Log::Error("OnSelectMissionButtonClick({}): the level screen has missions 0 to {}; ignored",
                           i, static_cast<int>(missionImages.size()) - 1);
        return;
    }
    DataManager* data = screens::DataOrError();
    if (!data) return;
    data->selectedMission = i;
    engine::Log::Debug("selectedMission{}", data->selectedMission.Get());
    screens::ChangeState(MissionSelectButtonState);
}

void LevelController::Reflect(engine::TypeBuilder<LevelController>& t) {
    t.Field("backButtonState", &LevelController::backButtonState)
        .Field("MissionSelectButtonState", &LevelController::MissionSelectButtonState)
        .Field("disableColor", &LevelController::disableColor)
        .Field("textEnableColor", &LevelController::textEnableColor)
        .Field("missionImages", &LevelController::missionImages)
        .Field("disableSprite", &LevelController::disableSprite)
        .Field("enabledSprite", &LevelController::enabledSprite)
        .Method("SetMissionData", &LevelController::SetMissionData)
        .Method("OnBackBottonClick", &LevelController::OnBackBottonClick)
        .Method("OnSelectMissionButtonClick", &LevelController::OnSelectMissionButtonClick)
        .Check([](const LevelController& level, engine::LoadContext& ctx) {
            // Starts at 0, unlike SetMissionData, so mission 0's picture needs both children too.
            for (std::size_t i = 0; i < level.missionImages.size(); ++i) {
                const engine::Image* image = level.missionImages[i].Get();
                if (!image) continue;  // an unresolved reference is reported where it was read
                const engine::GameObject& object = image->gameObject();
                const engine::GameObject* button = object.FindChild("Button");
                const engine::GameObject* text = object.FindChild("MissionText");
                // Set before the two tests, so that an error from either one belongs to this
                // picture's index.
                ctx.SetField("LevelController.missionImages[" + std::to_string(i) + "]");
                if (!button || !button->GetComponent<engine::Button>())
                    ctx.Error("mission picture \"" + object.name() +
                              "\" needs a child \"Button\" with a Button");
                if (!text || !text->GetComponent<engine::Text>())
                    ctx.Error("mission picture \"" + object.name() +
                              "\" needs a child \"MissionText\" with a Text");
            }
        });
}
