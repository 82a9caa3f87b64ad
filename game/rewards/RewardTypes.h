#pragma once
// Registration of the prize wheel's and the bonus screen's component types.
#include "engine/core/Reflect.h"

// Registers Spin, PrizeNumber, SpinWheelController and BonusController with the type registry.
void RegisterRewardTypes(engine::TypeRegistry& registry);
