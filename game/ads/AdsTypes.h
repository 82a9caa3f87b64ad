#pragma once
// Registration of the ads and engagement component types.
#include "engine/core/Reflect.h"

// Registers AdsManager, VedioRewardManager, DialogManager and AnalyticsManager with the type registry.
void RegisterAdsTypes(engine::TypeRegistry& registry);
