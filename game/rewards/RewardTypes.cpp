/*
 * Hands the prize wheel's component types to the type registry, each under a string equal to its
 * class name.
 */
#include "game/rewards/RewardTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/rewards/PrizeNumber.h"
#include "game/rewards/Spin.h"
#include "game/rewards/SpinWheelController.h"

void RegisterRewardTypes(engine::TypeRegistry& registry) {
    registry.Component<Spin>("Spin");
    registry.Component<PrizeNumber>("PrizeNumber");
    registry.Component<SpinWheelController>("SpinWheelController");
}
