#include "game/hud/ObjectiveTracker.h"

#include <fmt/format.h>

#include <iterator>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionManager.h"

void ObjectiveTracker::Start() {
    if (!list) list = GetComponent<engine::Text>();
    if (!list) engine::Log::Error("{}: the objective tracker has no Text to write to", gameObject().Path());
}

void ObjectiveTracker::Update() {
    engine::Text* text = list.Get();
    if (!text) return;
    // Rebuilt in the label's own string, which keeps its storage from frame to frame.
    std::string& lines = text->text;
    lines.clear();
    const double now = engine::Time().time;
    if (auto* manager = Quellmar::MissionSystem::MissionManager::instance.Get()) {
        for (const auto& mission : manager->GetMissions()) {
            // Read-only: the mission's own success test has effects, so the tracker leaves it alone.
            const bool done = mission->IsComplete();
            // A mission made where a retired one lay must not inherit its finishing time.
            if (!done) doneAt_.erase(mission.get());
            if (!mission->active && !done) continue;
            if (done) {
                const double since = now - doneAt_.try_emplace(mission.get(), now).first->second;
                if (since >= lingerSeconds) continue;
            }
            if (!lines.empty()) lines += '\n';
            fmt::format_to(std::back_inserter(lines), "{} {}  {}", done ? "\u2714" : "\u2022",
                           mission->descriptionVerb, mission->GetDescription());
        }
        // Retired missions leave the list; their times go with them.
        std::erase_if(doneAt_, [&](const auto& entry) {
            for (const auto& mission : manager->GetMissions())
                if (mission.get() == entry.first) return false;
            return true;
        });
    }
}

void ObjectiveTracker::Reflect(engine::TypeBuilder<ObjectiveTracker>& t) {
    t.Field("list", &ObjectiveTracker::list).Field("lingerSeconds", &ObjectiveTracker::lingerSeconds);
}
