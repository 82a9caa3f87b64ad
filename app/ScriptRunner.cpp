#include "app/ScriptRunner.h"

#include <fmt/format.h>

#include <type_traits>

#include "engine/core/Scene.h"
#include "engine/net/Reachability.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/UiRouter.h"
#include "packages/ads_sdk/AdsSdk.h"
#include "packages/dialogs/NativeDialogs.h"

namespace app {

std::optional<std::string> ScriptRunner::Run(const script::Script& script) {
    for (const script::Command& command : script.commands) {
        auto failure = std::visit([this](const auto& action) { return Do(action); }, command.action);
        if (failure) return fmt::format("{}:{}: {}: {}", script.file, command.line, command.text, *failure);
    }
    return std::nullopt;
}

double ScriptRunner::RealTime() {
    return host_.runtime().Time().unscaledTime;
}

std::optional<std::string> ScriptRunner::Do(const script::Frames& cmd) {
    for (std::int64_t i = 0; i < cmd.count; ++i) {
        if (!driver_.Step()) return driver_.StopMessage();
    }
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Do(const script::Wait& cmd) {
    const double until = RealTime() + cmd.seconds;
    while (RealTime() + engine::kTimeEpsilon < until) {
        if (!driver_.Step()) return driver_.StopMessage();
    }
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Do(const script::WaitScene& cmd) {
    const double deadline = RealTime() + cmd.timeout;
    for (;;) {
        engine::Scene* active = host_.runtime().Scenes().GetActiveScene();
        if (active && active->isLoaded() && active->name() == cmd.name) return std::nullopt;
        if (RealTime() + engine::kTimeEpsilon >= deadline) {
            return fmt::format("timed out after {} s; the active scene is {}", cmd.timeout,
                               active ? "'" + active->name() + "'" : std::string("none"));
        }
        if (!driver_.Step()) return driver_.StopMessage();
    }
}

std::optional<std::string> ScriptRunner::Do(const script::ExpectPrefs& cmd) {
    auto* store = host_.runtime().TryGet<engine::PrefsStore>();
    if (!store) return std::string("the runtime has no store");
    auto value = store->Find(cmd.key);
    if (!value) return fmt::format("the store holds no value under '{}'", cmd.key);
    // Floats print in their shortest exact form, so 0.5 reads "0.5" and 1 reads "1".
    const std::string text = std::visit(
        [](const auto& v) -> std::string {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
                return v;
            } else {
                return fmt::format("{}", v);
            }
        },
        *value);
    if (text != cmd.value) return fmt::format("expected '{}', the store holds '{}'", cmd.value, text);
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Do(const script::Click& cmd) {
    auto* router = host_.runtime().TryGet<engine::UiRouter>();
    if (!router) return std::string("the runtime has no UI router");
    engine::PressResult result = router->PressButton(cmd.path);
    if (!result) return result.message;
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Do(const script::DialogReply& cmd) {
    auto* dialogs = host_.runtime().TryGet<pkg::dialogs::NativeDialogs>();
    if (!dialogs) return std::string("the runtime has no native dialogs");
    return dialogs->Reply(cmd.label, cmd.text);
}

std::optional<std::string> ScriptRunner::Do(const script::SetReachability& cmd) {
    auto* reachability = host_.runtime().TryGet<engine::Reachability>();
    if (!reachability) return std::string("the runtime has no reachability module");
    reachability->SetReachable(cmd.reachable);
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Do(const script::AdClose&) {
    auto* ads = host_.runtime().TryGet<pkg::ads_sdk::AdsSdk>();
    if (!ads) return std::string("the runtime has no ads SDK");
    if (!ads->CloseFullScreenAd()) return std::string("no full-screen ad is open, or it is already closing");
    return std::nullopt;
}

}  // namespace app
