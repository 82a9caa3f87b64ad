#pragma once
// What every screen controller reaches the same way: the screen state machine and the player data
// store, each of which may be missing from a scene built in code or a broken scene file.
#include "game/shell/DataManager.h"
#include "game/shell/GameManager.h"

namespace screens {

// GameManager::Instance()->ChangeState(state); without a manager, an error line and nothing else.
void ChangeState(GameManager::State state);
// The registered DataManager, or nullptr after writing the error line "Data Manager Is Missing".
DataManager* DataOrError();

}  // namespace screens
