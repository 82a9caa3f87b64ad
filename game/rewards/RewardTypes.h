#pragma once
// Registration of the prize wheel's component types (the bonus screen's controller comes with its
// screen, in the screen table).
#include "engine/core/Reflect.h"

// Registers Spin, PrizeNumber and SpinWheelController with the type registry.
void RegisterRewardTypes(engine::TypeRegistry& registry);
