#pragma once
// Fetches the game's remote configuration (GameData) from the content server once per run and keeps
// it for the rest of the run. The first WebManager of a run registers and survives scene loads; one
// made when its scene is loaded again destroys itself and requests nothing.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "game/online/ContentServerUrl.h"
#include "game/online/GameData.h"

class WebManager : public engine::Component {
  public:
    // Request prefix: CONTENT_SERVER_URL followed by "GetGameData.aspx?gameId=".
    std::string XML_URL;
    // The game id sent to the server: the GAME_ID setting (86), not editable per scene.
    int GameID = kDefaultGameId;

    // Set by the first WebManager of the run and never cleared.
    static inline bool instanceFound = false;
    // The registered instance; null until the first one is created.
    static WebManager* Instance() { return instance_.Get(); }

    // The record in force: the default record until a download has applied.
    const GameData& CurrentGameData() const { return currentGameData_; }
    void SetCurrentGameData(GameData data) { currentGameData_ = std::move(data); }

    // The timed task that downloads the document and applies it; a failure keeps the current record.
    engine::Task LoadXML();
    // Parses `xmlData` as a "GameData" document, makes it the record in force and logs its fields.
    // False, with an error line and the record untouched, when it is not a valid document.
    bool DeserializeXML(const std::string& xmlData);

    // Registration (or self-destruction of a duplicate), then the download starts.
    void Awake() override;

    static void Reflect(engine::TypeBuilder<WebManager>& t);

  private:
    static inline engine::Ref<WebManager> instance_;
    GameData currentGameData_;
    std::optional<ContentServerUrl> server_;
};
