#pragma once
// Reloading the content while the game runs in the window (F5, or `play --watch` when a file under
// the content folder changes): every file is read and checked again from disk, and only when all of it
// loads is the active scene restarted from the new files, so a typo never stops the game. The store is
// kept. A content error is shown in a message box (file, object, field and why) and logged.
#include <filesystem>
#include <optional>

namespace app {
class GameHost;
}

namespace app::window {

class ContentReload {
  public:
    // `watch`: also reload when a file under `contentDir` changes (checked twice a second of real time).
    ContentReload(std::filesystem::path contentDir, bool watch);

    // Once per frame after it ran: reloads when `requested` (F5) or a watched file changed.
    void Update(GameHost& host, bool requested, double dt);

    // Reads and checks every file again; restarts the active scene when all of it loads, else shows the
    // first error. True when the scene was restarted.
    bool Reload(GameHost& host);

  private:
    std::filesystem::file_time_type LatestChange() const;

    std::filesystem::path contentDir_;
    bool watch_ = false;
    double sinceCheck_ = 0;
    std::optional<std::filesystem::file_time_type> seen_;
};

}  // namespace app::window
