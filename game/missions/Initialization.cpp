#include "game/missions/Initialization.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/ads/AdsManager.h"
#include "game/missions/MissionInitiator.h"
#include "game/missions/MissionManager.h"
#include "game/world/LevelChecks.h"

using Quellmar::MissionSystem::MissionInitiator;
using Quellmar::MissionSystem::MissionManager;

void Initialization::Start() {
    // Gameplay begins here: the gameplay screen of the menu scene is never entered on the way to a
    // level, so its removal of the banners is done at the level's start instead. Destroyed, they stay
    // away until the stage's end rebuilds them, also when the start-up ad closes mid-level.
    AdsManager::Instance()->DestoryBanners();
    if (MissionInitiator* initiator = MissionInitiator::instance.Get()) {
        initiator->Init();
    } else {
        engine::Log::Error("the level has no MissionInitiator; the stage is not set up");
    }
    if (MissionManager* manager = MissionManager::instance.Get()) {
        manager->ShowObjectiveUI(0, true);
    } else {
        engine::Log::Error("the level has no MissionManager; there is no objective panel to open");
    }
}

void Initialization::Reflect(engine::TypeBuilder<Initialization>& t) {
    // Tests the same two components when the level is checked, each on its own, so one pass can
    // report both.
    t.Check([](const Initialization&, engine::LoadContext& ctx) {
        if (!LevelHas<MissionInitiator>(ctx))
            ctx.Error("the level has no MissionInitiator: the start-up has no stage to set up");
        // Not an else branch: a level lacking both gets two errors.
        if (!LevelHas<MissionManager>(ctx))
            ctx.Error("the level has no MissionManager: the start-up has no objective panel to open");
    });
}
