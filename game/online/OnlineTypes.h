#pragma once
// Registration of the online content component types.
#include "engine/core/Reflect.h"

// Registers WebManager, CrossPromotionManager and VideoRewardDataBaseManager with the type registry.
void RegisterOnlineTypes(engine::TypeRegistry& registry);
