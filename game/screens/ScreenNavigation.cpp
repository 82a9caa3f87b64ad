/*
 * Gives screen controllers null-checked access to the state machine and the data store, writing an
 * error line when either is absent.
 */
#include "game/screens/ScreenNavigation.h"

#include "engine/core/Log.h"

namespace screens {

void ChangeState(GameManager::State state) {
    if (GameManager* manager = GameManager::Instance()) {
        manager->ChangeState(state);
    } else {
        engine::Log::Error("Game Manager Is Missing: cannot change to {}", engine::EnumName(state));
    }
}

// Callers must still test the result for null.
DataManager* DataOrError() {
    DataManager* data = DataManager::Instance();
    if (!data) engine::Log::Error("Data Manager Is Missing");
    return data;
}

}  // namespace screens
