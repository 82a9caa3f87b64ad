/*
 * Ties each ads and engagement component class to its registered name; SetupRuntime gets here
 * through SetupGame when the game layer is asked for.
 */
#include "game/ads/AdsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AnalyticsManager.h"
#include "game/ads/DialogManager.h"
#include "game/ads/VedioRewardManager.h"

void RegisterAdsTypes(engine::TypeRegistry& registry) {
    registry.Component<AdsManager>("AdsManager");
    registry.Component<VedioRewardManager>("VedioRewardManager");
    registry.Component<DialogManager>("DialogManager");
    registry.Component<AnalyticsManager>("AnalyticsManager");
}
