#pragma once
// A cpp-httplib server on 127.0.0.1 with an ephemeral port, run on its own thread for one test.
#include <httplib.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace nettest {

class LoopbackServer {
  public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Routes are added before Start.
    httplib::Server& server() { return server_; }
    void Start();

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int port() const { return port_; }
    // How many requests reached `path`.
    int Hits(const std::string& path) const;
    // Slow handlers poll this and end early when the test is over.
    bool Stopping() const { return stopping_; }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::map<std::string, int> hits_;
};

// A loopback port nothing listens on (bound, then closed): connecting to it is refused.
int ClosedPort();

}  // namespace nettest
