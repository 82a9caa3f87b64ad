#pragma once
// The sample content server of `cellblock content-server`: the three documents the online managers
// fetch ("GetGameData.aspx", "GetCrossPromoAdsForGame.aspx", "GetVideoRewards.aspx" with a gameId
// query) and the files under its root (the promotion images), on 127.0.0.1 only.
//
// Layout of the root: games/<gameId>/GameData.xml, CrossPromoAdsForGame.xml and VideoRewards.xml;
// every other file is served by its path under the root.
#include <atomic>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

namespace CLI {
class App;
}

namespace app {

// One server over one root folder; tests run it on a free port of their own.
class ContentServer {
  public:
    explicit ContentServer(std::filesystem::path root);
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    // Binds 127.0.0.1:`port` (0: any free port). False with `error` when the root is not a folder or
    // the port cannot be bound.
    bool Bind(int port, std::string& error);
    // The bound port (0 before Bind).
    int port() const;
    // "http://127.0.0.1:<port>/", the value CONTENT_SERVER_URL takes to use this server.
    std::string BaseUrl() const;
    // Serves requests until Stop is called (from another thread); false when it was not bound.
    bool Run();
    void Stop();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The options of the subcommand.
struct ContentServerArgs {
    std::string root;
    int port = 8086;
};

// Adds `content-server [--root DIR] [--port N]` to the command line; the root defaults to the content
// folder's server/ folder.
CLI::App* AddContentServerCommand(CLI::App& cli, ContentServerArgs& args, const std::string& contentDir);

// Runs the server until `interrupt` is set (or for ever without one); 1 when it cannot start.
int RunContentServer(const ContentServerArgs& args, std::ostream& out, std::ostream& err,
                     const std::atomic<bool>* interrupt);

}  // namespace app
