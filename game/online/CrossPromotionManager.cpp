#include "game/online/CrossPromotionManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/UrlOpener.h"
#include "engine/net/WebClient.h"
#include "game/online/OnlineLog.h"

namespace {

std::string_view Trimmed(std::string_view s) {
    constexpr std::string_view kSpace = " \t\n\r\f\v";
    const auto first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

}  // namespace

void CrossPromotionManager::Start() {
    if (instanceFound) {
        engine::Destroy(&gameObject());
        return;
    }
    instanceFound = true;
    engine::DontDestroyOnLoad(gameObject());
    if (!instance_) instance_ = this;
    crossPromotionInfo = CrossPromotionInfo{};
    FullScreenLandscapeTexture =
        std::make_shared<engine::Texture>(10, 10, engine::TextureFormat::ARGB32, false);
    FullScreenLandscapeTexture->name = "CrossPromoLandscape";

    const engine::Settings& settings = engine::Runtime::Current().settings();
    std::string error;
    server_ = ContentServerUrl::FromSettings(settings, error);
    if (!server_) {
        engine::Log::Error("CrossPromotionManager: {}; the cross promotion is not requested this run", error);
        return;
    }
    XML_URL = server_->Append("GetCrossPromoAdsForGame.aspx?gameId=");
    GameID = GameIdFromSettings(settings);
    StartCoroutine("LoadXML", LoadXML());
}

std::string CrossPromotionManager::ImagePath(
    const std::optional<std::string> CrossPromotionInfo::*path) const {
    if (!crossPromotionInfo || !server_) return {};
    return server_->Append(((*crossPromotionInfo).*path).value_or(""));
}

std::string CrossPromotionManager::GetLandScapeImagePath() const {
    return ImagePath(&CrossPromotionInfo::LandscapeImagePath);
}

std::string CrossPromotionManager::GetProtriatImagePath() const {
    return ImagePath(&CrossPromotionInfo::ProtraitImagePath);
}

std::string CrossPromotionManager::GetSmallPromoImagePath() const {
    return ImagePath(&CrossPromotionInfo::SmallImagePath);
}

engine::Task CrossPromotionManager::LoadXML() {
    auto* web = engine::Runtime::Current().TryGet<engine::WebClient>();
    if (!web) {
        engine::Log::Error("CrossPromotionManager: the runtime has no web client; nothing is requested");
        co_return;
    }
    std::shared_ptr<engine::WebRequest> request = web->Get(XML_URL + std::to_string(GameID));
    co_await engine::WaitFor(request);
    const bool downloaded = request->Result().IsSuccess();
    if (downloaded) {
        // A document that does not parse ends the task before any image is fetched.
        if (!DeserializeXML(request->Text())) co_return;
    } else {
        engine::Log::Warning("CrossPromotionManager: {}", DescribeFailure(*request));
    }
    engine::Log::Info("{}", LoggableBody(request->Text()));
    if (downloaded) StartCoroutine("ShowLandscapeCrossPromo", ShowLandscapeCrossPromo());
}

bool CrossPromotionManager::DeserializeXML(const std::string& xmlData) {
    if (xmlData.empty()) return true;
    CrossPromotionInfo parsed;
    if (auto result = CrossPromotionInfo::Schema().Read(xmlData, parsed); !result) {
        engine::Log::Error("CrossPromotionManager: the cross promotion document is not applied: {}",
                           Printable(result.error));
        return false;
    }
    crossPromotionInfo = std::move(parsed);
    const CrossPromotionInfo& e = *crossPromotionInfo;
    engine::Log::Info("{}    {}    {}    {}    {}", e.ID, Printable(e.AdName.value_or("")),
                      Printable(e.ProtraitImagePath.value_or("")), Printable(e.SmallImagePath.value_or("")),
                      Printable(e.URL.value_or("")));
    return true;
}

engine::Task CrossPromotionManager::ShowLandscapeCrossPromo() {
    auto* web = engine::Runtime::Current().TryGet<engine::WebClient>();
    if (!web || !server_) co_return;
    // The path comes from the server's document: the URL built on it must still name the server.
    const std::string url = GetLandScapeImagePath();
    if (std::string why = server_->CheckSameServer(url); !why.empty()) {
        engine::Log::Error("CrossPromotionManager: the promotion image URL {} is refused: {}", Printable(url),
                           why);
        co_return;
    }
    engine::WebRequestOptions options;
    options.bodyKind = engine::WebBodyKind::Image;
    std::shared_ptr<engine::WebRequest> request = web->Get(url, options);
    // A request that ended at once (no network) never had anything to decode.
    if (request->IsDone()) co_return;
    co_await engine::WaitFor(request);
    const engine::WebResult& result = request->Result();
    if (!result.IsSuccess()) {
        engine::Log::Warning("CrossPromotionManager: the promotion image keeps its placeholder: {}",
                             DescribeFailure(*request));
        co_return;
    }
    if (std::string why = server_->CheckSameServer(result.finalUrl); !why.empty()) {
        engine::Log::Error(
            "CrossPromotionManager: the promotion image was redirected to {}, which is refused: {}",
            Printable(result.finalUrl), why);
        co_return;
    }
    // LoadImage keeps the old size and pixels (and logs why) when the bytes are not a whole image.
    FullScreenLandscapeTexture->LoadImage(request->Bytes());
}

bool CrossPromotionManager::OpenPromotedGamePage() const {
    if (!crossPromotionInfo || !crossPromotionInfo->URL) {
        engine::Log::Warning("CrossPromotionManager: there is no promoted game page to open");
        return false;
    }
    auto* opener = engine::Runtime::Current().TryGet<engine::UrlOpener>();
    if (!opener) {
        engine::Log::Error("CrossPromotionManager: the runtime has no URL opener");
        return false;
    }
    return opener->Open(Trimmed(*crossPromotionInfo->URL));
}

void CrossPromotionManager::Reflect(engine::TypeBuilder<CrossPromotionManager>& t) {
    t.OnRuntimeReset([] {
        instanceFound = false;
        instance_.Reset();
    });
}
