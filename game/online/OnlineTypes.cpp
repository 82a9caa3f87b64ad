/*
 * Registers the three online managers as component types, each under a string equal to its class
 * name, so renaming a class leaves the registered name unchanged.
 */
#include "game/online/OnlineTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/online/CrossPromotionManager.h"
#include "game/online/VideoRewardDataBaseManager.h"
#include "game/online/WebManager.h"

void RegisterOnlineTypes(engine::TypeRegistry& registry) {
    registry.Component<WebManager>("WebManager");
    registry.Component<CrossPromotionManager>("CrossPromotionManager");
    registry.Component<VideoRewardDataBaseManager>("VideoRewardDataBaseManager");
}
