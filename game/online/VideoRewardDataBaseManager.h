#pragma once
// Fetches, once per run, the video reward catalogue the content server defines for the game and keeps
// it in memory. The first instance registers and survives scene loads; a later one destroys itself and
// fetches nothing.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "game/online/ContentServerUrl.h"
#include "game/online/VideoRewards.h"

class VideoRewardDataBaseManager : public engine::Component {
  public:
    // Request prefix: CONTENT_SERVER_URL followed by "GetVideoRewards.aspx?gameId=".
    std::string XML_URL;
    // The game id sent to the server, set on the component in the scene (0 when not set).
    int GameID = 0;

    // Set by the first VideoRewardDataBaseManager of the run and never cleared.
    static inline bool instanceFound = false;
    // The registered instance; null until the first one has started.
    static VideoRewardDataBaseManager* Instance() { return instance_.Get(); }

    // The catalogue in force: an empty record (no list) until a document has applied.
    VideoRewards videoRewardsInfo;

    // The timed task that fetches the document and applies it.
    engine::Task LoadXML();
    // Parses and stores a catalogue; an empty `xmlData` keeps the current one. False, with an error line
    // and the catalogue untouched, when it is not a valid "VideoRewards" document.
    bool DeserializeXML(const std::string& xmlData);

    // Registration (or self-destruction of a duplicate), then the download starts.
    void Start() override;

    static void Reflect(engine::TypeBuilder<VideoRewardDataBaseManager>& t);

  private:
    static inline engine::Ref<VideoRewardDataBaseManager> instance_;
    std::optional<ContentServerUrl> server_;
};
