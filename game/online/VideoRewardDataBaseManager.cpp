/*
 * Downloads the reward catalogue for one game and keeps the last valid copy in memory. Start
 * claims the single instance, resets the catalogue and builds the request prefix; LoadXML then
 * appends GameID, and DownloadDocument passes the body back to DeserializeXML. Without a usable
 * server the catalogue stays empty and Start does not launch LoadXML.
 */
#include "game/online/VideoRewardDataBaseManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "game/online/DocumentDownload.h"
#include "game/online/FirstInstance.h"

void VideoRewardDataBaseManager::Start() {
    if (!RegisterFirstInstance(*this, instanceFound, instance_)) return;
    videoRewardsInfo = VideoRewards{};

    server_ = ContentServerForRequests(engine::Runtime::Current().settings(), "VideoRewardDataBaseManager",
                                       "the video rewards are not requested this run");
    if (!server_) return;
    XML_URL = server_->Append("GetVideoRewards.aspx?gameId=");
    StartCoroutine("LoadXML", LoadXML());
}

engine::Task VideoRewardDataBaseManager::LoadXML() {
    DocumentDownload download{.owner = "VideoRewardDataBaseManager",
                              .url = XML_URL + std::to_string(GameID),
                              .server = *server_,
                              .noWebClient = "nothing is requested",
                              .apply = [this](const std::string& body) { return DeserializeXML(body); },
                              .logBody = true};
    co_await DownloadDocument(download);
}

bool VideoRewardDataBaseManager::DeserializeXML(const std::string& xmlData) {
    // An empty body counts as success, so the download ends as Applied with the catalogue
    // unchanged.
    if (xmlData.empty()) return true;
    std::optional<VideoRewards> parsed =
        ParseDocument<VideoRewards>("VideoRewardDataBaseManager", "video rewards", xmlData);
    if (!parsed) return false;
    videoRewardsInfo = std::move(*parsed);
    return true;
}

void VideoRewardDataBaseManager::Reflect(engine::TypeBuilder<VideoRewardDataBaseManager>& t) {
    // GameID is exposed as a field because its value comes from the scene; the statics are cleared
    // together so that a manager started after the reset can register.
    t.Field("GameID", &VideoRewardDataBaseManager::GameID).OnRuntimeReset([] {
        instanceFound = false;
        instance_.Reset();
    });
}
