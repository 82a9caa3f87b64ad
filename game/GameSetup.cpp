/*
 * Fills a runtime layer by layer, engine first, then clears what the registered types keep in
 * statics.
 */
#include "game/GameSetup.h"

#include "engine/EngineSetup.h"
#include "engine/core/TypeRegistry.h"
#include "game/ads/AdsTypes.h"
#include "game/hud/HudTypes.h"
#include "game/missions/MissionTypes.h"
#include "game/online/OnlineTypes.h"
#include "game/rewards/RewardTypes.h"
#include "game/screens/ScreenTypes.h"
#include "game/shell/ShellTypes.h"
#include "game/world/WorldTypes.h"
#include "packages/PackagesSetup.h"

namespace {

// Registers every game type (screens, missions, world, rewards, online, ads) with the runtime.
void SetupGame(engine::Runtime& runtime) {
    RegisterShellTypes(runtime.Types());
    RegisterMissionTypes(runtime.Types());
    // Takes the whole runtime, where the other groups need only its type registry.
    RegisterScreenTypes(runtime);
    RegisterWorldTypes(runtime.Types());
    RegisterAdsTypes(runtime.Types());
    RegisterOnlineTypes(runtime.Types());
    RegisterRewardTypes(runtime.Types());
    RegisterHudTypes(runtime.Types());
}

}  // namespace

void SetupRuntime(engine::Runtime& runtime, RuntimeLayers layers) {
    engine::SetupEngine(runtime);
    if (layers.packages) pkg::SetupPackages(runtime);
    if (layers.game) SetupGame(runtime);
    // Runs last because the reset callbacks come with the types' registration; a singleton
    // registered after it could keep the instance of an earlier run.
    runtime.ResetTypeStatics();
}
