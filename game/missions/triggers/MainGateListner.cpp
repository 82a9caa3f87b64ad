#include "game/missions/triggers/MainGateListner.h"

#include "engine/core/Runtime.h"
#include "game/missions/triggers/ObjectiveReport.h"

void MainGateListner::OnTriggerEnter(engine::Collider& other) {
    if (!ObjectiveReport::IsPlayer(other) || isTrigger) return;
    isTrigger = true;
    // The one event name fixed in the game: the escape-main-gate objective must listen to it.
    ObjectiveReport::LogEvent(kEvent);
    ObjectiveReport::CheckMissions();
    engine::Destroy(&gameObject());
}
