#pragma once
// Fetches, once per run, the one game the publisher promotes and downloads its landscape promotion
// image into a texture that the menu's promotion panel shows (GameManager::DisplayCrossPromo). The
// first instance registers and survives scene loads; a later one destroys itself and fetches nothing.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "engine/media/Texture.h"
#include "game/online/ContentServerUrl.h"
#include "game/online/CrossPromotionInfo.h"

class CrossPromotionManager : public engine::Component {
  public:
    // Request prefix: CONTENT_SERVER_URL followed by "GetCrossPromoAdsForGame.aspx?gameId=".
    std::string XML_URL;
    // The game id sent to the server: the GAME_ID setting (86), not editable per scene.
    int GameID = kDefaultGameId;

    // Set by the first CrossPromotionManager of the run and never cleared.
    static inline bool instanceFound = false;
    // The registered instance; null until the first one has started.
    static CrossPromotionManager* Instance() { return instance_.Get(); }

    // The entry in force: none before start-up, then an empty entry until a document has applied.
    std::optional<CrossPromotionInfo> crossPromotionInfo;
    // Never downloaded: stays null.
    std::shared_ptr<engine::Texture> FullScreenProtraitTexture;
    // A 10 by 10 placeholder from start-up; the downloaded image replaces its size and pixels in place.
    std::shared_ptr<engine::Texture> FullScreenLandscapeTexture;
    // Never downloaded: stays null.
    std::shared_ptr<engine::Texture> SmallPromoTexture;
    // The landscape image has been downloaded and decoded into FullScreenLandscapeTexture.
    bool LandscapeImageArrived() const { return landscapeImageArrived_; }

    // CONTENT_SERVER_URL followed by the entry's image path (nothing for a null path), or the empty
    // string when there is no entry.
    std::string GetLandScapeImagePath() const;
    std::string GetProtriatImagePath() const;
    std::string GetSmallPromoImagePath() const;

    // The timed task that fetches the document, then starts the image download.
    engine::Task LoadXML();
    // Parses and stores an entry; an empty `xmlData` keeps the current one. False, with an error line
    // and the entry untouched, when it is not a valid "CrossPromotionInfo" document.
    bool DeserializeXML(const std::string& xmlData);
    // The timed task that downloads the landscape image into FullScreenLandscapeTexture. The image must
    // come from the content server itself; a failed download or bytes that are not an image leave the
    // texture as it was.
    engine::Task ShowLandscapeCrossPromo();

    // Opens the promoted game's page (the entry's URL, trimmed) through the URL opener, which takes
    // only http, https and the store schemes the settings list. False when there is none or it is refused.
    bool OpenPromotedGamePage() const;

    // Registration (or self-destruction of a duplicate), the placeholder texture, then the download.
    void Start() override;

    static void Reflect(engine::TypeBuilder<CrossPromotionManager>& t);

  private:
    std::string ImagePath(const std::optional<std::string> CrossPromotionInfo::*path) const;

    static inline engine::Ref<CrossPromotionManager> instance_;
    std::optional<ContentServerUrl> server_;
    bool landscapeImageArrived_ = false;
};
