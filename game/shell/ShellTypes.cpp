/*
 * Binds each shell component class to the text name under which the type registry knows it.
 */
#include "game/shell/ShellTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/shell/DataManager.h"
#include "game/shell/GameManager.h"
#include "game/shell/StateChanger.h"

void RegisterShellTypes(engine::TypeRegistry& registry) {
    registry.Component<GameManager>("GameManager");
    registry.Component<DataManager>("DataManager");
    registry.Component<StateChanger>("StateChanger");
}
