#include "game/online/WebManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/WebClient.h"
#include "game/online/OnlineLog.h"

void WebManager::Awake() {
    if (instanceFound) {
        engine::Destroy(&gameObject());
        return;
    }
    instanceFound = true;
    engine::DontDestroyOnLoad(gameObject());
    if (!instance_) instance_ = this;
    currentGameData_ = GameData{};

    const engine::Settings& settings = engine::Runtime::Current().settings();
    std::string error;
    server_ = ContentServerUrl::FromSettings(settings, error);
    if (!server_) {
        engine::Log::Error("WebManager: {}; the game data is not requested this run", error);
        return;
    }
    XML_URL = server_->Append("GetGameData.aspx?gameId=");
    GameID = GameIdFromSettings(settings);
    StartCoroutine("LoadXML", LoadXML());
}

engine::Task WebManager::LoadXML() {
    auto* web = engine::Runtime::Current().TryGet<engine::WebClient>();
    if (!web) {
        engine::Log::Error("WebManager: the runtime has no web client; the game data is not requested");
        co_return;
    }
    // Held only by this task: ending or abandoning the task releases (and if need be cancels) it.
    std::shared_ptr<engine::WebRequest> request = web->Get(XML_URL + std::to_string(GameID));
    co_await engine::WaitFor(request);
    if (request->IsNetworkError() || request->IsHttpError()) {
        engine::Log::Warning("WebManager: {}", DescribeFailure(*request));
        co_return;
    }
    DeserializeXML(request->Text());
}

bool WebManager::DeserializeXML(const std::string& xmlData) {
    GameData parsed;
    if (auto result = GameData::Schema().Read(xmlData, parsed); !result) {
        engine::Log::Error("WebManager: the game data document is not applied: {}", Printable(result.error));
        return false;
    }
    SetCurrentGameData(std::move(parsed));
    const GameData& d = currentGameData_;
    engine::Log::Info(
        "Game Data: GameID {}, Name {}, Islive {}, AlternativeAdsID {}, AlterAdsName {}, BannerID {}, "
        "FullScreenID {}",
        d.GameID, Printable(d.Name.value_or("")), d.Islive, d.AlternativeAdsID,
        Printable(d.AlterAdsName.value_or("")), Printable(d.BannerID.value_or("")),
        Printable(d.FullScreenID.value_or("")));
    return true;
}

void WebManager::Reflect(engine::TypeBuilder<WebManager>& t) {
    t.OnRuntimeReset([] {
        instanceFound = false;
        instance_.Reset();
    });
}
