#pragma once
// Controller of the level (mission) selection screen: shows which missions are open and stores the one
// the player picks. Mission 0 is always open and its picture is never touched; mission n of 1 and up is
// open once "Level" followed by n is set in the player data store.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/math/Color.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Image.h"
#include "game/shell/GameManager.h"

class LevelController : public engine::Component {
  public:
    // The screen the back button goes to.
    GameManager::State backButtonState = GameManager::State::MAIN_MENU;
    // The screen entered once a mission is chosen.
    GameManager::State MissionSelectButtonState = GameManager::State::CHARACTER_SELECTION;
    // Colour of a locked mission's text, and of an open one's.
    engine::Color disableColor{0.4f, 0.4f, 0.4f, 1};
    engine::Color textEnableColor = engine::Color::White();
    // One picture per mission, by mission number; each has the children "Button" (the mission's button)
    // and "MissionText" (its text).
    std::vector<engine::Ref<engine::Image>> missionImages;
    // Pictures of a locked and of an open mission.
    std::shared_ptr<engine::Sprite> disableSprite;
    std::shared_ptr<engine::Sprite> enabledSprite;

    // The same as SetMissionData.
    void Init() { SetMissionData(); }
    // Hides the big banner.
    void Exit();
    // Refreshes the pictures of missions 1 and up from the store: an open mission's button reacts, a
    // locked one's does not.
    void SetMissionData();
    // Goes to backButtonState.
    void OnBackBottonClick();
    // Stores mission `i` as the one to play and goes on; a number outside missionImages is ignored with an
    // error line.
    void OnSelectMissionButtonClick(int i);

    static void Reflect(engine::TypeBuilder<LevelController>& t);
};
