#include "game/online/VideoRewardDataBaseManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/WebClient.h"
#include "game/online/OnlineLog.h"

void VideoRewardDataBaseManager::Start() {
    if (instanceFound) {
        engine::Destroy(&gameObject());
        return;
    }
    instanceFound = true;
    engine::DontDestroyOnLoad(gameObject());
    if (!instance_) instance_ = this;
    videoRewardsInfo = VideoRewards{};

    std::string error;
    auto server = ContentServerUrl::FromSettings(engine::Runtime::Current().settings(), error);
    if (!server) {
        engine::Log::Error("VideoRewardDataBaseManager: {}; the video rewards are not requested this run",
                           error);
        return;
    }
    XML_URL = server->Append("GetVideoRewards.aspx?gameId=");
    StartCoroutine("LoadXML", LoadXML());
}

engine::Task VideoRewardDataBaseManager::LoadXML() {
    auto* web = engine::Runtime::Current().TryGet<engine::WebClient>();
    if (!web) {
        engine::Log::Error("VideoRewardDataBaseManager: the runtime has no web client; nothing is requested");
        co_return;
    }
    std::shared_ptr<engine::WebRequest> request = web->Get(XML_URL + std::to_string(GameID));
    co_await engine::WaitFor(request);
    if (request->Result().IsSuccess()) {
        if (!DeserializeXML(request->Text())) co_return;
    } else {
        engine::Log::Warning("VideoRewardDataBaseManager: {}", DescribeFailure(*request));
    }
    engine::Log::Info("{}", LoggableBody(request->Text()));
}

bool VideoRewardDataBaseManager::DeserializeXML(const std::string& xmlData) {
    if (xmlData.empty()) return true;
    VideoRewards parsed;
    if (auto result = VideoRewards::Schema().Read(xmlData, parsed); !result) {
        engine::Log::Error("VideoRewardDataBaseManager: the video rewards document is not applied: {}",
                           Printable(result.error));
        return false;
    }
    videoRewardsInfo = std::move(parsed);
    return true;
}

void VideoRewardDataBaseManager::Reflect(engine::TypeBuilder<VideoRewardDataBaseManager>& t) {
    t.Field("GameID", &VideoRewardDataBaseManager::GameID).OnRuntimeReset([] {
        instanceFound = false;
        instance_.Reset();
    });
}
