/*
 * Runs a two-stage download: an XML document describing the promoted game, then the landscape
 * image that document points to. Start registers the instance, creates the placeholder texture and
 * sets server_, XML_URL and GameID, which LoadXML needs before it runs. LoadXML has the body
 * parsed by DeserializeXML, and ShowLandscapeCrossPromo follows when the document counts as
 * applied. The image is decoded into the existing texture object, so holders of that pointer see
 * it change in place.
 */
#include "game/online/CrossPromotionManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/net/UrlOpener.h"
#include "engine/net/WebClient.h"
#include "game/online/DocumentDownload.h"
#include "game/online/FirstInstance.h"
#include "game/online/OnlineLog.h"

namespace {

// The result is a view into `s`, so the caller's string must outlive it. For " \nabc " the first
// kept index is 2 and the last is 4, giving a length of 4 - 2 + 1 = 3. Blank or empty input
// returns early, because substr with npos as its start would throw.
std::string_view Trimmed(std::string_view s) {
    constexpr std::string_view kSpace = " \t\n\r\f\v";
    const auto first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

}  // namespace

void CrossPromotionManager::Start() {
    if (!RegisterFirstInstance(*this, instanceFound, instance_)) return;
    // The entry and the placeholder are set before the server check, so they exist even when the
    // setting is bad and nothing is downloaded.
    crossPromotionInfo = CrossPromotionInfo{};
    FullScreenLandscapeTexture =
        std::make_shared<engine::Texture>(10, 10, engine::TextureFormat::ARGB32, false);
    FullScreenLandscapeTexture->name = "CrossPromoLandscape";

    const engine::Settings& settings = engine::Runtime::Current().settings();
    server_ = ContentServerForRequests(settings, "CrossPromotionManager",
                                       "the cross promotion is not requested this run");
    if (!server_) return;
    XML_URL = server_->Append("GetCrossPromoAdsForGame.aspx?gameId=");
    GameID = GameIdFromSettings(settings);
    StartCoroutine("LoadXML", LoadXML());
}

// The pointer to member picks which of the entry's path fields to use, so the three getters share
// one guard and one join.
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
    // Dereferencing server_ relies on Start having returned early without one. `download` lives in
    // this coroutine's frame, so the reference passed on stays valid across the await.
    DocumentDownload download{.owner = "CrossPromotionManager",
                              .url = XML_URL + std::to_string(GameID),
                              .server = *server_,
                              .noWebClient = "nothing is requested",
                              .apply = [this](const std::string& body) { return DeserializeXML(body); },
                              .logBody = true};
    co_await DownloadDocument(download);
    // Only a document that applied (or an empty one, which keeps the entry) leads to the image.
    if (download.outcome == DocumentOutcome::Applied) {
        StartCoroutine("ShowLandscapeCrossPromo", ShowLandscapeCrossPromo());
    }
}

bool CrossPromotionManager::DeserializeXML(const std::string& xmlData) {
    if (xmlData.empty()) return true;
    std::optional<CrossPromotionInfo> parsed =
        ParseDocument<CrossPromotionInfo>("CrossPromotionManager", "cross promotion", xmlData);
    if (!parsed) return false;
    crossPromotionInfo = std::move(parsed);
    const CrossPromotionInfo& e = *crossPromotionInfo;
    engine::Log::Debug("{}    {}    {}    {}    {}", e.ID, engine::Printable(e.AdName.value_or("")),
                       engine::Printable(e.ProtraitImagePath.value_or("")),
                       engine::Printable(e.SmallImagePath.value_or("")),
                       engine::Printable(e.URL.value_or("")));
    return true;
}

engine::Task CrossPromotionManager::ShowLandscapeCrossPromo() {
    auto* web = engine::Runtime::Current().TryGet<engine::WebClient>();
    if (!web || !server_) co_return;
    // The path comes from the server's document: the URL built on it must still name the server.
    const std::string url = GetLandScapeImagePath();
    if (std::string why = server_->CheckSameServer(url); !why.empty()) {
        engine::Log::Error("CrossPromotionManager: the promotion image URL {} is refused: {}",
                           engine::Printable(url), why);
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
    // The earlier check covered only the URL asked for; a redirect can end elsewhere, so the final
    // URL is checked before any bytes reach the decoder.
    if (std::string why = server_->CheckSameServer(result.finalUrl); !why.empty()) {
        engine::Log::Error(
            "CrossPromotionManager: the promotion image was redirected to {}, which is refused: {}",
            engine::Printable(result.finalUrl), why);
        co_return;
    }
    // LoadImage keeps the old size and pixels (and logs why) when the bytes are not a whole image.
    landscapeImageArrived_ = FullScreenLandscapeTexture->LoadImage(request->Bytes());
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
    // Trimming drops whitespace or line breaks around the URL in the document. A URL of only
    // whitespace reaches the opener as an empty view, and the opener's answer is returned as is.
    return opener->Open(Trimmed(*crossPromotionInfo->URL));
}

void CrossPromotionManager::Reflect(engine::TypeBuilder<CrossPromotionManager>& t) {
    // Both statics outlive a component, so they are cleared together: with instanceFound left
    // true, the first manager after a reset would destroy itself in Start.
    t.OnRuntimeReset([] {
        instanceFound = false;
        instance_.Reset();
    });
}
