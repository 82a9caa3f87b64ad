/*
 * Fills the runtime's type registry with the game's types, one call for each group. A new group
 * needs its header included and its call added here, or this setup leaves it unregistered.
 */
#include "game/GameSetup.h"

#include "engine/core/TypeRegistry.h"
#include "game/ads/AdsTypes.h"
#include "game/missions/MissionTypes.h"
#include "game/online/OnlineTypes.h"
#include "game/rewards/RewardTypes.h"
#include "game/screens/ScreenTypes.h"
#include "game/shell/ShellTypes.h"
#include "game/world/WorldTypes.h"

void SetupGame(engine::Runtime& runtime) {
    RegisterShellTypes(runtime.Types());
    RegisterMissionTypes(runtime.Types());
    RegisterScreenTypes(runtime.Types());
    RegisterWorldTypes(runtime.Types());
    RegisterAdsTypes(runtime.Types());
    RegisterOnlineTypes(runtime.Types());
    RegisterRewardTypes(runtime.Types());
}
