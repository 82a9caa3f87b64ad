/*
 * Writes the header and one line per listed mission into the Text on its own object, rebuilding
 * the whole string every frame. The Text is looked up once at start, and the missions are read
 * from the live manager.
 */
#include "game/missions/MissionManagerDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/missions/MissionManager.h"

void MissionManagerDisplay::Start() {
    uiText = GetComponent<engine::Text>();
    if (!uiText)
        engine::Log::Error("{}: the mission list display has no Text to write to", gameObject().Path());
}

void MissionManagerDisplay::Update() {
    engine::Text* text = uiText.Get();
    if (!text) return;
    std::string out = textHeader;
    // With no live manager only the header shows. Missions waiting to start or retire are listed
    // too.
    if (auto* manager = Quellmar::MissionSystem::MissionManager::instance.Get()) {
        for (const auto& mission : manager->GetMissions()) out += "\n " + mission->GetScreenText();
    }
    text->text = std::move(out);
}

void MissionManagerDisplay::Reflect(engine::TypeBuilder<MissionManagerDisplay>& t) {
    t.Field("textHeader", &MissionManagerDisplay::textHeader)
        .Check([](const MissionManagerDisplay& display, engine::LoadContext& ctx) {
            // The owner test comes first because the lookup goes through the owning object.
            if (display.HasOwner() && !display.gameObject().GetComponent<engine::Text>())
                ctx.Error("the object has no Text: the mission list has nowhere to show");
        });
}
