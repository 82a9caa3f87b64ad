#pragma once
// Registration of the online content component types.
#include "engine/core/TypeRegistry.h"

// Registers WebManager, CrossPromotionManager and VideoRewardDataBaseManager with the type registry.
void RegisterOnlineTypes(engine::TypeRegistry& registry);
