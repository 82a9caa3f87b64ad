#pragma once
// Registration of the ads and engagement component types.
#include "engine/core/TypeRegistry.h"

// Registers the ads components with the type registry.
void RegisterAdsTypes(engine::TypeRegistry& registry);
