#pragma once
// A marker kept for level files that place it; it has no behaviour (watch guards report their kills
// through EnemyWatchGuard and the enemies' death events).
#include "engine/core/Component.h"

class KillWatchGuardListner : public engine::Component {};
