#pragma once
// Controller of the game-over screen: shows whether the last stage was cleared and unlocks the next
// mission when it was.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

class GameOverController : public engine::Component {
  public:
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
    // Shows the result and unlocks the next mission after a cleared stage.
    void DisplayScore();

    static void Reflect(engine::TypeBuilder<GameOverController>& t);
};
