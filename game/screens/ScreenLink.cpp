/*
 * Sends a button's click on to the screen state machine, with a target that is checked at load.
 */
#include "game/screens/ScreenLink.h"

#include "engine/core/LoadContext.h"
#include "engine/core/TypeRegistry.h"
#include "game/screens/ScreenNavigation.h"

void ScreenLink::OnClick() {
    screens::ChangeState(targetState);
}

void ScreenLink::Reflect(engine::TypeBuilder<ScreenLink>& t) {
    t.Field("targetState", &ScreenLink::targetState)
        .Method("OnClick", &ScreenLink::OnClick)
        .Check([](const ScreenLink& link, engine::LoadContext& ctx) {
            // INITIAL is no screen to go to, so a link set to it is reported at load.
            if (link.targetState != GameManager::State::INITIAL) return;
            ctx.SetField("ScreenLink.targetState");
            ctx.Error("expected a screen to go to (MAIN_MENU to LEVEL_SELECTION), found INITIAL");
        });
}
