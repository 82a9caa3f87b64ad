/*
 * Shows the points that missions pay in on a Text of its own object. Awake makes this component
 * the manager's scoreListener, AddScore raises the total, and Update writes the total out every
 * frame, so a change needs no further notice.
 */
#include "game/missions/triggers/ScoreListener.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/missions/MissionManager.h"
#include "game/world/LevelChecks.h"

using Quellmar::MissionSystem::MissionManager;

void ScoreListener::Awake() {
    text = GetComponent<engine::Text>();
    // Found in the scene rather than through MissionManager::instance: the manager may wake after this.
    MissionManager* manager = engine::Scenes().FindObjectOfType<MissionManager>(true);
    missionManager = manager;
    if (!manager) {
        engine::Log::Error("{}: the level has no MissionManager; no score reaches the display",
                           gameObject().Path());
        return;
    }
    // The assignment replaces an earlier receiver: with two displays in a level, the one that
    // wakes last gets the points.
    manager->scoreListener = this;
}

void ScoreListener::Update() {
    if (engine::Text* t = text.Get()) t->text = "Score: " + std::to_string(score);
}

void ScoreListener::Reflect(engine::TypeBuilder<ScoreListener>& t) {
    t.Check([](const ScoreListener& display, engine::LoadContext& ctx) {
        // HasOwner comes first because a display without an owner has no object to search.
        if (display.HasOwner() && !display.gameObject().GetComponent<engine::Text>())
            ctx.Error("the object has no Text: the score has nowhere to show");
        if (!LevelHas<MissionManager>(ctx))
            ctx.Error("the level has no MissionManager: no mission hands its score to this display");
    });
}
