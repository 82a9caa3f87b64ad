#pragma once
// The stage's score display: it makes itself the mission manager's score receiver at creation, so every
// mission created afterwards hands it its points on success, and shows "Score: " and the total.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "game/missions/IScoreListener.h"

namespace engine {
class Text;
}

namespace Quellmar::MissionSystem {
class MissionManager;
}

class ScoreListener : public engine::Component, public Quellmar::MissionSystem::IScoreListener {
  public:
    // Adds a mission's points to the total.
    void AddScore(int points) override { score += points; }
    int Score() const { return score; }

    void Awake() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<ScoreListener>& t);

  private:
    int score = 0;
    engine::Ref<engine::Text> text;
    engine::Ref<Quellmar::MissionSystem::MissionManager> missionManager;
};
