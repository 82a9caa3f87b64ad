#pragma once
// Controller of the game-over screen: shows whether the last stage was cleared, unlocks the next mission
// when it was (at the moment the result is shown), and offers the next mission, a retry, a mission of
// the player's choice or the main menu.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

class GameOverController : public engine::Component {
  public:
    // The last mission number; clearing it opens nothing further.
    static constexpr int kLastMission = 6;

    // The picture shown when the stage failed.
    engine::Ref<engine::GameObject> GaverOverSprite;
    // The picture shown when the stage was cleared.
    engine::Ref<engine::GameObject> MissionCompleteSprite;
    engine::Ref<engine::GameObject> nextMissionButton;
    // The mission opened by the last cleared stage; the next-mission button plays it.
    int missiontoUnlock = 0;

    // DisplayScore, then the big banner and the banner.
    void Init();
    // Hides the big banner.
    void Exit();
    // Shows the result; after a cleared stage also unlocks the next mission (at most mission 6).
    void DisplayScore();
    // Plays the mission the last cleared stage opened.
    void OnNextMissionButtonClick();
    // Plays the same mission again.
    void OnTryAgainButtonClick();
    // Plays mission `i`; a number outside 0 to 6 is ignored with an error line.
    void OnSelectMissionButtonClick(int i);
    // Goes to the main menu.
    void OnBackButtonClick();
    // Does nothing.
    void OnMAinMenuButtonClick() {}

    static void Reflect(engine::TypeBuilder<GameOverController>& t);
};
