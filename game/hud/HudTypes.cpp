/*
 * Ties HUD component classes to type names in the registry the caller passes in; each name is a
 * separate string, so renaming a class does not by itself change the name it is registered under.
 */
#include "game/hud/HudTypes.h"

#include "game/hud/ConfirmPanel.h"
#include "game/hud/ControlHints.h"
#include "game/hud/GuidanceArrow.h"
#include "game/hud/LevelMap.h"
#include "game/hud/ObjectiveTracker.h"
#include "game/hud/PlayerHud.h"
#include "game/hud/TouchControls.h"

void RegisterHudTypes(engine::TypeRegistry& registry) {
    registry.Component<PlayerHud>("PlayerHud");
    registry.Component<ObjectiveTracker>("ObjectiveTracker");
    registry.Component<ConfirmPanel>("ConfirmPanel");
    registry.Component<TouchControls>("TouchControls");
    registry.Component<ControlHints>("ControlHints");
    registry.Component<GuidanceArrow>("GuidanceArrow");
    registry.Component<LevelMap>("LevelMap");
}
