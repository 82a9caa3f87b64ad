#pragma once
// A cpp-httplib server on 127.0.0.1 with an ephemeral port, on its own thread for one test, that notes
// the raw target of every request it receives.
#include <httplib.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace onlinetest {

class TestServer {
  public:
    TestServer();
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // Routes are added before Start.
    httplib::Server& server() { return server_; }
    // Serves `body` with `status` and `type` at `path` (GET).
    void Serve(const std::string& path, std::string body, int status = 200,
               std::string type = "application/xml");
    void Start();

    // "http://127.0.0.1:<port>/", a CONTENT_SERVER_URL for this server.
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    int port() const { return port_; }
    // Every request target (path and query, as sent) in arrival order.
    std::vector<std::string> Targets() const;
    // How many requests had exactly this target.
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

}  // namespace onlinetest
