/*
 * Steps through Waiting, Showing and Done, one way only, with Update doing the work each frame.
 * The stored ControlHintsShown flag decides at Start whether the hints run at all.
 */
#include "game/hud/ControlHints.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "game/shell/DataManager.h"

void ControlHints::Start() {
    Hide();
    const DataManager* data = DataManager::Instance();
    // Without a DataManager there is nowhere to remember the showing, so the hints stay off.
    if (!data || data->ControlHintsShown.Get() != 0) phase_ = Phase::Done;
}

void ControlHints::Update() {
    if (phase_ == Phase::Done) return;
    const engine::TimeState& time = engine::Runtime::Current().Time();
    if (phase_ == Phase::Waiting) {
        // Paused under the objectives panel the player is reading something else.
        if (time.timeScale <= 0) return;
        phase_ = Phase::Showing;
        if (engine::GameObject* p = panel.Get()) p->SetActive(true);
        // Stored as the panel appears, not when its time is up, so a player who quits halfway does
        // not see it again. The same frame goes on to fill in the text.
        if (DataManager* data = DataManager::Instance()) data->ControlHintsShown = 1;
    }
    if (engine::Text* t = text.Get()) {
        switch (engine::GetInput().device()) {
            case engine::InputDevice::KeyboardMouse:
                t->text = keyboardText;
                break;
            case engine::InputDevice::Gamepad:
                t->text = gamepadText;
                break;
            case engine::InputDevice::Touch:
                t->text = touchText;
                break;
        }
    }
    // The showing frame counts too: with seconds at 2 and frames of 0.5, the panel hides on the
    // fourth.
    shownFor_ += time.deltaTime;
    if (shownFor_ >= seconds) {
        Hide();
        phase_ = Phase::Done;
    }
}

void ControlHints::Hide() {
    if (engine::GameObject* p = panel.Get(); p && p->activeSelf()) p->SetActive(false);
}

void ControlHints::Reflect(engine::TypeBuilder<ControlHints>& t) {
    t.Field("panel", &ControlHints::panel)
        .Field("text", &ControlHints::text)
        .Field("keyboardText", &ControlHints::keyboardText)
        .Field("gamepadText", &ControlHints::gamepadText)
        .Field("touchText", &ControlHints::touchText)
        .Field("seconds", &ControlHints::seconds);
}
