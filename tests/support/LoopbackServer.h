#pragma once
// A cpp-httplib server on 127.0.0.1 with an ephemeral port, run on its own thread for one test, that
// notes the raw target of every request it receives. Shared by the test groups that talk HTTP.
#include <httplib.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class LoopbackServer {
  public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Routes are added before Start.
    httplib::Server& server() { return server_; }
    // Serves `body` with `status` and `type` at `path` (GET).
    void Serve(const std::string& path, std::string body, int status = 200,
               std::string type = "application/xml");
    void Start();

    // "http://127.0.0.1:<port>" followed by `path`.
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // "http://127.0.0.1:<port>/", a CONTENT_SERVER_URL for this server.
    std::string Base() const { return Url("/"); }
    int port() const { return port_; }
    // Every request target (path and query, as sent) in arrival order.
    std::vector<std::string> Targets() const;
    // How many requests had exactly this target (a path alone for requests without a query).
    int Hits(const std::string& target) const;
    // Slow handlers poll this and end early when the test is over.
    bool Stopping() const { return stopping_; }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> targets_;
};

// A loopback port nothing listens on (bound, then closed): connecting to it is refused.
int ClosedPort();

}  // namespace testsupport
