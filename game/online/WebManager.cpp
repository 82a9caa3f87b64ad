/*
 * Fetches the game's configuration record and makes it the current one. Awake registers the
 * instance, begins with a default record and prepares server_, XML_URL and GameID before it starts
 * LoadXML, whose request builds on all three. A received body returns through DeserializeXML,
 * which replaces the record only after a successful parse.
 */
#include "game/online/WebManager.h"

#include "engine/core/Log.h"
#include "engine/core/PrintableText.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "game/online/DocumentDownload.h"
#include "game/online/FirstInstance.h"

void WebManager::Awake() {
    if (!RegisterFirstInstance(*this, instanceFound, instance_)) return;
    currentGameData_ = GameData{};

    const engine::Settings& settings = engine::Runtime::Current().settings();
    server_ = ContentServerForRequests(settings, "WebManager", "the game data is not requested this run");
    if (!server_) return;
    XML_URL = server_->Append("GetGameData.aspx?gameId=");
    GameID = GameIdFromSettings(settings);
    StartCoroutine("LoadXML", LoadXML());
}

engine::Task WebManager::LoadXML() {
    // logBody stays false here; DeserializeXML logs fields of the parsed record instead.
    DocumentDownload download{.owner = "WebManager",
                              .url = XML_URL + std::to_string(GameID),
                              .server = *server_,
                              .noWebClient = "the game data is not requested",
                              .apply = [this](const std::string& body) { return DeserializeXML(body); }};
    co_await DownloadDocument(download);
}

bool WebManager::DeserializeXML(const std::string& xmlData) {
    // There is no shortcut for an empty body: it goes to the parser like any other, and the
    // parser's verdict decides the outcome.
    std::optional<GameData> parsed = ParseDocument<GameData>("WebManager", "game data", xmlData);
    if (!parsed) return false;
    SetCurrentGameData(std::move(*parsed));
    const GameData& d = currentGameData_;
    engine::Log::Debug(
        "Game Data: GameID {}, Name {}, Islive {}, AlternativeAdsID {}, AlterAdsName {}, BannerID {}, "
        "FullScreenID {}",
        d.GameID, engine::Printable(d.Name.value_or("")), d.Islive, d.AlternativeAdsID,
        engine::Printable(d.AlterAdsName.value_or("")), engine::Printable(d.BannerID.value_or("")),
        engine::Printable(d.FullScreenID.value_or("")));
    return true;
}

void WebManager::Reflect(engine::TypeBuilder<WebManager>& t) {
    t.OnRuntimeReset([] {
        // Both statics must be cleared: instanceFound alone decides whether the next manager
        // registers, and RegisterFirstInstance assigns instance_ only when it is empty.
        instanceFound = false;
        instance_.Reset();
    });
}
